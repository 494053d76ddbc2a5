// A picture of every game mode mid-game, drawn by GL on the whole application at
// 1280 x 720 as a player meets it: from the start picture through the content
// browser and the choices into the game, until the first pad shows on its stage.
// Each is saved beside the test output to be looked at; the test checks that the
// game's frame is drawn (a shaded figure in the middle, not the browser or an
// empty frame).
#include "e2e/ModeCases.h"
#include "e2e/RoadE2EHelpers.h"
#include "view/Player.h"
#include "support/FakeStage.h"
#include "support/PadHand.h"
#include "support/TestNames.h"

#include "support/ReferencePicture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include "view/Quadrel3DSetup.h"

namespace quadrel {
namespace {

using e2e::ModeCase;

constexpr int W = 1280, H = 720;

// The spread (standard deviation, 0 to 255) of the brightness in a box around (x, y) of half-size r.
double brightnessSpread(const platform::Bitmap& picture, int x, int y, int r) {
    double sum = 0, squares = 0;
    int n = 0;
    for (int py = std::max(0, y - r); py < std::min(picture.height(), y + r); py += 2)
        for (int px = std::max(0, x - r); px < std::min(picture.width(), x + r); px += 2, ++n) {
            const uint32_t p = picture.pixel(px, py);
            const double v = ((p & 0xFF) + ((p >> 8) & 0xFF) + ((p >> 16) & 0xFF)) / 3.0;
            sum += v;
            squares += v * v;
        }
    if (n == 0) return 0;
    const double mean = sum / n;
    return std::sqrt(std::max(0.0, squares / n - mean * mean));
}

class ModePicturesGL : public testing::TestWithParam<ModeCase> {};

TEST_P(ModePicturesGL, TheGameShowsTheFigureAndThePadsOnTheirStages) {
    ModeCase c = GetParam();
    // A mode whose object opens only after another win is shown on the ball, which offers it at once.
    if (std::string(c.before) != "") {
        c.object = "Puzzles+Shapes+ball-2-2-2-8";
        c.before = "";
        c.scratch = true;
    }
    const std::unique_ptr<ScratchCatalogue> catalogue = e2e::catalogueFor(c);
    ASSERT_EQ(catalogue != nullptr, c.scratch) << "the copy of the catalogue offers the mode";
    AppHarness app(AppHarness::Drawn(W, H));
    ASSERT_TRUE(app.ok()) << app.error();
    app.stage().setHasTouch(c.touch);
    app.step(2);
    app.click(W / 2.0, H / 2.0);  // the start picture gives way at a click
    ASSERT_TRUE(e2e::waitForBrowser(app)) << app.errors();
    ASSERT_EQ(e2e::tapObject(app, c.object), "") << app.errors();
    const platform::Bitmap browser = app.screenshot();
    ASSERT_EQ(e2e::chooseAndPlay(app, c.mode), "") << app.errors();
    ASSERT_NE(app.gameView().gameSettings(), nullptr);
    ASSERT_EQ(app.gameView().gameSettings()->id(), c.mode);
    // The picture shows the pads on their stages: it waits until the first player is shown a pad there (in Fly To
    // Centre the pads fly at the player instead, and the picture is taken on the way).
    Player& player = *app.gameView().setup().gamePlayers()[0];
    app.runUntil([&] { return PadHand::shownPad(player) != nullptr; }, 5);
    app.run(0.7);
    const platform::Bitmap shot = app.screenshot();
    EXPECT_TRUE(app.saveScreenshot(std::string("e2e-mode-") + c.mode));
    EXPECT_GT(platform::ReferencePicture::DifferingShare(shot, browser), 0.1) << "the game, not the browser, is drawn";
    EXPECT_GT(brightnessSpread(shot, W / 2, H / 2, H / 5), 8) << "the figure stands in the middle, shaded";
    EXPECT_EQ(app.errors(), "");
}

INSTANTIATE_TEST_SUITE_P(, ModePicturesGL, testing::ValuesIn(e2e::MODE_CASES), platform::TestNames());

}  // namespace
}  // namespace quadrel
