/*
 * Renders small icons from a cut cube and from flat bitmaps, then reads single pixels back to
 * check opacity, colour, extent and layout. Pixels are packed with red in the top byte and alpha
 * in the lowest, so the tests shift and mask them directly. No stored picture is compared, which
 * leaves room for small changes in shading and edges.
 */
#include "icons/IconRenderer.h"
#include "support/CutMesh.h"

#include <gtest/gtest.h>

#include <string>

using namespace quadrel;

namespace {

MeshData cubeRecord() { return cutMesh(Shape::box({0.8, 0.8, 0.8}), {2, 2, 2}, 4); }

uint8_t alpha(uint32_t rgba) { return rgba & 0xFF; }

} // namespace

TEST(IconRenderer, DrawsTheSolidOpaqueOnATransparentGround) {
    const platform::Bitmap texture(4, 4, 0x3080E0FF);
    IconRenderer::View view;
    view.size = 64;
    const platform::Bitmap icon = IconRenderer::render(cubeRecord(), texture, view);
    ASSERT_EQ(icon.width(), 64);
    ASSERT_EQ(icon.height(), 64);
    EXPECT_EQ(alpha(icon.pixel(32, 32)), 255);
    EXPECT_EQ(alpha(icon.pixel(0, 0)), 0);
    EXPECT_EQ(alpha(icon.pixel(63, 63)), 0);
    // The texture's blue shows, lit: blue above red.
    const uint32_t c = icon.pixel(32, 40);
    EXPECT_GT((c >> 8) & 0xFF, (c >> 24) & 0xFF);
    // The object fills the icon's middle nine tenths along its longer extent.
    int left = 64, right = -1;
    for (int x = 0; x < 64; ++x)
        for (int y = 0; y < 64; ++y)
            if (alpha(icon.pixel(x, y)) > 128) left = std::min(left, x), right = std::max(right, x);
    // A twentieth of 64 pixels, about 3, stays free on each side, so these bounds leave about two
    // pixels of slack. A blank icon fails too, as left stays 64 and right -1.
    EXPECT_LE(left, 5);
    EXPECT_GE(right, 58);
}

TEST(IconRenderer, SameRecordGivesTheSamePixels) {
    const platform::Bitmap texture(8, 8, 0xC04020FF);
    IconRenderer::View view;
    view.size = 48;
    const MeshData m = cubeRecord();
    EXPECT_EQ(IconRenderer::render(m, texture, view).encodePng(), IconRenderer::render(m, texture, view).encodePng());
}

TEST(IconRenderer, PictureIconKeepsTheAspectAndSheetPlacesEveryIcon) {
    const platform::Bitmap wide(200, 100, 0x20C040FF);
    const platform::Bitmap icon = IconRenderer::picture(wide, 100);
    EXPECT_EQ(alpha(icon.pixel(50, 50)), 255);
    EXPECT_EQ(alpha(icon.pixel(50, 10)), 0) << "a 2:1 picture leaves bands above and below";
    EXPECT_EQ(alpha(icon.pixel(1, 50)), 0) << "rounded corners and margin";

    // Three icons in two columns of 50 pixels need two rows, hence 100 by 100; (75, 75) is the
    // middle of the unused fourth place.
    const platform::Bitmap sheet = IconRenderer::sheet({icon, icon, icon}, 2, 50);
    EXPECT_EQ(sheet.width(), 100);
    EXPECT_EQ(sheet.height(), 100);
    EXPECT_EQ(sheet.pixel(75, 75) & 0xFF, 0xFFu) << "the sheet is opaque";
    EXPECT_GT((sheet.pixel(25, 75) >> 16) & 0xFF, 0x80u) << "the third icon is in the second row";
}
