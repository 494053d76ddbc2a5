/*
 * Exercises the bitmap class from decoding through filling, drawing and encoding to the way it
 * manages pixel memory. Synthetic gradients are encoded with an independent writer, decoded, and
 * compared pixel by pixel as 0xRRGGBBAA values. The later tests follow a picture through its
 * states: still to be decoded, holding pixels, and let go until a read makes them again from its
 * source. Checks on those states have to run before the first pixel access, because reading a
 * pixel changes the state. The count of restored pictures is shared by the whole program, so tests
 * compare it before and after instead of expecting a fixed value.
 */
#include "platform/Bitmap.h"

#include "support/TestFiles.h"
#include "support/TestNames.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>
#include <utility>

using platform::Affine;
using platform::Bitmap;
using platform::IntRect;

namespace {

// Colours are written as 0xRRGGBBAA, so the lowest byte is alpha and BLACK is opaque, unlike the
// value 0, which is fully transparent.
constexpr uint32_t RED = 0xFF0000FF, GREEN = 0x00FF00FF, BLUE = 0x0000FFFF, WHITE = 0xFFFFFFFF,
                   BLACK = 0x000000FF;

// A picture whose every pixel differs: red grows along x, green along y, blue
// and alpha mix both, so a swapped axis or an off-by-one row shows.
Bitmap gradient(int w, int h, bool opaque = true) {
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The divisor is at least 1, so a picture one pixel wide or high does not divide by
            // zero. With w = 64, column 0 gives red 0, column 31 gives 125 and column 63 gives
            // 255.
            const uint32_t r = x * 255 / std::max(1, w - 1), g = y * 255 / std::max(1, h - 1);
            // Translucent alpha runs from 64 to 255 and does not reach 0, so each pixel's colour
            // still counts when pictures are drawn or encoded.
            const uint32_t bl = (x * 7 + y * 13) & 0xFF, a = opaque ? 255 : 64 + (x + y) % 192;
            b.setPixel(x, y, r << 24 | g << 16 | bl << 8 | a);
        }
    return b;
}

// Write callback for the image encoder, which may hand over its output in several pieces. Each
// piece is added at the end of the vector passed as ctx, so that vector must be empty at the start
// to hold one file only.
void append(void* ctx, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(ctx);
    out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
}

// Encodes with the writer directly, so decoding is checked against an encoder it does not share code with.
std::vector<uint8_t> encodeWith(const Bitmap& b, char format) {
    std::vector<uint8_t> out;
    // 'p' gives a PNG, 'j' a JPEG at quality 95 and any other letter a BMP. The PNG writer also
    // needs the row length in bytes, width times 4, because the rows lie close together without
    // padding.
    if (format == 'p')
        stbi_write_png_to_func(append, &out, b.width(), b.height(), 4, b.data(), b.width() * 4);
    else if (format == 'j')
        stbi_write_jpg_to_func(append, &out, b.width(), b.height(), 4, b.data(), 95);
    else
        stbi_write_bmp_to_func(append, &out, b.width(), b.height(), 4, b.data());
    return out;
}

// A PNG signature and IHDR claiming w x h pixels, with no image data at all:
// only a decoder that reads nothing but the header can answer about it.
std::vector<uint8_t> pngHeaderOnly(uint32_t w, uint32_t h) {
    // The chunk length 13 covers the two four-byte sides and the five bytes pushed after them.
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // PNG stores numbers with the highest byte first: a width of 200 is pushed as 0, 0, 0, 200.
    for (uint32_t v : {w, h})
        for (int s = 24; s >= 0; s -= 8) png.push_back(uint8_t(v >> s));
    for (uint8_t v : {8, 6, 0, 0, 0}) png.push_back(v); // 8-bit RGBA, no interlace
    for (int i = 0; i < 4; ++i) png.push_back(0);       // CRC: never reached, the size is refused first
    return png;
}

// The shift picks the channel: 24 is red, 16 green, 8 blue and 0 alpha. Shifting binds tighter
// than the mask, so the value is moved down before it is cut to 8 bits.
int channel(uint32_t rgba, int shift) { return int(rgba >> shift & 0xFF); }

// Gives the largest difference in any one channel, alpha included, so a tolerance applies to each
// channel by itself: 0x80007FFF against 0x80017DFF gives 2, not 3.
int maxChannelDiff(uint32_t p, uint32_t q) {
    int d = 0;
    for (int s = 0; s < 32; s += 8) d = std::max(d, std::abs(channel(p, s) - channel(q, s)));
    return d;
}

// Pixels as a row-major list of 0xRRGGBBAA, for whole-picture comparisons.
std::vector<uint32_t> pixels(const Bitmap& b) {
    // Reads through the const pixel(), so calling this on a picture without pixels makes it decode
    // or restore them, yet does not count as a change to the picture.
    std::vector<uint32_t> out;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) out.push_back(b.pixel(x, y));
    return out;
}

} // namespace

// ---------------------------------------------------------------- decoding

TEST(BitmapDecode, PngIsExact) {
    // A translucent source is used so that alpha has to survive as exactly as the colours do.
    const Bitmap src = gradient(37, 23, false);
    const auto decoded = Bitmap::decode(encodeWith(src, 'p'));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(pixels(*decoded), pixels(src));
}

TEST(BitmapDecode, JpegIsCloseAndOpaque) {
    const Bitmap src = gradient(64, 48);
    std::string error;
    const auto decoded = Bitmap::decode(encodeWith(src, 'j'), Bitmap::DEFAULT_MAX_PIXELS, true, &error);
    ASSERT_TRUE(decoded) << error;
    ASSERT_EQ(decoded->width(), 64);
    ASSERT_EQ(decoded->height(), 48);
    // JPEG does not keep exact values, so the test looks for the worst channel error over the
    // whole picture. Swapped channels or a shifted row would push it far beyond a coding loss.
    int worst = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) worst = std::max(worst, maxChannelDiff(decoded->pixel(x, y), src.pixel(x, y)));
    EXPECT_LE(worst, 40); // lossy, but the picture is recognisably the same
    EXPECT_EQ(channel(decoded->pixel(10, 10), 0), 255);
}

