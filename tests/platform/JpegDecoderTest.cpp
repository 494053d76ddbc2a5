// JPEG decoding through Bitmap::decode: good pictures of every kind come out
// close to their source; crafted ones fail with a reason or decode to the same
// pixels every time; a large picture is scaled down inside the decoder, so
// memory follows the cap and not the file.
#include "platform/Bitmap.h"
#include "support/DecodeTwice.h"
#include "platform/JpegDecoder.h"
#include "support/JpegBytes.h"
#include "support/JpegEncoder.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using platform::Bitmap;
using platform::DecodeTwice;
using platform::JpegBytes;
using platform::JpegEncoder;

namespace {

std::vector<uint32_t> pixelsOf(const Bitmap& b) { return DecodeTwice::Pixels(b); }

Bitmap gradient(int w, int h) {
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.setPixel(x, y, uint32_t(x * 255 / (w - 1)) << 24 | uint32_t(y * 255 / (h - 1)) << 16 | 0x6000 | 0xFF);
    return b;
}

int worstDifference(const Bitmap& a, const Bitmap& b) {
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            for (int s = 0; s < 32; s += 8)
                worst = std::max(worst, std::abs(int(a.pixel(x, y) >> s & 0xFF) - int(b.pixel(x, y) >> s & 0xFF)));
    return worst;
}

void append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
}

// A baseline JPEG from the game's other encoder (the tools'), which shares no code with the decoder.
std::vector<uint8_t> stbJpeg(const Bitmap& b) {
    std::vector<uint8_t> out;
    stbi_write_jpg_to_func(append, &out, b.width(), b.height(), 4, b.data(), 95);
    return out;
}

// A sequential grey picture of w x h whose every 8 x 8 block holds only its DC value: mid
// grey when flat, or a DC value climbing by 2047 from block to block when rising. frame is
// the start-of-frame marker; the quantisation table holds quant (16 bits when above 255).
std::vector<uint8_t> blockJpeg(uint16_t w, uint16_t h, bool rising = false, uint16_t quant = 1, uint8_t frame = 0xC0) {
    JpegBytes j;
    j.soi().quantTable(0, quant, quant > 255).frame(frame, w, h, 1).blockTables().scan(1);
    return j.blocks(((w + 7) / 8) * ((h + 7) / 8), rising).flushBits().eoi().bytes();
}

// A progressive picture of w x h with components colour channels that sends only its DC
// values (all mid grey) in one interleaved scan: tiny, yet decoding it keeps every coefficient.
std::vector<uint8_t> progressiveJpeg(uint16_t w, uint16_t h, uint8_t components) {
    JpegBytes j;
    j.soi().quantTable(0, 1).frame(0xC2, w, h, components).blockTables().scan(components, 0, 0, 0, 0);
    const int bits = ((w + 7) / 8) * ((h + 7) / 8) * components;
    for (int i = 0; i < bits / 32; ++i) j.bits(0, 32);
    return j.bits(0, bits % 32).flushBits().eoi().bytes();
}

// The peak of this process's resident memory since the last reset, in bytes; 0 where the
// system cannot tell.
size_t peakResidentBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return size_t(std::strtoull(line.c_str() + 6, nullptr, 10)) * 1024;
    return 0;
}

// Makes the peak start again from the memory in use now; false where the system cannot.
bool resetPeakResident() {
    std::FILE* f = std::fopen("/proc/self/clear_refs", "w");
    if (!f) return false;
    const bool written = std::fputs("5", f) >= 0;
    return std::fclose(f) == 0 && written;
}

} // namespace

