// PNG decoding through Bitmap::decode: good pictures of every colour type,
// depth and interlacing come out exactly; crafted ones fail with a reason or
// decode to the same pixels every time, never to whatever memory held.
#include "platform/Bitmap.h"
#include "support/DecodeTwice.h"
#include "support/PngBytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

using platform::Bitmap;
using platform::DecodeTwice;
using platform::PngBytes;

namespace {

// A pixel is packed as 0xRRGGBBAA with red in the top byte: the RGB bytes 10, 20, 30 come out as
// 0x0A141EFF.
std::vector<uint32_t> pixelsOf(const Bitmap& b) { return DecodeTwice::Pixels(b); }

// Six pixels, 3 x 2, each channel different.
const std::vector<uint32_t> SIX = {0xFF000080, 0x00FF00FF, 0x0000FF00, 0x12345678, 0xFFFFFFFF, 0x000000FF};

// A whole PNG of one IDAT.
std::vector<uint8_t> png(uint32_t w, uint32_t h, uint8_t depth, uint8_t type, const std::vector<uint8_t>& scanlines,
                         const std::function<void(PngBytes&)>& beforeData = nullptr) {
    PngBytes b;
    b.header(w, h, depth, type);
    // The hook runs between the header and the picture data, where the PNG format wants PLTE and
    // tRNS; after the IDAT they would come too late.
    if (beforeData) beforeData(b);
    return b.data(scanlines).end().bytes();
}

// The scanlines of an interlaced (Adam7) 8-bit RGBA picture: seven sub-pictures, each row
// with its filter byte.
std::vector<uint8_t> adam7(const std::vector<uint32_t>& pixels, int w, int h) {
    // x0 and y0 are where each pass starts, dx and dy how far it steps. For 9 x 7 the first pass
    // takes x 0 and 8 of row 0, the second x 4 of row 0, the third x 0, 4 and 8 of row 4.
    const int x0[] = {0, 4, 0, 2, 0, 1, 0}, y0[] = {0, 0, 4, 0, 2, 0, 1};
    const int dx[] = {8, 8, 4, 4, 2, 2, 1}, dy[] = {8, 8, 8, 4, 4, 2, 2};
    std::vector<uint8_t> out;
    for (int p = 0; p < 7; ++p) {
        // A pass without pixels has no bytes in the stream, not even filter bytes. In a picture 4
        // wide the second pass starts at x 4 and is empty; without this check its rows would still
        // push their filter bytes and shift all that follows.
        if (x0[p] >= w || y0[p] >= h) continue;
        for (int y = y0[p]; y < h; y += dy[p]) {
            // Filter type 0 stores the row's bytes as they are, so no row depends on the one
            // before it.
            out.push_back(0);
            for (int x = x0[p]; x < w; x += dx[p])
                for (int s = 24; s >= 0; s -= 8) out.push_back(uint8_t(pixels[size_t(y * w + x)] >> s));
        }
    }
    return out;
}

// Red grows with x, green with y, blue is fixed and alpha grows with both, so no two pixels are
// alike and a misplaced one shows. Pixel (8, 6) is 160, 180, 64, 54, or 0xA0B44036. This holds up
// to 13 x 9; beyond that red or green outgrows its byte.
std::vector<uint32_t> gradient(int w, int h) {
    std::vector<uint32_t> out;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out.push_back(uint32_t(x * 20) << 24 | uint32_t(y * 30) << 16 | 0x4000 | uint32_t(40 + x + y));
    return out;
}

} // namespace