TEST(BitmapDecode, BadDataIsRefusedWithAReason) {
    const std::vector<uint8_t> png = encodeWith(gradient(16, 16), 'p');
    std::vector<uint8_t> truncated(png.begin(), png.begin() + png.size() / 2);
    std::vector<uint8_t> garbledData = png;
    // The first 33 bytes, signature and header chunk, stay whole, and so do the last 12, the end
    // chunk. The size can still be read, so the refusal has to come from what lies between.
    for (size_t i = 40; i < garbledData.size() - 12; ++i) garbledData[i] ^= 0x5A;
    // A JPEG whose first Huffman table claims 16 x 32 = 512 codes, beyond the 256 a table can hold.
    std::vector<uint8_t> bigHuffman = encodeWith(gradient(16, 16), 'j');
    // Looks for the marker FF C4 that opens a Huffman table. Marker, length and table number take
    // 5 bytes and the 16 code counts follow, so the counts fill bytes i + 5 to i + 20. The loop
    // bound keeps that range inside the data.
    for (size_t i = 0; i + 21 < bigHuffman.size(); ++i)
        if (bigHuffman[i] == 0xFF && bigHuffman[i + 1] == 0xC4) {
            std::fill(bigHuffman.begin() + i + 5, bigHuffman.begin() + i + 21, 32);
            break;
        }
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
        {"png signature only", std::vector<uint8_t>(png.begin(), png.begin() + 8)},
        {"truncated png", truncated},
        {"garbled png data", garbledData},
        {"bmp is not a game format", encodeWith(gradient(4, 4), 'b')},
        {"jpeg with an oversized huffman table", bigHuffman},
    };
    for (const auto& c : cases) {
        std::string error;
        // Scaling down is allowed here, so none of these cases can be refused merely for being
        // over the pixel cap.
        EXPECT_FALSE(Bitmap::decode(c.bytes, Bitmap::DEFAULT_MAX_PIXELS, true, &error)) << c.name;
        EXPECT_NE(error.find("picture:"), std::string::npos) << c.name << ": " << error;
    }
}

TEST(BitmapDecode, SizesBeyondTheLimitsAreRefusedFromTheHeader) {
    // These headers carry no pixels: a refusal that names the size shows the
    // decision was taken before any decoding or allocation for the pixels.
    const struct {
        uint32_t w, h;
        size_t cap;
        bool allowScaleDown;
        const char* expected;
    } cases[] = {
        {200, 100, 10000, false, "over the limit of 10000 pixels"},
        {20000, 10, Bitmap::DEFAULT_MAX_PIXELS, true, "out of range"}, // one side too long
        {10000, 10000, Bitmap::DEFAULT_MAX_PIXELS, true, "out of range"}, // too many to decode even for scaling
        {0, 10, Bitmap::DEFAULT_MAX_PIXELS, true, "picture:"},
    };
    // The first case has 20000 pixels against a cap of 10000 and is refused because scaling is
    // forbidden. The second has a modest 200000 pixels, so only its long side can be at fault. For
    // the zero width just the general prefix of the message is required.
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Bitmap::decode(pngHeaderOnly(c.w, c.h), c.cap, c.allowScaleDown, &error));
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.w << "x" << c.h << ": " << error;
    }
}

TEST(BitmapDecode, OverTheCapIsScaledDownToFit) {
    // The expected sizes are those of the smallest whole factor that fits, with sides rounded up.
    // For 10 x 10 and a cap of 16, factor 2 gives 5 x 5 = 25, still too many, and factor 3 gives 4
    // x 4 = 16. For the strip, factor 9 would leave 12 pixels, so it takes 10.
    const struct {
        int w, h;
        size_t cap;
        int expectW, expectH;
    } cases[] = {
        {64, 48, 1000, 32, 24}, // halved: 768 pixels
        {64, 48, 3072, 64, 48}, // exactly at the cap: unchanged
        {10, 10, 16, 4, 4},     // thirds, with one-pixel blocks at the edges
        {100, 1, 10, 10, 1},    // a thin strip
    };
    for (const auto& c : cases) {
        const auto decoded = Bitmap::decode(encodeWith(gradient(c.w, c.h), 'p'), c.cap);
        ASSERT_TRUE(decoded) << c.w << "x" << c.h;
        EXPECT_EQ(decoded->width(), c.expectW) << c.w << "x" << c.h << " cap " << c.cap;
        EXPECT_EQ(decoded->height(), c.expectH) << c.w << "x" << c.h << " cap " << c.cap;
        EXPECT_LE(size_t(decoded->width()) * decoded->height(), c.cap);
    }
}

TEST(BitmapDecode, ScalingDownAveragesBlocksWeightedByAlpha) {
    // 3 x 2 picture over a cap of 2 shrinks by 2: one full 2 x 2 block, one 1 x 2 edge block.
    Bitmap src(3, 2);
    src.setPixel(0, 0, 0xFF000000 | 0xFF); // opaque red
    src.setPixel(1, 0, 0x00000000);        // fully transparent: must not darken the red
    src.setPixel(0, 1, 0xFF0000FF);
    src.setPixel(1, 1, 0x0000FFFF);        // opaque blue
    src.setPixel(2, 0, 0x204060FF);
    src.setPixel(2, 1, 0x6080A0FF);
    const auto decoded = Bitmap::decode(encodeWith(src, 'p'), 2);
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->width(), 2);
    ASSERT_EQ(decoded->height(), 1);
    // Colour is averaged over the covered pixels alone: red 2 x 255 / 3 = 170 (AA) and blue 255 /
    // 3 = 85 (55). Alpha is averaged over all four: 3 x 255 / 4 = 191 (BF).
    EXPECT_EQ(decoded->pixel(0, 0), 0xAA0055BFu); // two reds and a blue, three quarters covered
    // The edge block averages the two pixels it really has: 20 and 60 give 40, 40 and 80 give 60,
    // 60 and A0 give 80. Counting absent pixels would lower the alpha.
    EXPECT_EQ(decoded->pixel(1, 0), 0x406080FFu);
}

// ---------------------------------------------------------------- filling

TEST(BitmapFill, RectanglesAreClippedToThePicture) {
    // The picture is 6 x 6. The rectangle from -2 with side 4 covers columns and rows -2 to 1, of
    // which 0 and 1 lie inside, hence 4 pixels. The one as wide as INT_MAX starts at column 1 and
    // fills columns 1 to 5. The last one ends before 0 on both axes.
    const struct {
        IntRect rect;
        int expectFilled;
    } cases[] = {
        {{1, 1, 2, 2}, 4},
        {{-2, -2, 4, 4}, 4},       // top-left corner hangs out
        {{3, 3, 10, 10}, 9},       // bottom-right hangs out
        {{-100, 0, 50, 6}, 0},     // wholly left of the picture
        {{2, 2, -1, 3}, 0},        // negative width
        {{1, 0, INT_MAX, 1}, 5},   // x + width would overflow an int
        {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, 0},
    };
    for (const auto& c : cases) {
        Bitmap b(6, 6, BLUE);
        b.fillRect(c.rect, RED);
        // Counting the red pixels also catches a fill that wraps into a neighbouring row, since
        // that would colour more than expected.
        int filled = 0;
        for (uint32_t p : pixels(b)) filled += p == RED;
        EXPECT_EQ(filled, c.expectFilled) << c.rect.x << "," << c.rect.y << " " << c.rect.width << "x"
                                          << c.rect.height;
    }
    Bitmap b(4, 4, BLUE);
    // The colour is translucent, so blending would leave something other than the exact value
    // given.
    b.fillRect({1, 1, 2, 2}, 0x11223344);
    EXPECT_EQ(b.pixel(1, 1), 0x11223344u); // replaces, no blending
    EXPECT_EQ(b.pixel(0, 0), BLUE);
    EXPECT_EQ(b.pixel(3, 2), BLUE);
}

