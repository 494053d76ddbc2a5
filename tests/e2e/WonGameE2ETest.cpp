// The whole application played as a player plays it, through stage input
// only: the start picture, the content browser's folders down to an object,
// the loading screen, the game won by tapping its flying pad, its continue
// button and back to the browser; the result is in "quadrel/results" on disk.
#include "shell/AppRuntime.h"
#include "core/IDesc.h"
#include "view/IConveyor.h"
#include "view/Quadrel3D.h"
#include "view/Quadrel3DFrameLoop.h"
#include "view/Quadrel3DSetup.h"
#include "hud/TouchButton.h"
#include "view/Player.h"
#include "stores/Results.h"
#include "figure/PadObject.h"
#include "platform/FileStore.h"
#include "platform/Stores.h"
#include "view/GameScreen.h"
#include "support/AppHarness.h"
#include "support/PadHand.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

namespace quadrel {
namespace {

constexpr int W = AppHarness::SMALLEST_WIDTH, H = AppHarness::SMALLEST_HEIGHT;

// The visible item button of the browser page that shows the item of this complete name, or null.
std::shared_ptr<TouchButton> itemButton(const AppHarness& app, const std::string& completeName) {
    for (const char* prefix : {"item", "topItem"})
        for (int i = 0; i < 64; ++i) {
            auto button = std::dynamic_pointer_cast<TouchButton>(app.find(prefix + std::to_string(i)));
            if (!button || !button->visible()) continue;
            const auto* desc = std::any_cast<std::shared_ptr<IDesc>>(&button->userValue());
            if (desc && *desc && (*desc)->completeName() == completeName) return button;
        }
    return nullptr;
}

// The complete names the browser page shows, for a failure message.
std::string shownItems(const AppHarness& app) {
    std::string names;
    for (const char* prefix : {"item", "topItem"})
        for (int i = 0; i < 64; ++i) {
            auto button = std::dynamic_pointer_cast<TouchButton>(app.find(prefix + std::to_string(i)));
            if (!button || !button->visible()) continue;
            const auto* desc = std::any_cast<std::shared_ptr<IDesc>>(&button->userValue());
            names += std::string(" ") + prefix + std::to_string(i) + "=" + (desc && *desc ? (*desc)->completeName() : "?");
        }
    return names.empty() ? " nothing" : names;
}

// The screens shown so far, in order, for a failure message.
std::string screensShown(const AppHarness& app) {
    std::string road;
    for (const std::string& screen : app.runtime().screenHistory()) road += " " + screen;
    return road;
}

// Waits until the browser shows the item, lets its fade-in end and clicks it; whether it was there to click.
bool clickItem(AppHarness& app, const std::string& completeName) {
    std::shared_ptr<TouchButton> button;
    if (!app.runUntil([&] { return (button = itemButton(app, completeName)) != nullptr; }, 5)) return false;
    app.runUntil([&] { return button->alpha() >= 1; }, 3);
    app.step(2);
    return app.clickNode(*button);
}

TEST(WonGameE2E, AnObjectChosenInTheBrowserIsWonAndItsResultStored) {
    AppHarness app(W, H);
    ASSERT_TRUE(app.ok()) << app.error();
    ASSERT_TRUE(app.runUntilScreen("selection", 5)) << app.errors();
    // The browser opens on the only top folder's page. Into its picture folder (a folder below the top is named
    // with two plus signs), to its first picture, which offers one mode and one level: the choices pass on.
    const std::string object = "Puzzles+Pictures+dawn-2-1-1-2";
    ASSERT_TRUE(clickItem(app, "Puzzles++Pictures")) << "the page shows" << shownItems(app) << "; " << app.errors();
    ASSERT_TRUE(clickItem(app, object)) << "the page shows" << shownItems(app) << "; " << app.errors();
    ASSERT_TRUE(app.runUntilScreen("game", 20)) << "the loading screen hands over; " << app.errors();
    ASSERT_TRUE(app.runUntil([&] { return app.gameView().frameLoop().active(); }, 5)) << app.errors();

    // Fly to Centre: the band launches the correct pad now and then among dummies; the player taps it in flight.
    Quadrel3D& view = app.gameView();
    ASSERT_EQ(view.setup().gamePlayers().size(), 1u);
    Player& player = *view.setup().gamePlayers()[0];
    const bool placed = app.runUntil([&] {
        if (view.frameLoop().remainingPads() == 0) return true;
        for (const auto& pad : player.band()->getAllPads())
            if (pad->visible()) {
                const glm::dvec2 at = PadHand::pointOn(app, *pad);
                app.move(at.x, at.y);
                app.step();
                app.press(at.x, at.y);
                app.step();
                app.release(at.x, at.y);
                app.step(30);
                break;
            }
        return view.frameLoop().remainingPads() == 0;
    }, 60);
    ASSERT_TRUE(placed) << app.errors();
    ASSERT_TRUE(app.runUntil([&] { return view.frameLoop().finished(); }, 10)) << app.errors();
    const int32_t score = player.score();
    EXPECT_GT(score, 0);

    // The way out: the continue button of the won game; the results step stores the result and the browser
    // comes back.
    const std::shared_ptr<TouchButton> next = app.gameScreen().hud().continueButton();
    ASSERT_TRUE(app.runUntil([&] { return next->visible() && app.centreOf(*next).has_value(); }, 10)) << app.errors();
    app.step(5);
    ASSERT_TRUE(app.clickNode(*next));
    ASSERT_TRUE(app.runUntilScreen("selection", 10))
        << "the browser comes back; screens:" << screensShown(app) << "; continue visible " << next->visible() << "; "
        << app.errors();
    const std::vector<std::string> road = {"start", "selection", "loading", "game", "selection"};
    std::vector<std::string> taken;
    for (const std::string& screen : app.runtime().screenHistory())
        if (screen != "achievement") taken.push_back(screen);  // the results screen shows only with its tally
    EXPECT_EQ(taken, road);

    // The result is on disk, as the next start reads it.
    Results stored(std::make_shared<platform::FileStore>(
        Results::STORE_NAME, app.dataDir() + "/" + platform::Stores::fileName(Results::STORE_NAME)));
    EXPECT_EQ(stored.getScore(object), score);
    EXPECT_EQ(stored.getExperience(object), (score >= 100) + (score >= 200) + (score >= 300)) << "thresholds 100, 200, 300";
    EXPECT_NE(stored.getState(object) & ResultState::RESULT_STATE_OPENED, 0u);
    EXPECT_EQ(app.errors(), "");
}

} // namespace
} // namespace quadrel