TEST(JpegDecode, GoodPicturesOfEveryKindDecodeCloseToTheirSource) {
    const Bitmap source = gradient(64, 48);
    Bitmap grey(64, 48), cmyk(64, 48);
    Bitmap greyExpected(64, 48), cmykExpected(64, 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) {
            const uint32_t v = uint32_t(x * 4);
            grey.setPixel(x, y, v << 24 | 0xFF);
            greyExpected.setPixel(x, y, v << 24 | v << 16 | v << 8 | 0xFF);
            // Inverted inks, as Adobe's tools store them: 255 is no ink; black halves the colour.
            cmyk.setPixel(x, y, v << 24 | 0x80 << 16 | 0xFF << 8 | (y < 24 ? 0xFF : 0x80));
            const uint32_t k = y < 24 ? 255 : 128;
            cmykExpected.setPixel(x, y, (v * k / 255) << 24 | (128 * k / 255) << 16 | (255 * k / 255) << 8 | 0xFF);
        }
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        const Bitmap& expected;
    } cases[] = {
        {"baseline", stbJpeg(source), source},
        {"baseline from libjpeg", JpegEncoder::encode(source, JpegEncoder::Kind::Baseline), source},
        {"progressive", JpegEncoder::encode(source, JpegEncoder::Kind::Progressive), source},
        {"grey", JpegEncoder::encode(grey, JpegEncoder::Kind::Grey), greyExpected},
        {"CMYK", JpegEncoder::encode(cmyk, JpegEncoder::Kind::Cmyk), cmykExpected},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const auto decoded = Bitmap::decode(c.bytes, Bitmap::DEFAULT_MAX_PIXELS, true, &error);
        ASSERT_TRUE(decoded) << error;
        ASSERT_EQ(decoded->width(), 64);
        ASSERT_EQ(decoded->height(), 48);
        EXPECT_LE(worstDifference(*decoded, c.expected), 24) << "lossy, but recognisably the same picture";
    }
}

TEST(JpegDecode, CraftedPicturesFailWithAReasonOrDecodeTheSameEveryTime) {
    const std::vector<uint8_t> good = JpegEncoder::encode(gradient(64, 48), JpegEncoder::Kind::Baseline);
    // A Huffman table that claims 16 x 32 = 512 codes, beyond the 256 a table can hold.
    std::vector<uint8_t> counts(16, 32), symbols(512, 1);
    auto oversizedTable = [&](const std::vector<uint8_t>& before, const std::vector<uint8_t>& fill) {
        JpegBytes j;
        j.raw(before).soi().quantTable(0, 1).frame(0xC0, 16, 16, 1).raw(fill).huffmanTable(0x00, counts, symbols);
        return j.scan(1).blocks(4, false).flushBits().eoi().bytes();
    };
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason; // a failure saying this, or nullptr: it decodes, the same every time
    } cases[] = {
        {"cut inside the picture data", std::vector<uint8_t>(good.begin(), good.begin() + good.size() * 3 / 5),
         "Premature end"},
        {"only the start marker", {0xFF, 0xD8}, "picture:"},
        {"a Huffman table of 512 codes", oversizedTable({}, {}), "Huffman"},
        {"fill bytes before the start marker, then a table of 512 codes", oversizedTable({0xFF, 0xFF}, {}),
         "not a readable PNG or JPEG"},
        {"fill bytes before a table of 512 codes", oversizedTable({}, {0xFF, 0xFF, 0xFF}), "Huffman"},
        {"junk between markers", [] {
             JpegBytes j;
             j.soi().quantTable(0, 1).raw({0x12, 0x34}).frame(0xC0, 16, 16, 1).blockTables().scan(1);
             return j.blocks(4, false).flushBits().eoi().bytes();
         }(), "extraneous bytes"},
        {"a scan before any frame", [] {
             JpegBytes j;
             j.soi().quantTable(0, 1).blockTables().scan(1).blocks(4, false).flushBits().eoi();
             return j.bytes();
         }(), "picture:"},
        {"a progressive picture without Huffman tables", [] {
             JpegBytes j;
             j.soi().quantTable(0, 1).frame(0xC2, 16, 16, 1).scan(1, 0, 0, 0, 0).bits(0x5A5A, 16).flushBits().eoi();
             return j.bytes();
         }(), nullptr},
        {"a DC value running away under a 16-bit quantiser", blockJpeg(64, 64, true, 65535, 0xC1), nullptr},
        {"a header for 65500 x 65500", [] {
             JpegBytes j;
             j.soi().quantTable(0, 1).frame(0xC0, 65500, 65500, 1).blockTables().scan(1).blocks(10, false).flushBits().eoi();
             return j.bytes();
         }(), "out of range"},
        {"a header for 16 x 0", [] {
             JpegBytes j;
             j.soi().quantTable(0, 1).frame(0xC0, 16, 0, 1).blockTables().scan(1).blocks(2, false).flushBits().eoi();
             return j.bytes();
         }(), "picture:"},
        {"a header for 8192 x 8192 over a few bytes of data", [] {
             JpegBytes j;
             j.soi().quantTable(0, 1).frame(0xC0, 8192, 8192, 1).blockTables().scan(1).blocks(10, false).flushBits().eoi();
             return j.bytes();
         }(), "premature end of data segment"},
        {"a progression of 896 scans", JpegBytes::ManyScans(), "more than 500 scans"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DecodeTwice::Expect(c.bytes, c.reason);
    }
}