// ---------------------------------------------------------------- drawing

TEST(BitmapAffine, InverseUndoesTheTransform) {
    const Affine m = Affine::rotation(0.7).then(Affine::scaling(2, 3)).then(Affine::translation(5, -4));
    const auto inv = m.inverted();
    ASSERT_TRUE(inv);
    // Applying the transform and then its inverse must give the identity. The 1 is taken off a and
    // d so that all six numbers are compared with zero under one tolerance.
    const Affine id = m.then(*inv);
    for (double v : {id.a - 1, id.b, id.c, id.d - 1, id.tx, id.ty}) EXPECT_NEAR(v, 0, 1e-12);
    // then() applies this first: scale then translate moves (1, 1) to (2 + 5, 3 - 4).
    const Affine st = Affine::scaling(2, 3).then(Affine::translation(5, -4));
    // Written out, x is a·x + c·y + tx = 2 + 0 + 5 and y is b·x + d·y + ty = 0 + 3 - 4. This pins
    // down which fields belong to which axis.
    EXPECT_EQ(st.a * 1 + st.c * 1 + st.tx, 7);
    EXPECT_EQ(st.b * 1 + st.d * 1 + st.ty, -1);
    EXPECT_FALSE(Affine::scaling(0, 1).inverted());
    // The determinant is 1 x 4 - 2 x 2 = 0 although no entry is zero. The extra parentheses keep
    // the commas inside the braces from splitting the macro's arguments.
    EXPECT_FALSE((Affine{1, 2, 2, 4, 0, 0}.inverted()));
    // The determinant is 1 here, so checking that alone would let the matrix through; the offset
    // has to be finite as well.
    EXPECT_FALSE((Affine{1, 0, 0, 1, NAN, 0}.inverted()));
}

TEST(BitmapDraw, TransformsPlacePixels) {
    // Source: 2 x 2 of four colours.
    Bitmap src(2, 2);
    src.setPixel(0, 0, RED);
    src.setPixel(1, 0, GREEN);
    src.setPixel(0, 1, BLUE);
    src.setPixel(1, 1, WHITE);
    constexpr uint32_t o = 0; // untouched (transparent) destination
    // Pixels are placed by their centres. In the quarter turn the red centre (0.5, 0.5) goes to
    // (-0.5, 0.5) and, moved by 2, to (1.5, 0.5), which is column 1 of row 0. Without that
    // translation the turned picture would lie left of the destination. The mirrored case needs
    // its offset of 4 for the same reason.
    const struct {
        const char* name;
        Affine m;
        // The cases with smoothing on that show pixels land centre on centre, so blending has
        // nothing to mix and exact colours can be expected.
        bool smooth;
        std::optional<IntRect> clip;
        std::vector<uint32_t> expected; // 4 x 4 destination, row-major
    } cases[] = {
        {"identity", {}, true, std::nullopt,
         {RED, GREEN, o, o, BLUE, WHITE, o, o, o, o, o, o, o, o, o, o}},
        {"translation", Affine::translation(2, 1), true, std::nullopt,
         {o, o, o, o, o, o, RED, GREEN, o, o, BLUE, WHITE, o, o, o, o}},
        {"scale 2, nearest", Affine::scaling(2, 2), false, std::nullopt,
         {RED, RED, GREEN, GREEN, RED, RED, GREEN, GREEN, BLUE, BLUE, WHITE, WHITE, BLUE, BLUE,
          WHITE, WHITE}},
        {"rotation by a quarter turn", Affine::rotation(M_PI / 2).then(Affine::translation(2, 0)), true,
         std::nullopt, {BLUE, RED, o, o, WHITE, GREEN, o, o, o, o, o, o, o, o, o, o}},
        {"mirror along x", Affine::scaling(-1, 1).then(Affine::translation(4, 2)), false, std::nullopt,
         {o, o, o, o, o, o, o, o, o, o, GREEN, RED, o, o, WHITE, BLUE}},
        {"clipped scale", Affine::scaling(2, 2), false, IntRect{1, 1, 2, 3},
         {o, o, o, o, o, RED, GREEN, o, o, BLUE, WHITE, o, o, BLUE, WHITE, o}},
        {"clip outside", {}, true, IntRect{3, 3, 5, 5}, std::vector<uint32_t>(16, o)},
        {"singular matrix draws nothing", Affine::scaling(0, 2), true, std::nullopt, std::vector<uint32_t>(16, o)},
        {"far away", Affine::translation(1e9, -1e9), true, std::nullopt, std::vector<uint32_t>(16, o)},
    };
    for (const auto& c : cases) {
        // Each case starts on a fresh transparent destination, so leftovers of an earlier case
        // cannot pass for drawn pixels.
        Bitmap dst(4, 4);
        dst.draw(src, c.m, c.clip, c.smooth);
        EXPECT_EQ(pixels(dst), c.expected) << c.name;
    }
}

TEST(BitmapDraw, SmoothingBlendsNeighboursWhereNearestDoesNot) {
    Bitmap src(2, 1);
    src.setPixel(0, 0, BLACK);
    src.setPixel(1, 0, WHITE);
    // Shifted by half a pixel: the second destination pixel centre falls between the two source pixels.
    Bitmap nearest(3, 1), smooth(3, 1);
    // The centre of destination pixel 1 is 1.5, which reads the source at 1.0. That is the border
    // between the two pixels and halfway between their centres at 0.5 and 1.5, so nearest takes
    // the second one and smoothing mixes (0 + 255) / 2, about 128.
    nearest.draw(src, Affine::translation(0.5, 0), std::nullopt, false);
    smooth.draw(src, Affine::translation(0.5, 0), std::nullopt, true);
    EXPECT_EQ(nearest.pixel(0, 0), BLACK);
    EXPECT_EQ(nearest.pixel(1, 0), WHITE);
    EXPECT_EQ(smooth.pixel(0, 0), BLACK); // clamped at the edge, not faded into transparency
    EXPECT_NEAR(channel(smooth.pixel(1, 0), 24), 128, 1);
    EXPECT_EQ(channel(smooth.pixel(1, 0), 0), 255);
    // The centre 2.5 reads the source at 2.0, just past its last column.
    EXPECT_EQ(smooth.pixel(2, 0), 0u); // beyond the source: untouched

    // Enlarged four times, smoothing gives a ramp of distinct greys.
    Bitmap ramp(8, 1);
    ramp.draw(src, Affine::scaling(4, 1), std::nullopt, true);
    // Destination centres read the source at (x + 0.5) / 4: pixel 3 at 0.875 and pixel 4 at 1.125,
    // on either side of the midpoint 1.0. A linear blend gives about 96 and 159 there. The check
    // itself asks just that brightness does not fall from left to right.
    for (int x = 1; x < 8; ++x) EXPECT_GE(channel(ramp.pixel(x, 0), 24), channel(ramp.pixel(x - 1, 0), 24));
    EXPECT_GT(channel(ramp.pixel(4, 0), 24), 0);
    EXPECT_LT(channel(ramp.pixel(3, 0), 24), 255);
}