TEST(PngDecode, GoodPicturesOfEveryKindDecodeExactly) {
    const uint32_t RED = 0xFF0000FF, GREEN = 0x00FF00FF;
    // The colour key gives two bytes per channel and matches the second pixel, whose alpha becomes
    // 0. Small depths are read from the high bits: 0b10100000 starts white, black, white and the
    // rest is padding, and 0b00010001 holds the indices 0, 1, 0, 1. Grey is stretched to the full
    // range, so 4-bit 1 becomes 0x11 and 15 becomes 0xFF. A tRNS shorter than the palette leaves
    // the later entries opaque.
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        int width;
        std::vector<uint32_t> expected;
    } cases[] = {
        {"8-bit RGBA", png(3, 2, 8, PngBytes::RGBA, PngBytes::rgbaScanlines(SIX, 3)), 3, SIX},
        {"8-bit RGB is opaque", png(2, 1, 8, PngBytes::RGB, {0, 10, 20, 30, 40, 50, 60}), 2, {0x0A141EFF, 0x28323CFF}},
        {"RGB with a colour key", png(2, 1, 8, PngBytes::RGB, {0, 10, 20, 30, 40, 50, 60},
                                      [](PngBytes& b) { b.chunk("tRNS", {0, 40, 0, 50, 0, 60}); }),
         2, {0x0A141EFF, 0x28323C00}},
        {"16-bit RGBA keeps the high bytes", png(1, 1, 16, PngBytes::RGBA, {0, 0x12, 0xFF, 0x34, 0x01, 0x56, 0x80, 0xFF, 0x00}),
         1, {0x123456FF}},
        {"8-bit grey", png(3, 1, 8, PngBytes::GREY, {0, 0, 0x80, 0xFF}), 3, {0x000000FF, 0x808080FF, 0xFFFFFFFF}},
        {"1-bit grey", png(3, 1, 1, PngBytes::GREY, {0, 0b10100000}), 3, {0xFFFFFFFF, 0x000000FF, 0xFFFFFFFF}},
        {"4-bit grey", png(2, 1, 4, PngBytes::GREY, {0, 0x1F}), 2, {0x111111FF, 0xFFFFFFFF}},
        {"grey and alpha", png(2, 1, 8, PngBytes::GREY_ALPHA, {0, 0x40, 0x80, 0xC0, 0xFF}), 2, {0x40404080, 0xC0C0C0FF}},
        {"palette with partial transparency",
         png(3, 1, 8, PngBytes::PALETTE, {0, 0, 1, 2},
             [](PngBytes& b) { b.chunk("PLTE", {255, 0, 0, 0, 255, 0, 0, 0, 255}).chunk("tRNS", {0x40}); }),
         3, {0xFF000040, GREEN, 0x0000FFFF}},
        {"2-bit palette", png(4, 1, 2, PngBytes::PALETTE, {0, 0b00010001},
                              [](PngBytes& b) { b.chunk("PLTE", {255, 0, 0, 0, 255, 0}); }),
         4, {RED, GREEN, RED, GREEN}},
        {"interlaced RGBA", [] {
             // Built by hand because png() has no parameter for the interlace flag.
             PngBytes b;
             b.header(9, 7, 8, PngBytes::RGBA, true);
             return b.data(adam7(gradient(9, 7), 9, 7)).end().bytes();
         }(), 9, gradient(9, 7)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const auto decoded = Bitmap::decode(c.bytes, Bitmap::DEFAULT_MAX_PIXELS, true, &error);
        ASSERT_TRUE(decoded) << error;
        EXPECT_EQ(decoded->width(), c.width);
        EXPECT_EQ(pixelsOf(*decoded), c.expected);
    }
}

TEST(PngDecode, AnInterlacedPictureOverTheCapIsScaledLikeAnyOther) {
    const std::vector<uint32_t> pixels = gradient(9, 7);
    PngBytes interlaced, plain;
    interlaced.header(9, 7, 8, PngBytes::RGBA, true).data(adam7(pixels, 9, 7)).end();
    plain.header(9, 7, 8, PngBytes::RGBA).data(PngBytes::rgbaScanlines(pixels, 9)).end();
    const auto a = Bitmap::decode(interlaced.bytes(), 20), b = Bitmap::decode(plain.bytes(), 20);
    ASSERT_TRUE(a && b);
    // 9 x 7 is 63 pixels against a cap of 20. Each side halved and rounded up gives 5 x 4, exactly
    // 20.
    EXPECT_EQ(a->width(), 5);
    EXPECT_EQ(a->height(), 4);
    EXPECT_EQ(pixelsOf(*a), pixelsOf(*b));
}

TEST(PngDecode, AnInterlacedPictureNeedingMoreDecoderMemoryThanTheLimitIsRefused) {
    // An interlaced picture is only whole after its last pass, so it is held at full size:
    // 8192 x 8192 would take 256 MB, whatever the cap. Refused before anything is allocated.
    std::string error;
    PngBytes b;
    // One filter byte and one pixel are far too little data for this size, so decoding would fail
    // in any case. The message is what shows that the refusal came first; the plain picture below,
    // with the same data, gets as far as running out of it.
    b.header(8192, 8192, 8, PngBytes::RGBA, true).data({0, 1, 2, 3, 4}).end();
    EXPECT_FALSE(Bitmap::decode(b.bytes(), 1000, true, &error));
    EXPECT_NE(error.find("needs more decoder memory"), std::string::npos) << error;
    PngBytes plain;
    plain.header(8192, 8192, 8, PngBytes::RGBA).data({0, 1, 2, 3, 4}).end();
    EXPECT_FALSE(Bitmap::decode(plain.bytes(), 1000, true, &error));
    EXPECT_NE(error.find("Not enough image data"), std::string::npos) << "not interlaced: decoded row by row; " << error;
}