TEST(JpegDecode, AProgressionWithinTheScanLimitDecodes) {
    // Half the scans of the crafted progression above: legal, and well within the limit.
    JpegBytes j;
    j.soi().quantTable(0, 1).frame(0xC2, 8, 8, 1).blockTables();
    j.scan(1, 0, 0, 0, 0).bits(0, 1).flushBits();
    for (uint8_t k = 1; k < 64; ++k) j.scan(1, k, k, 0, 0).bits(0, 1).flushBits();
    std::string error;
    const auto decoded = Bitmap::decode(j.eoi().bytes(), Bitmap::DEFAULT_MAX_PIXELS, true, &error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(pixelsOf(*decoded), std::vector<uint32_t>(64, 0x808080FF));
    EXPECT_LT(64, platform::JpegDecoder::MAX_SCANS);
}

TEST(JpegDecode, ALargePictureIsScaledDownWhileDecoding) {
    // 8192 x 8192 grey: 256 MB as RGBA at full size. Under a cap of 1024 x 1024 the decoder
    // itself gives 1/8 of the size; under 512 x 512 a box shrink halves that as the rows come;
    // under 1000 x 1000 (a factor of 9, which the decoder cannot take) every full row goes
    // straight into the box shrink, so the full size is never held either.
    const std::vector<uint8_t> bytes = blockJpeg(8192, 8192);
    const struct {
        size_t cap;
        int side;
    } cases[] = {{1024 * 1024, 1024}, {512 * 512, 512}, {1000 * 1000, 911}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cap);
        const bool measured = resetPeakResident();
        const size_t before = peakResidentBytes();
        std::string error;
        const auto decoded = Bitmap::decode(bytes, c.cap, true, &error);
        const size_t peak = peakResidentBytes();
        ASSERT_TRUE(decoded) << error;
        EXPECT_EQ(decoded->width(), c.side);
        EXPECT_EQ(decoded->height(), c.side);
        EXPECT_EQ(decoded->pixel(c.side / 2, c.side / 3), 0x808080FFu);
        EXPECT_EQ(decoded->pixel(c.side - 1, c.side - 1), 0x808080FFu);
        if (measured && before) {
            EXPECT_LT(peak - before, size_t(64) << 20) << "the picture was held at full size on the way";
        }
    }
}

TEST(JpegDecode, AProgressivePictureNeedingMoreDecoderMemoryThanTheLimitIsRefused) {
    // A progressive picture keeps every coefficient until its last scan: 128 bytes a block,
    // 384 MB for this one in colour, whatever the cap on the decoded size.
    std::string error;
    EXPECT_FALSE(Bitmap::decode(progressiveJpeg(8192, 8192, 3), 1000, true, &error));
    EXPECT_NE(error.find("needs more decoder memory"), std::string::npos) << error;
    // At a quarter of the area (96 MB) it fits, and comes out grey at the cap.
    const auto decoded = Bitmap::decode(progressiveJpeg(4096, 4096, 3), 1000, true, &error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_LE(decoded->width() * decoded->height(), 1000);
    EXPECT_EQ(decoded->pixel(3, 3), 0x808080FFu);
}