TEST(BitmapDraw, SourceOverBlending) {
    // Colours are stored without alpha multiplied in. For half over half, alpha is 0.502 + 0.502 x
    // 0.498 = 0.752, or C0. Red is 0.502 / 0.752 of full, AA, and the blue below keeps the
    // remaining third, 55.
    const struct {
        uint32_t dst, src, expected;
    } cases[] = {
        {BLUE, 0xFF000080, 0x80007FFF},     // half red over opaque blue
        {BLUE, 0xFF000000, BLUE},          // transparent source changes nothing
        {0x00000000, 0xFF000080, 0xFF000080}, // over nothing keeps the colour and its alpha
        {0x0000FF80, 0xFF000080, 0xAA0055C0}, // half over half
    };
    for (const auto& c : cases) {
        // A single pixel drawn in place has the same result with and without smoothing, so both
        // ways of sampling share one set of expected values. One step of rounding is allowed.
        for (bool smooth : {false, true}) {
            Bitmap dst(1, 1, c.dst), src(1, 1, c.src);
            dst.draw(src, {}, std::nullopt, smooth);
            EXPECT_LE(maxChannelDiff(dst.pixel(0, 0), c.expected), 1)
                << std::hex << c.src << " over " << c.dst << " gave " << dst.pixel(0, 0) << (smooth ? " smooth" : "");
        }
    }
}

TEST(BitmapDraw, PowerOfTwoRedrawFillsTheWholeTarget) {
    // The figure's pictures are redrawn to power-of-two sides: every target
    // pixel must be covered and keep the source's colours at the corners.
    const Bitmap src = gradient(100, 75);
    Bitmap dst(128, 128);
    // The floating-point 128.0 matters: in whole numbers 128 / 100 would be 1 and part of the
    // target would stay uncovered.
    dst.draw(src, Affine::scaling(128.0 / 100, 128.0 / 75), std::nullopt, true);
    // The source is opaque, so any lower alpha means a pixel was missed or faded at the border.
    // ASSERT stops at the first such pixel instead of reporting thousands.
    for (uint32_t p : pixels(dst)) ASSERT_EQ(channel(p, 0), 255);
    EXPECT_LE(maxChannelDiff(dst.pixel(0, 0), src.pixel(0, 0)), 2);
    // The last centre, 127.5, reads the source at about 99.6 across and 74.7 down. Both lie beyond
    // the centre of the last source pixel, so sampling is held at that pixel and the corner colour
    // stays unmixed.
    EXPECT_LE(maxChannelDiff(dst.pixel(127, 127), src.pixel(99, 74)), 2);
}

// ---------------------------------------------------------------- encoding

TEST(BitmapPng, RoundTripThroughBytesAndFile) {
    const Bitmap src = gradient(19, 7, false);
    const auto back = Bitmap::decode(src.encodePng());
    ASSERT_TRUE(back);
    EXPECT_EQ(pixels(*back), pixels(src));

    // Creating a folder that already exists is no error, so the test can be run repeatedly on the
    // same output folder.
    std::filesystem::create_directories(QUADREL_TEST_OUTPUT);
    const std::string path = std::string(QUADREL_TEST_OUTPUT) + "/bitmap-roundtrip.png";
    ASSERT_TRUE(src.writePng(path));
    const auto fromFile = platform::TestFiles::readPicture(path);
    ASSERT_TRUE(fromFile);
    EXPECT_EQ(pixels(*fromFile), pixels(src));

    // The parent folder does not exist, so the file cannot be opened. The write reports false and
    // does not create the folder.
    EXPECT_FALSE(src.writePng(std::string(QUADREL_TEST_OUTPUT) + "/no-such-folder/x.png"));
    // A picture without pixels encodes to no bytes at all rather than to a file of size zero by
    // zero.
    EXPECT_TRUE(Bitmap().encodePng().empty());
}

TEST(BitmapDecode, DamagedPicturesNeverCrash) {
    // Flip, zero or cut bytes of small valid pictures at seeded random places:
    // each must decode to a sane picture or be refused, never crash (this is
    // worth most under the address sanitizer).
    uint64_t state = 12345;
    // A small generator with fixed arithmetic: unsigned overflow wraps by definition, so a given
    // seed gives the same damage on each platform and a failure can be repeated. The upper 31 bits
    // are used because the low bits of such a generator repeat quickly.
    auto next = [&state] {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return uint32_t(state >> 33);
    };
    for (char format : {'p', 'j'}) {
        const std::vector<uint8_t> good = encodeWith(gradient(24, 16, format == 'p'), format);
        for (int round = 0; round < 300; ++round) {
            std::vector<uint8_t> bytes = good;
            // Between 1 and 8 damages are applied on top of one another to the same copy.
            const int damage = 1 + int(next() % 8);
            for (int i = 0; i < damage; ++i) {
                const size_t at = next() % bytes.size();
                switch (next() % 3) {
                // The mask is between 1 and 255. With 0 the byte would stay as it was and the
                // damage would be none.
                case 0: bytes[at] ^= uint8_t(1 + next() % 255); break;
                case 1: bytes[at] = 0xFF; break;
                // Cuts the data at the chosen place but leaves at least one byte, because the next
                // damage takes a remainder by the size and would otherwise divide by zero.
                default: bytes.resize(std::max<size_t>(1, at)); break;
                }
            }
            std::string error;
            // Damage may change the size in the header without spoiling the rest, so a successful
            // decode is still held to the pixel cap. A refusal must come with a reason.
            const auto decoded = Bitmap::decode(bytes, 1u << 20, true, &error);
            if (decoded) {
                EXPECT_GT(decoded->width(), 0);
                EXPECT_LE(size_t(decoded->width()) * decoded->height(), 1u << 20);
            } else {
                EXPECT_FALSE(error.empty());
            }
        }
    }
}

