// Launch of the whole application on the offscreen GL context: the first frame
// decodes only the pictures it shows; the pictures of the screens built but not
// shown are decoded in the spare time of the frames that follow (the start
// picture's), not left for the frame that first shows them; and a player who clicks the start
// picture away at once sees the browser's buttons as one who waits does.
#include "shell/Quadrel.h"
#include "support/ShellScreens.h"
#include "hud/SkinPictures.h"
#include "hud/TouchButton.h"
#include "shell/SelectionScreen.h"
#include "support/AppHarness.h"

#include "hud/GFX.h"

#include <gtest/gtest.h>


#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace quadrel {
namespace {

constexpr int W = AppHarness::SMALLEST_WIDTH, H = AppHarness::SMALLEST_HEIGHT;

// The largest difference of one colour channel between two pictures of one size (255 for other sizes).
int largestDifference(const platform::Bitmap& a, const platform::Bitmap& b) {
    if (a.width() != b.width() || a.height() != b.height()) return 255;
    int worst = 0;
    const uint8_t *p = a.data(), *q = b.data();
    for (size_t i = 0, n = size_t(a.width()) * size_t(a.height()) * 4; i < n; ++i)
        worst = std::max(worst, std::abs(int(p[i]) - int(q[i])));
    return worst;
}

TEST(LaunchE2E, TheFirstFrameLeavesTheHiddenScreensPicturesForTheStartPicturesSpareTime) {
    AppHarness app(W, H);
    ASSERT_TRUE(app.ok()) << app.error();
    app.step();
    ASSERT_EQ(app.screen(), "start");
    const size_t waitingAfterFirstFrame = SkinPictures::Waiting();
    EXPECT_GT(waitingAfterFirstFrame, 20u) << "the screens not shown keep their pictures undecoded";
    app.step();
    EXPECT_LT(SkinPictures::Waiting(), waitingAfterFirstFrame) << "the second frame decodes ahead";
    ASSERT_TRUE(app.runUntilScreen("selection", 3)) << app.errors();
    app.run(2);   // on a fast machine the start picture's 2 s suffice; each frame takes one picture at least
    // Decoding ahead stops where the pictures it decoded would hold more than its bound; what the shown screens
    // drew is on the GPU and let go (a sheet shown by parts aside).
    size_t held = 0;
    for (const GFX::Picture& entry : GFX::Pictures()) {
        const auto picture = SkinPictures::Get(entry.path);
        if (picture && picture->holdsPixels())
            held += size_t(picture->width()) * size_t(picture->height()) * 4;
    }
    constexpr size_t SHEETS = size_t(1) << 20; // the browser's sheets shown by parts keep their pixels
    EXPECT_LE(held, SkinPictures::AHEAD_BYTES + SHEETS);
    EXPECT_GT(held, SkinPictures::AHEAD_BYTES / 2) << "the bound is used";
    EXPECT_EQ(app.errors(), "");
}

TEST(LaunchE2E, ClickingTheStartPictureAwayAtOnceShowsTheBrowsersButtonsAsWaitingDoes) {
    // One player clicks on the second frame, before the pictures are decoded ahead, so the browser's
    // first frame decodes what it draws; the other waits. The page's items move with the clock, the
    // buttons at its edge do not: their pictures must come out the same.
    const struct {
        const char* name;
        bool click;
    } players[] = {{"clicks at once", true}, {"waits", false}};
    std::vector<platform::Bitmap> buttons[2];
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(players[i].name);
        AppHarness app(AppHarness::Drawn(W, H));
        ASSERT_TRUE(app.ok()) << app.error();
        app.step();
        if (players[i].click) app.click(W / 2.0, H / 2.0);
        ASSERT_TRUE(app.runUntilScreen("selection", 3)) << app.errors();
        if (players[i].click) {
            EXPECT_LT(app.clock().nowMs(), 1600) << "the click handed over at once";
        }
        app.run(1);   // the buttons' fade-ins end
        const platform::Bitmap shot = app.screenshot();
        EXPECT_TRUE(app.saveScreenshot(std::string("launch-browser-") + (players[i].click ? "clicked" : "waited")));
        SelectionScreen& browser = ScreenOf<SelectionScreen>(app.quadrel());
        for (const auto& button : {browser._exit, browser._options, browser._credits}) {
            ASSERT_TRUE(button);
            const auto centre = app.centreOf(*button);
            ASSERT_TRUE(centre) << "the browser's buttons show";
            platform::Bitmap part(40, 40);
            part.draw(shot, platform::Affine::translation(20 - std::round(centre->x), 20 - std::round(centre->y)),
                      std::nullopt, false);
            buttons[i].push_back(std::move(part));
        }
        EXPECT_EQ(app.errors(), "");
    }
    ASSERT_EQ(buttons[0].size(), buttons[1].size());
    for (size_t b = 0; b < buttons[0].size(); ++b) {
        EXPECT_LE(largestDifference(buttons[0][b], buttons[1][b]), 2) << "button " << b;
        EXPECT_GT(largestDifference(buttons[0][b], platform::Bitmap(40, 40)), 100) << "button " << b << " shows";
    }
}

}  // namespace
}  // namespace quadrel
