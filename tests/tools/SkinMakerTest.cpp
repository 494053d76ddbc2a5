// The skin generator: it draws every picture that GFX names, and the
// committed pictures are what it draws today.
#include "hud/GFX.h"
#include "skin/SkinMaker.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <string>

using quadrel::GFX;
using quadrel::skin::SkinMaker;

namespace {

std::vector<uint8_t> committed(const GFX::Picture& p) {
    const std::string_view path = p.path;
    return platform::TestFiles::readBytes(platform::TestFiles::source("assets/" + std::string(path.substr(5))));
}

} // namespace

TEST(SkinMaker, DrawsEveryPictureGfxNames) {
    for (const GFX::Picture& p : GFX::Pictures()) {
        SCOPED_TRACE(std::string(p.name));
        // An eighth of the size is enough to see that a painter draws it.
        const platform::Bitmap b = SkinMaker::paint(p, 8);
        ASSERT_FALSE(b.empty()) << "no painter draws it";
        EXPECT_EQ(b.width(), std::max(1, p.width / 8));
        EXPECT_EQ(b.height(), std::max(1, p.height / 8));
        int drawn = 0;
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x) drawn += (b.pixel(x, y) & 0xFF) > 0;
        EXPECT_GT(drawn, b.width() * b.height() / 20) << "the picture is nearly empty";
    }
}

TEST(SkinMaker, CommittedPicturesAreWhatItDraws) {
    // A quick sample of every painter; `build/skin --check assets/skin` compares them all.
    for (const char* name : {"button-pressed", "star-gold", "skull-sheet", "bar-end", "score-gradient", "fourstars5",
                             "line-gstars", "icon-reset-view", "icon-left-hand", "border", "menu-options-pressed",
                             "icon-trailer", "no-internet", "trailer1"}) {
        SCOPED_TRACE(name);
        const auto it = std::find_if(GFX::Pictures().begin(), GFX::Pictures().end(),
                                     [&](const GFX::Picture& p) { return p.name == name; });
        ASSERT_NE(it, GFX::Pictures().end());
        const std::vector<uint8_t> bytes = SkinMaker::encode(*it, SkinMaker::paint(*it));
        ASSERT_FALSE(bytes.empty());
        EXPECT_TRUE(bytes == committed(*it)) << "differs from what tools/skin draws: run build/skin assets/skin";
    }
}

TEST(SkinMaker, BackdropsAreJpegAndTheRestPng) {
    const platform::Bitmap pixels(8, 8, 0x336699FF);
    for (const GFX::Picture& p : GFX::Pictures()) {
        const std::vector<uint8_t> bytes = SkinMaker::encode(p, pixels);
        ASSERT_GE(bytes.size(), 4u) << p.name;
        if (p.path.ends_with(".jpg")) EXPECT_TRUE(bytes[0] == 0xFF && bytes[1] == 0xD8) << p.name;
        else EXPECT_TRUE(bytes[1] == 'P' && bytes[2] == 'N' && bytes[3] == 'G') << p.name;
    }
    EXPECT_TRUE(SkinMaker::encode(GFX::Pictures().front(), platform::Bitmap()).empty());
}

TEST(SkinMaker, SheetGivesEveryPictureItsLabelledCell) {
    const platform::Bitmap red(40, 40, 0xFF0000FF);
    std::vector<SkinMaker::Entry> entries;
    for (int i = 0; i < 5; ++i) entries.push_back({GFX::Pictures()[i], i == 3 ? platform::Bitmap() : red});
    const platform::Bitmap sheet = SkinMaker::sheet(entries, 2);
    ASSERT_EQ(sheet.width(), 2 * 220);
    ASSERT_EQ(sheet.height(), 3 * 228);
    // The fifth picture sits in the first column of the third row, drawn at its own size (not blown up).
    EXPECT_EQ(sheet.pixel(110, 2 * 228 + 95), 0xFF0000FFu);
    EXPECT_NE(sheet.pixel(110 + 30, 2 * 228 + 95), 0xFF0000FFu);
    // The missing fourth picture leaves its cell empty.
    EXPECT_NE(sheet.pixel(220 + 110, 228 + 95), 0xFF0000FFu);
}