// ---------------------------------------------------------------- decoding later

// Each way a picture's pixels can first be used, applied to a picture still to be decoded; the
// result as a picture of its own, which must equal the same use of the picture decoded at once.
struct FirstUse {
    const char* name;
    // Takes the picture as changeable, since some uses draw on it or move out of it.
    std::function<Bitmap(Bitmap&)> use;
};

TEST(BitmapDecodeLater, EveryFirstUseSeesThePixelsThatDecodingAtOnceGives) {
    const FirstUse uses[] = {
        {"a pixel read", [](Bitmap& b) {
             Bitmap out(b.width(), b.height());
             for (int y = 0; y < b.height(); ++y)
                 for (int x = 0; x < b.width(); ++x) out.setPixel(x, y, b.pixel(x, y));
             return out;
         }},
        {"the bytes", [](Bitmap& b) {
             Bitmap out(b.width(), b.height());
             std::memcpy(out.data(), b.data(), size_t(b.width()) * b.height() * 4);
             return out;
         }},
        {"a copy", [](Bitmap& b) { return Bitmap(b); }},
        {"a copy by assignment", [](Bitmap& b) {
             // The target starts with another size and colour, so the assignment has to replace
             // both.
             Bitmap out(1, 1, RED);
             out = b;
             return out;
         }},
        {"drawn into another", [](Bitmap& b) {
             Bitmap out(b.width(), b.height());
             // The target is fully transparent, and drawing over nothing keeps colour and alpha,
             // so this gives an exact copy even for translucent pictures.
             out.draw(b, Affine{}, std::nullopt, false);
             return out;
         }},
        {"drawn on", [](Bitmap& b) {
             // Drawing is a change to the picture, so the waiting pixels have to be decoded first;
             // otherwise the drawing would land on an empty surface or be lost.
             b.draw(Bitmap(1, 1, 0), Affine{});   // fully transparent: nothing changes
             return b;
         }},
        {"encoded", [](Bitmap& b) { return *Bitmap::decode(b.encodePng()); }},
        {"moved", [](Bitmap& b) {
             Bitmap out(std::move(b));
             return out;
         }},
        {"decodeNow", [](Bitmap& b) {
             b.decodeNow();
             return b;
         }},
    };
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } pictures[] = {
        {"translucent png", encodeWith(gradient(37, 23, false), 'p')},
        {"opaque png", encodeWith(gradient(8, 40), 'p')},
        {"jpeg", encodeWith(gradient(64, 48), 'j')},
    };
    for (const auto& picture : pictures) {
        const auto atOnce = Bitmap::decode(picture.bytes);
        ASSERT_TRUE(atOnce) << picture.name;
        for (const auto& use : uses) {
            SCOPED_TRACE(std::string(picture.name) + ", first use: " + use.name);
            std::string error;
            // Each use gets a newly deferred picture, because a use decodes it or moves it away
            // and a second one would no longer be the first.
            auto later = Bitmap::decodeLater(picture.bytes, {}, Bitmap::DEFAULT_MAX_PIXELS, &error);
            ASSERT_TRUE(later) << error;
            // The size comes from the header alone; the pixels wait.
            EXPECT_EQ(later->width(), atOnce->width());
            EXPECT_EQ(later->height(), atOnce->height());
            EXPECT_TRUE(later->deferred());
            // The same use is run on a copy of the reference. Uses may alter or empty their
            // picture, and atOnce has to stay intact for the uses that follow.
            Bitmap decoded = *atOnce;
            EXPECT_EQ(pixels(use.use(*later)), pixels(use.use(decoded)));
            // A moved picture has handed its content on and is left empty, so there is nothing to
            // check in it. Building a string makes this compare the text and not two pointers.
            if (std::string(use.name) != "moved") {
                EXPECT_FALSE(later->deferred());
                EXPECT_EQ(pixels(*later), pixels(*atOnce)) << "the picture itself holds the decoded pixels";
            }
        }
    }
}

TEST(BitmapDecodeLater, RefusesWhatDecodingRefusesFromTheHeader) {
    const std::vector<uint8_t> png = encodeWith(gradient(16, 16), 'p');
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"text", {'n', 'o', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'}},
        {"png signature only", std::vector<uint8_t>(png.begin(), png.begin() + 8)},
        {"a side beyond the limit", pngHeaderOnly(Bitmap::MAX_SIDE + 1, 4)},
        {"more pixels than can be decoded", pngHeaderOnly(10000, 10000)},
        {"bmp", encodeWith(gradient(4, 4), 'b')},
    };
    for (const auto& c : cases) {
        // Both ways of decoding must give the same words, so a caller sees one reason however the
        // picture was requested.
        std::string atOnce, later;
        EXPECT_FALSE(Bitmap::decode(c.bytes, Bitmap::DEFAULT_MAX_PIXELS, true, &atOnce)) << c.name;
        bool failed = false;
        // The callback belongs to failures found later, when pixels are first needed. Here no
        // picture comes back, so nothing could ever reach that point and the flag must stay false.
        EXPECT_FALSE(Bitmap::decodeLater(c.bytes, [&](const std::string&) { failed = true; },
                                         Bitmap::DEFAULT_MAX_PIXELS, &later))
            << c.name;
        EXPECT_EQ(later, atOnce) << c.name;
        EXPECT_FALSE(failed) << c.name << ": a refused header is told through error only";
    }
}

