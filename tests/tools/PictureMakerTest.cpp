/*
 * Checks the picture painter, the picture files kept under content and the texture shared by the
 * solid paints. Painted pictures must come out the same twice and be rich in colour, the files
 * must decode at the sizes the picture list gives, and each paint tried must show its own hue at
 * its texture coordinates.
 */
#include "cutter/PaintAtlas.h"
#include "pictures/PictureMaker.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace quadrel;
using platform::TestFiles;

namespace {

// n & (n - 1) clears the lowest set bit, so 64 gives 0 and 96 gives 64. The n > 0 test keeps out
// 0, which would pass otherwise.
bool powerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

} // namespace

TEST(PictureMaker, PicturesAreDeterministicAndColourful) {
    for (const auto& p : PictureMaker::pictures()) {
        SCOPED_TRACE(p.name);
        EXPECT_TRUE(powerOfTwo(p.width) && powerOfTwo(p.height));
        const platform::Bitmap a = PictureMaker::paint(p.name, 100, 50);
        ASSERT_EQ(a.width(), 100);
        EXPECT_EQ(a.encodePng(), PictureMaker::paint(p.name, 100, 50).encodePng());
        // Rich in colour: many distinct colours even at this size.
        std::set<uint32_t> colours;
        // Pixels are 0xRRGGBBAA, so the shift drops alpha and the low half of blue: 0x336699FF
        // counts as 0x33669.
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) colours.insert(a.pixel(x, y) >> 12);
        EXPECT_GT(colours.size(), 100u);
    }
    EXPECT_TRUE(PictureMaker::paint("no such picture", 8, 8).empty());
}

TEST(PictureMaker, CommittedPicturesDecodeAtTheirSizes) {
    const std::string dir = TestFiles::source("content/");
    for (const auto& p : PictureMaker::pictures()) {
        const auto picture = TestFiles::readPicture(dir + "pictures/" + p.name + ".png");
        ASSERT_TRUE(picture) << p.name;
        EXPECT_EQ(picture->width(), p.width);
        EXPECT_EQ(picture->height(), p.height);
    }
    const auto texture = TestFiles::readPicture(dir + "solids/solid.jpg");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 1024);
    EXPECT_EQ(texture->height(), 1024);
}

TEST(PictureMaker, EachPaintHasItsOwnTileOfTheTexture) {
    const int size = 256;
    const platform::Bitmap t = PictureMaker::solidTexture(size);
    auto colourAt = [&](int paint) {
        const glm::dvec2 uv = PaintAtlas::uv(paint, {0.5, 0.5});
        // Row 0 of the bitmap is at the top, hence the flip: v = 0.75 lands on row 64 of 256.
        return t.pixel(int(uv.x * size), int((1 - uv.y) * size)); // v counts from the bottom
    };
    auto channel = [](uint32_t c, int shift) { return int((c >> shift) & 0xFF); };
    const uint32_t red = colourAt(PaintAtlas::RED), blue = colourAt(PaintAtlas::BLUE), green = colourAt(PaintAtlas::GREEN);
    EXPECT_GT(channel(red, 24), channel(red, 8) + 80);
    EXPECT_GT(channel(blue, 8), channel(blue, 24) + 80);
    EXPECT_GT(channel(green, 16), channel(green, 24) + 50);
    EXPECT_GT(channel(colourAt(PaintAtlas::WHITE), 16), 200);
    EXPECT_LT(channel(colourAt(PaintAtlas::DARK), 16), 80);
}
