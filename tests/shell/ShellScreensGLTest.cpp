// The options, credits and (switched-off) advanced set-up screens rendered with the GL renderer at 1280 x 720
// over their background picture, as the player sees them from the content
// browser of a touch desktop, each compared with its committed reference
// picture and saved beside the test output.
#include "shell/Quadrel.h"
#include "support/ShellScreens.h"
#include "gfx/GlDevice.h"
#include "shell/CreditsScreen.h"
#include "descriptors/PadDesc.h"
#include "shell/OptionsScreen.h"
#include "shell/PlayScreen.h"
#include "support/GlTestContext.h"
#include "support/ReferencePicture.h"
#include "support/ShellStage.h"
#include "support/TestNames.h"
#include "ui/GlRenderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace quadrel {
namespace {

// Renders each listed shell screen once with OpenGL and compares the pixels with a stored picture.
// shots() pairs a name with a function that brings an app to the wanted screen, and the
// parametrised test runs that function on a new ShellStage, draws the stage's root and reads the
// frame back. The name also picks the files: "credits" is compared with
// tests/fixtures/screens/credits.png. A new entry therefore needs a reference picture of the same
// name.
struct Shot {
    std::string name;
    std::function<void(Quadrel&)> open;
};

std::vector<Shot> shots() {
    return {{"options_browser",
             [](Quadrel& app) {
                 // Set before switchTo, so the screen already has the setting when it is opened.
                 ScreenOf<OptionsScreen>(app).setTouchAvailable(true);
                 ScreenOf<OptionsScreen>(app).switchTo([] {});
             }},
            {"credits",
             [](Quadrel& app) {
                 ScreenOf<CreditsScreen>(app).setMoreAppsLink("https://store.example/apps");
                 ScreenOf<CreditsScreen>(app).switchTo([] {});
             }},
            {"advanced_setup",
             [](Quadrel& app) {
                 PlayScreen& play = ScreenOf<PlayScreen>(app);
                 play.setGameAvailableDiffDefault(2);
                 play.setGameAvailableDiffLevels(0b11111);
                 play.setGameDefaultRotation(0);
                 // The default is one of the four names in the list set next.
                 play.setGameAvailableConveyorDefault("gameover");
                 play.setGameAvailableConveyors({"conveyor", "stack", "gameover", "stacksearch"});
                 play.switchTo(std::make_shared<PadDesc>(
                     nullptr, "Shapes",
                     std::vector<std::string>{"Cube-2-3-1-6", "0", "0", "31", "1", "0", "1", "1", "0", "gameover",
                                              "gameover", "2", "0", "0", "0", "", "", "100", "200", "300",
                                              "3x3,4x2"}));
             }}};
}

class ShellScreensGL : public testing::TestWithParam<Shot> {};

TEST_P(ShellScreensGL, MatchesItsReference) {
    const Shot shot = GetParam();
    constexpr int w = 1280, h = 720;
    // Declared ahead of the device and the renderer, so it exists before them and, as locals are
    // destroyed in reverse order, outlives both.
    gfx::GlTestContext gl(w, h);
    // Stops the test here when there is no context, before any device is made.
    ASSERT_TRUE(gl.ok()) << gl.error();
    gfx::GlDevice device;
    ui::GlRenderer renderer(device);

    ShellStage stage(w, h);
    // The stage must exist first, because the function works on its app.
    shot.open(*stage.app);
    stage.run(1);  // the buttons' fades settle

    device.setViewport(w, h);
    // Opaque black, so whatever the screen leaves unpainted has a fixed colour in the comparison.
    device.clear({0, 0, 0, 1});
    ASSERT_TRUE(renderer.render(*stage.root, w, h));
    const auto frame = device.readPixels(w, h);
    ASSERT_TRUE(frame.has_value());
    // Saved ahead of the comparison, so the rendered picture is there to look at when the two
    // differ.
    gfx::GlTestContext::save(*frame, shot.name);
    platform::ReferencePicture::Expect(*frame, "tests/fixtures/screens/" + shot.name + ".png", shot.name);
}

// Makes one test per entry of shots(), three as the list stands, so a mismatch in one screen does
// not keep the others from running.
INSTANTIATE_TEST_SUITE_P(Screens, ShellScreensGL, testing::ValuesIn(shots()), platform::TestNames());

} // namespace
} // namespace quadrel