TEST(PngDecode, CraftedPicturesFailWithAReasonOrDecodeTheSameEveryTime) {
    // A row is a filter byte and 3 x 4 bytes of pixels, 13 in all, so the case below that keeps 13
    // bytes has the whole first row and nothing of the second.
    const std::vector<uint8_t> six = PngBytes::rgbaScanlines(SIX, 3);
    const std::vector<uint8_t> good = png(3, 2, 8, PngBytes::RGBA, six);
    // keep must not exceed the size, or resize would pad with zeros instead of cutting. Taking 20
    // bytes off removes the 12 of the end chunk, the 4 of the data's checksum and 4 of the
    // compressed data. Keeping 30 ends inside the checksum of the header chunk, which runs from
    // byte 29 to 32.
    auto cut = [](std::vector<uint8_t> bytes, size_t keep) {
        bytes.resize(keep);
        return bytes;
    };
    // A zlib header, then a deflate block of a type that does not exist.
    const std::vector<uint8_t> damagedData =
        PngBytes().header(3, 2, 8, PngBytes::RGBA).chunk("IDAT", {0x78, 0x9C, 0xFF, 0xFF, 0xFF, 0x12, 0x34}).end().bytes();
    // An index without a palette entry gives opaque black. With two entries, 2 and 255 do, and 200
    // does even where a tRNS chunk makes the real entries partly transparent.
    const uint32_t BLACK = 0x000000FF;
    // The first letter of a chunk's type tells whether a reader may skip it. tEXt starts in lower
    // case, so its bad checksum costs nothing and the picture decodes; ABCD starts with a capital,
    // so not knowing it is a failure.
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;                       // a failure saying this, or nullptr: it decodes
        std::optional<std::vector<uint32_t>> expected;   // when it decodes and the pixels are known
    } cases[] = {
        {"cut inside the picture data", cut(good, good.size() - 20), "truncated", std::nullopt},
        {"cut inside the header", cut(good, 30), "PNG", std::nullopt},
        {"wrong checksum of the header", PngBytes().header(3, 2, 8, PngBytes::RGBA).spoilChecksum().data(six).end().bytes(),
         "CRC", std::nullopt},
        {"wrong checksum of the picture data", PngBytes().header(3, 2, 8, PngBytes::RGBA).data(six).spoilChecksum().end().bytes(),
         "CRC", std::nullopt},
        {"wrong checksum of a chunk the picture does without",
         png(3, 2, 8, PngBytes::RGBA, six, [](PngBytes& b) { b.chunk("tEXt", {'a', 0, 'b'}).spoilChecksum(); }), nullptr,
         SIX},
        {"damaged compressed data", damagedData, "picture:", std::nullopt},
        {"too little picture data", png(3, 2, 8, PngBytes::RGBA, std::vector<uint8_t>(six.begin(), six.begin() + 13)),
         "picture:", std::nullopt},
        {"no picture data", PngBytes().header(3, 2, 8, PngBytes::RGBA).end().bytes(), "picture:", std::nullopt},
        {"palette indices past the palette",
         png(4, 1, 8, PngBytes::PALETTE, {0, 0, 1, 2, 255}, [](PngBytes& b) { b.chunk("PLTE", {255, 0, 0, 0, 255, 0}); }),
         nullptr, std::vector<uint32_t>{0xFF0000FF, 0x00FF00FF, BLACK, BLACK}},
        {"palette indices past the palette and its transparency",
         png(3, 1, 8, PngBytes::PALETTE, {0, 0, 1, 200},
             [](PngBytes& b) { b.chunk("PLTE", {255, 0, 0, 0, 255, 0}).chunk("tRNS", {0x10, 0x20}); }),
         nullptr, std::vector<uint32_t>{0xFF000010, 0x00FF0020, BLACK}},
        {"a palette picture without a palette", png(2, 1, 8, PngBytes::PALETTE, {0, 0, 1}), "picture:", std::nullopt},
        {"16 bits with a palette", png(1, 1, 16, PngBytes::PALETTE, {0, 0, 0}), "picture:", std::nullopt},
        {"an unknown chunk the picture needs", png(3, 2, 8, PngBytes::RGBA, six, [](PngBytes& b) { b.chunk("ABCD", {1}); }),
         "picture:", std::nullopt},
        {"a header for 16384 x 16384", png(16384, 16384, 8, PngBytes::RGBA, six), "out of range", std::nullopt},
        {"a header for 2^31 x 1", png(0x80000000u, 1, 8, PngBytes::RGBA, six), "out of range", std::nullopt},
        {"a header for 0 x 2", png(0, 2, 8, PngBytes::RGBA, six), "out of range", std::nullopt},
        {"a header for 8000 x 8000 over one row of data", png(8000, 8000, 8, PngBytes::RGBA, {0, 1, 2, 3, 4}),
         "picture:", std::nullopt},
        {"interlaced and cut short", cut(PngBytes().header(9, 7, 8, PngBytes::RGBA, true)
                                             .data(adam7(gradient(9, 7), 9, 7)).end().bytes(), 60),
         "truncated", std::nullopt},
        {"an IDAT before the header", PngBytes().chunk("IDAT", std::vector<uint8_t>(13, 1)).bytes(), "header chunk", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto a = DecodeTwice::Expect(c.bytes, c.reason);
        // Rows with a reason end in no picture, so there is nothing to compare.
        if (c.reason) continue;
        ASSERT_TRUE(a) << "decodes";
        if (c.expected) {
            EXPECT_EQ(pixelsOf(*a), *c.expected);
        }
    }
}