TEST(BitmapDecodeLater, DamageFoundWhenDecodingLeavesItTransparentAndToldOnce) {
    const std::vector<uint8_t> png = encodeWith(gradient(160, 120), 'p');
    std::vector<uint8_t> truncated(png.begin(), png.begin() + png.size() / 2);
    std::vector<uint8_t> garbled = png;
    for (size_t i = 40; i < garbled.size() - 12; ++i) garbled[i] ^= 0x5A;
    std::vector<uint8_t> jpegCut = encodeWith(gradient(160, 120), 'j');
    // Dropping the last third leaves the header at the front readable, so the picture is accepted
    // and the damage shows up only when the pixel data is decoded.
    jpegCut.resize(jpegCut.size() * 2 / 3);
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {{"truncated png", truncated}, {"garbled png data", garbled}, {"cut jpeg", jpegCut}};
    for (const auto& c : cases) {
        std::string atOnce;
        // Makes sure the damage really is fatal and keeps the message, which the callback must
        // repeat word for word.
        ASSERT_FALSE(Bitmap::decode(c.bytes, Bitmap::DEFAULT_MAX_PIXELS, true, &atOnce)) << c.name;
        std::vector<std::string> told;
        const auto later = Bitmap::decodeLater(c.bytes, [&](const std::string& why) { told.push_back(why); });
        ASSERT_TRUE(later) << c.name << ": the header is sound";
        EXPECT_EQ(later->width(), 160) << c.name;
        EXPECT_EQ(later->height(), 120) << c.name;
        EXPECT_TRUE(told.empty()) << c.name << ": nothing is decoded before the first use";
        // This read triggers the decoding. The failure goes to the callback while the reader
        // simply gets a transparent pixel. The full comparison after it reads everything again and
        // must not add a second message.
        EXPECT_EQ(later->pixel(3, 3), 0u) << c.name;
        EXPECT_EQ(pixels(*later), std::vector<uint32_t>(160 * 120, 0u)) << c.name;
        ASSERT_EQ(told.size(), 1u) << c.name;
        EXPECT_EQ(told[0], atOnce) << c.name;
        // A failed decoding is finished too: the picture no longer counts as waiting, so later
        // reads do not try again.
        EXPECT_FALSE(later->deferred()) << c.name;
        // Damaged once, damaged again: the picture keeps its transparent pixels rather than decoding anew.
        later->releasePixels();
        EXPECT_TRUE(later->holdsPixels()) << c.name;
        EXPECT_EQ(pixels(*later), std::vector<uint32_t>(160 * 120, 0u)) << c.name;
        EXPECT_EQ(told.size(), 1u) << c.name << ": told once";
    }
}

TEST(BitmapDecodeLater, APictureDecodedLaterLetsItsPixelsGoAndDecodesThemAgainTheSame) {
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        // The third case has 40 x 30 = 1200 pixels against a cap of 300 and is halved to 20 x 15 =
        // 300, so restoring it has to repeat the scaling as well as the decoding.
        size_t maxPixels;
    } cases[] = {
        {"png", encodeWith(gradient(37, 23, false), 'p'), Bitmap::DEFAULT_MAX_PIXELS},
        {"jpeg", encodeWith(gradient(64, 48), 'j'), Bitmap::DEFAULT_MAX_PIXELS},
        {"png over the cap", encodeWith(gradient(40, 30, false), 'p'), 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto atOnce = Bitmap::decode(c.bytes, c.maxPixels);
        ASSERT_TRUE(atOnce);
        int failures = 0;
        const auto later = Bitmap::decodeLater(c.bytes, [&](const std::string&) { ++failures; }, c.maxPixels);
        ASSERT_TRUE(later);
        EXPECT_TRUE(later->hasSource());
        // This first full read comes before the counter is noted, so the difference measured later
        // stands for the restoring alone.
        EXPECT_EQ(pixels(*later), pixels(*atOnce));
        const uint64_t restoredBefore = Bitmap::RestoredCount();
        later->releasePixels();
        EXPECT_FALSE(later->holdsPixels());
        // Waiting for a first decode and having let pixels go are separate states, though neither
        // holds pixels. deferred() answers just for the first.
        EXPECT_FALSE(later->deferred()) << "let go is not still to be decoded";
        EXPECT_EQ(later->width(), atOnce->width());
        EXPECT_EQ(later->height(), atOnce->height());
        EXPECT_EQ(pixels(*later), pixels(*atOnce)) << "decoded again from the same bytes";
        EXPECT_EQ(Bitmap::RestoredCount(), restoredBefore + 1);
        EXPECT_EQ(failures, 0);
    }
}

TEST(BitmapDecodeLater, APictureOverTheCapIsScaledDownAtOnce) {
    const std::vector<uint8_t> png = encodeWith(gradient(40, 30, false), 'p');
    const auto later = Bitmap::decodeLater(png, {}, 300);
    const auto atOnce = Bitmap::decode(png, 300);
    ASSERT_TRUE(later);
    ASSERT_TRUE(atOnce);
    // Scaling needs the pixels, so a picture over the cap is decoded right away although decoding
    // later was requested. Its size after halving, 20 x 15, meets the cap exactly.
    EXPECT_FALSE(later->deferred());
    EXPECT_EQ(later->width(), atOnce->width());
    EXPECT_EQ(later->height(), atOnce->height());
    EXPECT_LE(later->width() * later->height(), 300);
    EXPECT_EQ(pixels(*later), pixels(*atOnce));
}

TEST(BitmapDecodeLater, ThreadsReadingTogetherAllSeeTheDecodedPicture) {
    const std::vector<uint8_t> png = encodeWith(gradient(96, 64, false), 'p');
    const auto atOnce = Bitmap::decode(png);
    ASSERT_TRUE(atOnce);
    // Whether the threads really meet in the decoding depends on timing, so the race is tried many
    // times, each on a picture not yet decoded.
    for (int round = 0; round < 20; ++round) {
        int failures = 0;
        const auto later = Bitmap::decodeLater(png, [&](const std::string&) { ++failures; });
        ASSERT_TRUE(later);
        // All four result slots exist before the first thread starts. The threads keep references
        // to them, which growing the vector would break.
        std::vector<std::vector<uint8_t>> seen(4);
        std::vector<std::thread> readers;
        for (auto& out : seen)
            readers.emplace_back([&later, &out] {
                const uint8_t* p = later->data();
                out.assign(p, p + size_t(later->width()) * later->height() * 4);
            });
        // The results and the failure count may be read only after every thread has finished.
        for (auto& t : readers) t.join();
        const std::vector<uint8_t> expected(atOnce->data(), atOnce->data() + size_t(96) * 64 * 4);
        for (const auto& out : seen) EXPECT_EQ(out, expected) << "round " << round;
        EXPECT_EQ(failures, 0);
    }
}

// ---------------------------------------------------------------- pixel memory

TEST(BitmapMemory, NewPicturesAreTransparentEvenInMemoryThatHeldAnother) {
    // A picture's memory may be memory that an earlier picture of any colour used: a new picture
    // without a colour must still start fully transparent, small or large.
    for (int side : {1, 7, 64, 300, 2048}) {
        for (int round = 0; round < 3; ++round) {
            { const Bitmap used(side, side, WHITE); ASSERT_EQ(used.pixel(side - 1, side - 1), WHITE); }
            // The white picture in the block above is destroyed by now, so its memory is free to
            // be handed out again for this one.
            const Bitmap fresh(side, side);
            const uint8_t* p = fresh.data();
            const size_t bytes = size_t(side) * side * 4;
            // Each byte has to be zero, not just alpha, because leftover colour under a zero alpha
            // would still show in a raw comparison. The cast matches the signed type that count
            // returns.
            EXPECT_EQ(std::count(p, p + bytes, uint8_t(0)), std::ptrdiff_t(bytes)) << side << " x " << side;
        }
    }
}

