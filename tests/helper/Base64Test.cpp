/*
 * Checks Base64 encoding against known pairs, decoding against its stop rules, and both together
 * by round trips. Decoding reports no error: it ends at the first character that does not belong
 * and returns the whole bytes gathered so far. The two lookup tables behind this are checked last,
 * as inverses of each other.
 */
#include "helper/Base64.h"

#include "support/TestNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using quadrel::Base64;

namespace {

// A view made from a const char* ends at the first zero byte, so the case tables cannot hold one;
// the round trip over generated data covers that value.
std::vector<uint8_t> bytes(std::string_view s) { return {s.begin(), s.end()}; }

struct EncodeCase {
    const char* in;
    const char* out;
};

class Base64Encode : public testing::TestWithParam<EncodeCase> {};

TEST_P(Base64Encode, MatchesRfc4648AndDecodesBack) {
    auto in = bytes(GetParam().in);
    std::string encoded = Base64::encode(in);
    EXPECT_EQ(encoded, GetParam().out);
    // Padding rounds the length up to full groups of four: 4 bytes give (4 + 2) / 3 * 4 = 8
    // characters.
    EXPECT_EQ(encoded.size(), (in.size() + 2) / 3 * 4);
    EXPECT_EQ(Base64::decode(encoded), in);
}

// The RFC 4648 test vectors: 0 to 6 bytes.
INSTANTIATE_TEST_SUITE_P(Rfc4648, Base64Encode,
                         testing::Values(EncodeCase{"", ""}, EncodeCase{"f", "Zg=="}, EncodeCase{"fo", "Zm8="},
                                         EncodeCase{"foo", "Zm9v"}, EncodeCase{"foob", "Zm9vYg=="},
                                         EncodeCase{"fooba", "Zm9vYmE="}, EncodeCase{"foobar", "Zm9vYmFy"}),
                         platform::TestNames::by(&EncodeCase::in));

TEST(Base64, EveryByteValueRoundTrips) {
    for (size_t len = 0; len < 300; ++len) {
        std::vector<uint8_t> data(len);
        // 37 is odd, so 256 successive values of i reach each byte value once; lengths from 256 on
        // contain them all. Adding len shifts the pattern from one length to the next.
        for (size_t i = 0; i < len; ++i) data[i] = static_cast<uint8_t>(i * 37 + len);
        std::string encoded = Base64::encode(data);
        ASSERT_EQ(encoded.find_first_not_of(
                      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
                  std::string::npos);
        ASSERT_EQ(Base64::decode(encoded), data) << "length " << len;
    }
}

struct DecodeCase {
    const char* name;
    const char* in;
    const char* out;
};

class Base64Decode : public testing::TestWithParam<DecodeCase> {};

// Each character carries 6 bits, and only full bytes come out. In "Zm9-" three good characters
// hold 18 bits: two bytes, "fo", with the last 2 bits dropped. A lone "Z" has 6 bits, too few for
// one byte.
TEST_P(Base64Decode, StopsWhereTheRulesSay) {
    EXPECT_EQ(Base64::decode(GetParam().in), bytes(GetParam().out)) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    StopRules, Base64Decode,
    testing::Values(DecodeCase{"two characters without padding give one byte", "Zm", "f"},
                    DecodeCase{"three characters without padding give two bytes", "Zm9", "fo"},
                    DecodeCase{"a lone character gives nothing", "Z", ""},
                    DecodeCase{"nothing after a double pad counts", "Zg==Zm9v", "f"},
                    DecodeCase{"nothing after a single pad counts", "Zm8=Zm9v", "fo"},
                    DecodeCase{"a line break stops decoding", "Zm9v\nYmFy", "foo"},
                    DecodeCase{"a blank inside a group stops it there", "Zm9vY mFy", "foo"},
                    DecodeCase{"bad third character keeps the first byte", "Zm*v", "f"},
                    DecodeCase{"bad fourth character keeps two bytes", "Zm9-", "fo"},
                    DecodeCase{"pad as first character gives nothing", "=Zm9", ""},
                    DecodeCase{"pad as second character gives nothing", "Z=m9", ""},
                    DecodeCase{"non-ASCII stops decoding", "Zm9v\xC3\xA4Zm9v", "foo"},
                    DecodeCase{"the URL alphabet is not ours", "Zm9-Zm9v", "fo"}),
    platform::TestNames());

TEST(Base64, TablesHoldTheStandardAlphabet) {
    auto enc = Base64::InitEncodeChar();
    auto dec = Base64::InitDecodeChar();
    ASSERT_EQ(enc.size(), 64u);
    // One entry for each byte value, so any input byte can serve as an index.
    ASSERT_EQ(dec.size(), 256u);
    EXPECT_EQ(enc[0], 'A');
    EXPECT_EQ(enc[62], '+');
    EXPECT_EQ(enc[63], '/');
    for (int i = 0; i < 64; ++i) EXPECT_EQ(dec[enc[i]], i);
    // The pad has no value of its own; in this table it looks like any character outside the
    // alphabet.
    EXPECT_EQ(dec['='], -1);
    EXPECT_EQ(dec['-'], -1);
    EXPECT_EQ(dec[0xFF], -1);
}

} // namespace
