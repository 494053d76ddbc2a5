/*
 * Compares RIPEMD160 digests, written as lowercase hex, with known values. The table runs each
 * message through a new object, while the last test reuses one object to show that no state passes
 * from one text to the next.
 */
#include "helper/RIPEMD160.h"

#include "support/TestNames.h"

#include <gtest/gtest.h>

#include <string>

using quadrel::RIPEMD160;

namespace {

// Repeats the alphabet to n characters: 28 gives a to z, then ab.
std::string alphabetRun(size_t n) {
    std::string s;
    for (size_t i = 0; i < n; ++i) s += static_cast<char>('a' + i % 26);
    return s;
}

struct DigestCase {
    const char* name;
    std::string message;
    const char* digest;
};

// The lengths lie around the 64-byte block. Padding needs at least 9 bytes, one marker and eight
// for the length: 55 + 9 = 64 just fits, 56 + 9 = 65 takes a second block. 119 and 120 repeat this
// one block later. The non-ASCII literal is split after \x9F because the following e would
// otherwise be read as another hex digit.
const DigestCase CASES[] = {
    // The published RIPEMD-160 test values.
    {"empty", "", "9c1185a5c5e9fc54612808977ee8f548b2258d31"},
    {"a", "a", "0bdc9d2d256b3ee9daae347be6f4dc835a467ffe"},
    {"abc", "abc", "8eb208f7e05d987a9b044a8e98c6b087f15a0bfc"},
    {"message digest", "message digest", "5d0689ef49d2fae572b881b123a85ffa21595f36"},
    {"a to z", "abcdefghijklmnopqrstuvwxyz", "f71c27109c692c1b56bbdceb5b9d2865b3708dbc"},
    {"overlapping", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
     "12a053384a9c0c88e405a06c27dcf49ada62eb2b"},
    {"A to Z, a to z, 0 to 9", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
     "b0e20b6e3116640286ed3a87a5713079b21f5189"},
    {"8 times 1234567890",
     "12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "9b752e45573d4b39f4dbd3323cab82bf63326bfb"},
    {"million a", std::string(1000000, 'a'), "52783243c1697bdbe16d37f97f68f08325dc1528"},
    // Both branches of the length block, checked against OpenSSL.
    {"55 bytes: length fits", alphabetRun(55), "75f6e327c514be052bdd410fdc0f6bed2e703249"},
    {"56 bytes: length needs a block of its own", alphabetRun(56), "056b3f24e189536f8819b8e6be02a4376288de08"},
    {"63 bytes", alphabetRun(63), "88d3b31ea17bd3487da4352d8d44e72843f4c112"},
    {"64 bytes: one full block", alphabetRun(64), "c5c50e8d87bdc081dd5c2c1e6dbf541e8f502416"},
    {"119 bytes", alphabetRun(119), "4db8e511326bd50148834c0b8edc61b2a123f114"},
    {"120 bytes", alphabetRun(120), "25c3b35237a91a73093a0b82142c1789e7f39868"},
    {"non-ASCII text is hashed as UTF-8", "Gr\xC3\xBC\xC3\x9F" "e, \xE4\xB8\x96\xE7\x95\x8C",
     "1a69e0d7f5a0ccd6556f5652909818ab7e394762"},
};

class Digest : public testing::TestWithParam<DigestCase> {};

TEST_P(Digest, MatchesKnownValue) { EXPECT_EQ(RIPEMD160().hash(GetParam().message), GetParam().digest) << GetParam().name; }

INSTANTIATE_TEST_SUITE_P(Vectors, Digest, testing::ValuesIn(CASES), platform::TestNames());

// The empty text between two equal ones would expose leftovers of the first, and the repeat those
// of both.
TEST(Digest, OneObjectHashesEveryTextAfresh) {
    RIPEMD160 md;
    EXPECT_EQ(md.hash("abc"), "8eb208f7e05d987a9b044a8e98c6b087f15a0bfc");
    EXPECT_EQ(md.hash(""), "9c1185a5c5e9fc54612808977ee8f548b2258d31");
    EXPECT_EQ(md.hash("abc"), "8eb208f7e05d987a9b044a8e98c6b087f15a0bfc");
}

} // namespace