TEST(BitmapMemory, AMovedFromPictureIsEmptyAndAssignable) {
    Bitmap a(5, 4, BLUE);
    Bitmap b(std::move(a));
    // Reading a after the move is intended: a moved-from picture must be empty, and reading a
    // pixel of it gives 0 instead of touching memory it no longer has.
    EXPECT_TRUE(a.empty());
    EXPECT_EQ(a.pixel(0, 0), 0u);
    EXPECT_EQ(b.pixel(4, 3), BLUE);
    Bitmap c;
    c = std::move(b);
    EXPECT_TRUE(b.empty());
    EXPECT_EQ(c.pixel(2, 2), BLUE);
    // A picture emptied by a move must accept a new value like any other.
    b = c;
    EXPECT_EQ(b.pixel(1, 1), BLUE);
    c.setPixel(1, 1, RED);
    EXPECT_EQ(b.pixel(1, 1), BLUE) << "a copy holds pixels of its own";
}
// ---------------------------------------------------------------- pixels let go and made again

namespace {

// A picture that can make its pixels again: the gradient, made anew by its source.
Bitmap remakable(int w, int h, int* made = nullptr) {
    // The source returns the same gradient at each call, so restored pixels can be compared with
    // the first ones. The optional counter rises on each call and is held by pointer, so it must
    // outlive the picture and its copies.
    Bitmap b = gradient(w, h, false);
    b.setSource([w, h, made] {
        if (made) ++*made;
        return std::optional<Bitmap>(gradient(w, h, false));
    });
    return b;
}

struct ReaderCase {
    const char* name;
    // Takes the picture as const, so reading cannot count as a change that would make the picture
    // forget its source.
    std::function<std::vector<uint32_t>(const Bitmap&)> read; // what the reader sees of the picture
};

const ReaderCase READERS[] = {
    {"pixel", [](const Bitmap& b) { return pixels(b); }},
    {"data", [](const Bitmap& b) {
         std::vector<uint32_t> out;
         const uint8_t* p = b.data();
         for (int i = 0; i < b.width() * b.height(); ++i, p += 4)
             out.push_back(uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]);
         return out;
     }},
    {"drawn into another", [](const Bitmap& b) {
         Bitmap out(b.width(), b.height(), 0);
         out.draw(b, Affine{}, std::nullopt, false);
         return pixels(out);
     }},
    {"encoded", [](const Bitmap& b) { return pixels(*Bitmap::decode(b.encodePng())); }},
};

class BitmapLetGo : public testing::TestWithParam<ReaderCase> {};

} // namespace

TEST_P(BitmapLetGo, ReadersSeeTheSamePixelsMadeAgainOnce) {
    int made = 0;
    const Bitmap picture = remakable(7, 5, &made);
    Bitmap unchanged = gradient(7, 5, false);
    // The expected values come from an ordinary picture through the same reader, so the comparison
    // covers only the letting go.
    const std::vector<uint32_t> expected = GetParam().read(unchanged);
    const uint64_t restoredBefore = Bitmap::RestoredCount();

    // Works on a const picture: letting go changes where the pixels are, not what the picture
    // shows.
    picture.releasePixels();
    EXPECT_FALSE(picture.holdsPixels());
    EXPECT_EQ(picture.width(), 7);
    EXPECT_EQ(picture.height(), 5);
    EXPECT_FALSE(picture.empty()) << "a picture whose pixels are let go keeps its size";
    EXPECT_EQ(made, 0) << "nothing is made before it is read";

    // The first read has to restore the pixels and the second has to find them in place. Both must
    // agree, while the source is called once for the two.
    EXPECT_EQ(GetParam().read(picture), expected);
    EXPECT_EQ(GetParam().read(picture), expected);
    EXPECT_EQ(made, 1) << "made again once, then held";
    EXPECT_TRUE(picture.holdsPixels());
    EXPECT_EQ(Bitmap::RestoredCount(), restoredBefore + 1);
}

INSTANTIATE_TEST_SUITE_P(Readers, BitmapLetGo, testing::ValuesIn(READERS), platform::TestNames());

TEST(BitmapLetGoWrites, ChangingThePixelsForgetsTheSourceAndKeepsTheChange) {
    const std::vector<std::pair<const char*, std::function<void(Bitmap&)>>> writers = {
        {"setPixel", [](Bitmap& b) { b.setPixel(1, 1, RED); }},
        {"fillRect", [](Bitmap& b) { b.fillRect({1, 1, 1, 1}, RED); }},
        {"draw", [](Bitmap& b) { b.draw(Bitmap(1, 1, RED), Affine::translation(1, 1), std::nullopt, false); }},
        {"writable data", [](Bitmap& b) {
             // Skips to column 1 of row 1 in a picture 7 wide: (1 x 7 + 1) x 4 = 32 bytes in. This
             // is the same pixel the other writers change.
             uint8_t* p = b.data() + (1 * 7 + 1) * 4;
             p[0] = 255, p[1] = 0, p[2] = 0, p[3] = 255;
         }},
    };
    for (const auto& [name, write] : writers) {
        int made = 0;
        Bitmap picture = remakable(7, 5, &made);
        picture.releasePixels();
        write(picture);
        // A write touches one pixel out of 35, so the others must be there first, or they would be
        // lost.
        EXPECT_EQ(made, 1) << name << ": a write onto let-go pixels makes them first";
        // The source would give the picture as it was before the write. Keeping it would let the
        // next release and read silently undo the change.
        EXPECT_FALSE(picture.hasSource()) << name;
        picture.releasePixels();
        EXPECT_TRUE(picture.holdsPixels()) << name << ": changed pixels cannot be made again, so they stay";
        EXPECT_EQ(picture.pixel(1, 1), RED) << name;
        // In the translucent gradient this corner is 0x00000040, not 0, so a rest left transparent
        // instead of restored would be noticed.
        EXPECT_EQ(picture.pixel(0, 0), gradient(7, 5, false).pixel(0, 0)) << name << ": the rest made again";
    }
}

TEST(BitmapLetGoSources, ACopyOfALetGoPictureMakesItsOwnPixels) {
    int made = 0;
    const Bitmap picture = remakable(7, 5, &made);
    picture.releasePixels();
    // Copying does not make the pixels. The copy takes over the size and the source, and the
    // counter reaches 1 only through reading it on the next line.
    const Bitmap copy = picture;
    EXPECT_EQ(pixels(copy), pixels(gradient(7, 5, false)));
    EXPECT_EQ(made, 1);
    EXPECT_FALSE(picture.holdsPixels()) << "the original stays let go";
    copy.releasePixels();
    EXPECT_FALSE(copy.holdsPixels()) << "the copy keeps the source";
}

