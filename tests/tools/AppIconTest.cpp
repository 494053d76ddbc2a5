// The desktop icon: the committed icons are what the painter makes, and even
// the smallest size shows the emblem's four pads in their own colours.
#include "app-icon/AppIcon.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using quadrel::tools::AppIcon;

TEST(AppIcon, CommittedIconsAreWhatThePainterMakes) {
    for (const int size : AppIcon::Sizes()) {
        const std::filesystem::path path =
            std::filesystem::path(QUADREL_SOURCE_DIR) / "packaging/icons" / AppIcon::relativePath(size);
        std::ifstream in(path, std::ios::binary);
        const std::vector<uint8_t> committed{std::istreambuf_iterator<char>(in), {}};
        EXPECT_EQ(committed, AppIcon::paint(size).encodePng())
            << path << " differs; run build/app-icon packaging/icons";
    }
}

TEST(AppIcon, EverySizeShowsFourPadsOfTheirOwnColoursOnAnOpaqueTile) {
    for (const int size : AppIcon::Sizes()) {
        SCOPED_TRACE(size);
        const platform::Bitmap icon = AppIcon::paint(size);
        ASSERT_EQ(icon.width(), size);
        ASSERT_EQ(icon.height(), size);
        // The corner outside the rounded tile is clear; the pads' centres are opaque.
        EXPECT_EQ(icon.pixel(0, 0) & 0xFF, 0u);
        const double q = size * 0.31, h = size * 0.5;
        struct Quadrant { double x, y; int strongest; } quadrants[] = {
            {h - q * 0.7, h - q * 0.75, 0},  // red, top left
            {h + q * 0.7, h - q * 0.75, 2},  // blue, top right
            {h - q * 0.7, h + q * 0.6, 1},   // green, bottom left
        };
        for (const Quadrant& quadrant : quadrants) {
            const uint32_t p = icon.pixel(int(quadrant.x), int(quadrant.y));
            const int rgb[3] = {int(p >> 24), int(p >> 16 & 0xFF), int(p >> 8 & 0xFF)};
            EXPECT_EQ(p & 0xFF, 0xFFu);
            for (int c = 0; c < 3; ++c) {
                if (c == quadrant.strongest) continue;
                EXPECT_GT(rgb[quadrant.strongest], rgb[c] + 40) << "channel " << c;
            }
        }
        // Gold, bottom right: red and green well above blue.
        const uint32_t gold = icon.pixel(int(h + q * 0.7), int(h + q * 0.6));
        EXPECT_GT(int(gold >> 16 & 0xFF), int(gold >> 8 & 0xFF) + 40);
        EXPECT_GT(int(gold >> 24), int(gold >> 8 & 0xFF) + 40);
    }
}

} // namespace
