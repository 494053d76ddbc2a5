/*
 * Sends maps of strings through StoreFormat::encode and decode, and hands decode bytes that were
 * cut, altered or laid out wrongly. Sound bytes must give back the same entries; bad ones must
 * make decode return false and leave the output map empty. The malformed files are put together by
 * hand with le32 and sealed, in the order magic, version, entry count, then for each entry key
 * length, value length, key and value, with the checksum last.
 */
#include "platform/StoreFormat.h"

#include <gtest/gtest.h>

#include <string>

using platform::StoreFormat;

using Entries = std::map<std::string, std::string>;

namespace {

// The cast keeps the low byte of each shift, so the least significant byte goes first: 1 becomes
// 01 00 00 00.
std::string le32(uint32_t v) {
    std::string s;
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>(v >> (8 * i)));
    return s;
}

// A file with the given body after the magic and a valid checksum.
std::string sealed(const std::string& afterMagic) {
    // The checksum covers the magic as well as the body, so it must be taken before its own four
    // bytes are appended.
    std::string bytes = "QDST" + afterMagic;
    return bytes + le32(StoreFormat::crc32(bytes));
}

} // namespace

TEST(StoreFormat, Crc32MatchesTheStandardCheckValue) {
    EXPECT_EQ(StoreFormat::crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(StoreFormat::crc32(""), 0u);
}

TEST(StoreFormat, AnyBytesRoundTrip) {
    // Strings holding a nul byte are given with their length, since a plain literal would end at
    // the first nul.
    const Entries cases[] = {
        {},
        {{"", ""}},
        {{std::string("nul\0key", 7), std::string("\0\0\0", 3)}, {"\xff\xfe", "line\nbreak\r\n/,;|~"}},
        {{"~items~", "a/b/c"}, {"Line\nBreak", std::string(100000, '\x80')}},
    };
    for (const auto& entries : cases) {
        // The stale entry shows that decode replaces what the map held; with the empty case a mere
        // merge would leave it behind.
        Entries back{{"stale", "x"}};
        std::string error;
        ASSERT_TRUE(StoreFormat::decode(StoreFormat::encode(entries), back, error)) << error;
        EXPECT_EQ(back, entries);
    }
}

TEST(StoreFormat, EveryTruncationAndEveryFlippedByteIsCaught) {
    const std::string good = StoreFormat::encode({{"a", "1"}, {"bb", "22"}});
    Entries out;
    std::string error;
    // Starts at 0, so the empty file counts as a truncation too, and stops one byte short of the
    // whole file.
    for (size_t n = 0; n < good.size(); ++n) {
        EXPECT_FALSE(StoreFormat::decode(good.substr(0, n), out, error)) << "prefix of " << n << " bytes";
        EXPECT_TRUE(out.empty());
    }
    for (size_t i = 0; i < good.size(); ++i) {
        std::string bad = good;
        // One bit changes in each byte in turn, those of the checksum itself included. A CRC-32
        // detects every single-bit error.
        bad[i] = static_cast<char>(bad[i] ^ 0x10);
        EXPECT_FALSE(StoreFormat::decode(bad, out, error)) << "byte " << i << " flipped";
    }
}

TEST(StoreFormat, WellSealedButMalformedFilesAreRefused) {
    // A checksum is no proof of a sound layout: each of these is sealed correctly.
    struct Case { const char* what; std::string bytes; };
    // The wrong magic is sealed by hand because sealed() writes the right one. The length
    // 0xFFFFFFF0 tests for wrap-around: the first key starts at offset 20, and 20 + 0xFFFFFFF0 in
    // 32 bits is 4, which would look as if it fitted in the file.
    const Case cases[] = {
        {"wrong magic", [] { std::string b = "QDSX" + le32(1) + le32(0); return b + le32(StoreFormat::crc32(b)); }()},
        {"future version", sealed(le32(2) + le32(0))},
        {"more entries than bytes", sealed(le32(1) + le32(1000000))},
        {"key longer than the file", sealed(le32(1) + le32(1) + le32(0xFFFFFFF0u) + le32(0) + "k")},
        {"value longer than the file", sealed(le32(1) + le32(1) + le32(1) + le32(0xFFFFFFF0u) + "k")},
        {"keys out of order", sealed(le32(1) + le32(2) + le32(1) + le32(0) + "b" + le32(1) + le32(0) + "a")},
        {"duplicate keys", sealed(le32(1) + le32(2) + le32(1) + le32(0) + "a" + le32(1) + le32(0) + "a")},
        {"trailing bytes", sealed(le32(1) + le32(0) + "junk")},
    };
    for (const auto& c : cases) {
        Entries out;
        std::string error;
        EXPECT_FALSE(StoreFormat::decode(c.bytes, out, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_TRUE(out.empty()) << c.what;
    }
}