TEST(BitmapLetGoSources, WithoutASourceNothingIsLetGo) {
    const Bitmap plain = gradient(4, 4);
    // Without a source the pixels could not be brought back, so the request is ignored instead of
    // losing them.
    plain.releasePixels();
    EXPECT_TRUE(plain.holdsPixels());
    EXPECT_EQ(pixels(plain), pixels(gradient(4, 4)));
}

TEST(BitmapLetGoSources, ASourceThatFailsGivesTransparentPixelsAndAnErrorLine) {
    // Nothing, or pixels of another size: neither may stand for the picture.
    const std::vector<std::pair<const char*, Bitmap::Source>> failing = {
        {"nothing", [] { return std::optional<Bitmap>(); }},
        {"another size", [] { return std::optional<Bitmap>(Bitmap(3, 3, RED)); }},
    };
    for (const auto& [name, source] : failing) {
        Bitmap picture = gradient(5, 4);
        picture.setSource(source);
        picture.releasePixels();
        // The message is written while the pixels are read, so capturing starts just before the
        // read. It ends before the checks, so that their own output is not swallowed.
        testing::internal::CaptureStderr();
        const std::vector<uint32_t> seen = pixels(picture);
        const std::string log = testing::internal::GetCapturedStderr();
        // The picture keeps its size of 5 x 4 and shows 20 transparent pixels. Nothing of the red
        // 3 x 3 picture may show through, not even partly.
        EXPECT_EQ(seen, std::vector<uint32_t>(20, 0u)) << name;
        EXPECT_NE(log.find("could not be made again"), std::string::npos) << name << ": " << log;
    }
}

TEST(BitmapLetGoSources, ADeferredPictureIsMadeWhenFirstRead) {
    int made = 0;
    // The size is given up front, so it can be asked for without calling the source.
    const Bitmap picture = Bitmap::Deferred(6, 3, [&made] {
        ++made;
        return std::optional<Bitmap>(gradient(6, 3));
    });
    EXPECT_EQ(picture.width(), 6);
    EXPECT_EQ(picture.height(), 3);
    EXPECT_FALSE(picture.holdsPixels());
    const uint64_t restoredBefore = Bitmap::RestoredCount();
    EXPECT_EQ(pixels(picture), pixels(gradient(6, 3)));
    EXPECT_EQ(made, 1);
    // The counter is for pixels that were held once, let go and then needed again.
    EXPECT_EQ(Bitmap::RestoredCount(), restoredBefore) << "a first decode is no picture made again";
    EXPECT_TRUE(Bitmap::Deferred(0, 3, [] { return std::optional<Bitmap>(); }).empty());
}

TEST(BitmapLetGoSources, ThreadsReadingALetGoPictureTogetherAllSeeItMadeAgainOnce) {
    for (int round = 0; round < 20; ++round) {
        int made = 0;
        const Bitmap picture = remakable(96, 64, &made);
        // The pixels are let go before the threads start, so all of them may find the picture
        // without any.
        picture.releasePixels();
        std::vector<std::vector<uint8_t>> seen(4);
        std::vector<std::thread> readers;
        for (auto& out : seen)
            readers.emplace_back([&picture, &out] {
                const uint8_t* p = picture.data();
                out.assign(p, p + size_t(picture.width()) * picture.height() * 4);
            });
        for (auto& t : readers) t.join();
        const Bitmap expected = gradient(96, 64, false);
        const std::vector<uint8_t> bytes(expected.data(), expected.data() + size_t(96) * 64 * 4);
        for (const auto& out : seen) EXPECT_EQ(out, bytes) << "round " << round;
        // One thread has to make the pixels while the others wait for them. The plain counter is
        // read here only after all threads are joined.
        EXPECT_EQ(made, 1) << "round " << round;
    }
}

TEST(BitmapLetGoSources, ASourceThatFailedIsNotAskedAgain) {
    int asked = 0;
    Bitmap picture = gradient(5, 4);
    picture.setSource([&asked] {
        ++asked;
        return std::optional<Bitmap>();
    });
    picture.releasePixels();
    // Capturing spans both reads, so a second message caused by the later one would be counted as
    // well.
    testing::internal::CaptureStderr();
    EXPECT_EQ(pixels(picture), std::vector<uint32_t>(20, 0u));
    // After the failure this has no effect: the source has been dropped, and the transparent
    // pixels are now the picture's only content.
    picture.releasePixels();
    EXPECT_TRUE(picture.holdsPixels()) << "pixels nothing can make again are kept";
    EXPECT_EQ(pixels(picture), std::vector<uint32_t>(20, 0u));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(picture.hasSource());
    size_t lines = 0;
    // Counts the places where the text occurs, starting one character further on each time so that
    // the same place is not found twice.
    for (size_t at = log.find("could not be made"); at != std::string::npos; at = log.find("could not be made", at + 1))
        ++lines;
    EXPECT_EQ(lines, 1u) << log;
}

TEST(BitmapMemory, PixelsMadeAgainOrLostAreExactEvenInMemoryThatHeldAnother) {
    // Let go and made again (or failing to be), small pictures and ones over the size kept in mappings of
    // their own: memory that a white picture held just before never shows through.
    for (int side : {1, 7, 300, 2048}) {
        for (const bool fails : {false, true}) {
            SCOPED_TRACE(std::to_string(side) + (fails ? ", the source fails" : ", made again"));
            // When the source fails the whole picture must come out transparent; otherwise it must
            // equal the gradient.
            const Bitmap expected = fails ? Bitmap(side, side) : gradient(side, side, false);
            Bitmap picture = gradient(side, side, false);
            picture.setSource([side, fails] {
                return fails ? std::nullopt : std::optional<Bitmap>(gradient(side, side, false));
            });
            for (int round = 0; round < 2; ++round) {
                picture.releasePixels();
                { const Bitmap used(side, side, WHITE); ASSERT_EQ(used.pixel(0, 0), WHITE); }
                testing::internal::CaptureStderr();
                // The const access matters: the writable one counts as a change and would make the
                // picture forget its source, and the next round could then not let the pixels go.
                const uint8_t* p = std::as_const(picture).data();
                // Takes back and drops the error line that the failing cases write, which is not
                // what is tested here.
                testing::internal::GetCapturedStderr();
                const size_t bytes = size_t(side) * side * 4;
                EXPECT_EQ(std::memcmp(p, expected.data(), bytes), 0) << "round " << round;
                // A failed source is dropped for good, so a new failing one is set; without it the
                // second round would keep its pixels and restore nothing.
                if (fails) picture.setSource([] { return std::optional<Bitmap>(); });   // forgotten once failed
            }
        }
    }
}
