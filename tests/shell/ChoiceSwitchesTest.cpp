// The mode and level screens with their switched-off branches on: the
// browser's show-all toggle makes both show for a single choice or none (a
// single level's button pulsing), and the single-player defaults keep a
// one-player game to the object's default mode and level.
#include "figure/IGameMode.h"
#include "hud/TouchButton.h"
#include "shell/ConveyorScreen.h"
#include "shell/DifficultyScreen.h"
#include "support/ChoiceRoadStage.h"
#include "tween/Tween.h"
#include "tween/UiTweenTarget.h"

#include <gtest/gtest.h>

namespace quadrel {
namespace {

using Captions = std::vector<std::string>;

// Without chosen settings this gives an empty string, so a click that picked no mode fails the
// comparison of ids instead of dereferencing null.
std::string modeOf(const Quadrel3D& view) { return view.gameSettings() ? view.gameSettings()->id() : ""; }

TEST(ChoiceShowAll, WithTheToggleSelectedBothScreensShowForASingleChoice) {
    ChoiceRoadStage s;
    s.browser.showAllSelected = true;
    // Bit n of the mask offers level n: 0b01000 sets bit 3 alone, which is why the test later
    // takes button 3 and expects difficulty level 3. The mask is set before the mode is clicked,
    // because that click leads straight on to the level screen.
    s.app.difficultyScreen().setGameAvailableDiffLevels(0b01000);
    s.app.conveyorScreen().setGameAvailableConveyors({"tablesearch"});
    s.app.conveyorScreen().switchTo();
    ASSERT_EQ(s.app.getScreen(), "conveyor");
    EXPECT_EQ(ChoiceRoadStage::captions(s.app.conveyorScreen().buttons()), Captions{"Table\nSearch"});

    s.click(*s.app.conveyorScreen().buttons()[0]);
    EXPECT_EQ(modeOf(s.view), "tablesearch");
    ASSERT_EQ(s.app.getScreen(), "difficulty");
    EXPECT_EQ(ChoiceRoadStage::captions(s.app.difficultyScreen().buttons()), Captions{"Difficult"});
    // The level buttons keep their slot whether offered or not: one caption shows, yet the button
    // sits at index 3. The mode screen differs, as its single offered mode is button 0.
    const auto& single = s.app.difficultyScreen().buttons()[3];
    const double rest = single->pulse();
    // int(0.4 * 30) is 12 steps, still inside the half second of rest; the 27 steps that follow
    // bring the total to 39, well past it.
    s.step(int(0.4 * 30));
    EXPECT_DOUBLE_EQ(single->pulse(), rest) << "the pulse starts after half a second";
    s.step(int(0.9 * 30));
    EXPECT_GT(single->pulse(), rest * 1.05) << "the single level pulses";
    s.click(*single);
    EXPECT_EQ(s.view.difficultyLevel(), 3u);
    EXPECT_EQ(s.app.getScreen(), "loading");
}

TEST(ChoiceShowAll, WithTheToggleSelectedAnEmptyOfferStillShowsItsScreen) {
    ChoiceRoadStage s;
    s.browser.showAllSelected = true;
    s.app.conveyorScreen().setGameAvailableConveyors({});
    s.app.conveyorScreen().switchTo();
    EXPECT_EQ(s.app.getScreen(), "conveyor");
    EXPECT_TRUE(ChoiceRoadStage::captions(s.app.conveyorScreen().buttons()).empty());
    // An empty offer leaves no button to click, so the mode is handed over directly, taken from
    // the screen's list of modes, which still has entries when nothing is offered. The level
    // screen is then opened by hand as well.
    s.screen->createConveyor(s.app.conveyorScreen().conveyors()[2].get());
    s.app.difficultyScreen().setGameAvailableDiffLevels(0);
    s.app.difficultyScreen().switchTo();
    EXPECT_EQ(s.app.getScreen(), "difficulty");
    EXPECT_TRUE(ChoiceRoadStage::captions(s.app.difficultyScreen().buttons()).empty());
}

TEST(ChoiceSinglePlayerDefaults, AOnePlayerGameKeepsToTheDefaultModeAndLevel) {
    ChoiceRoadStage s(1280, 720, true);
    ConveyorScreen& modes = s.app.conveyorScreen();
    DifficultyScreen& levels = s.app.difficultyScreen();
    modes.setSinglePlayerDefaults(true);
    levels.setGameAvailableDiffDefault(1);
    // 0b00111 offers levels 0, 1 and 2. With the default at 1, a one-player mode leaves only 1 <<
    // 1 = 0b00010, the "Easy" button.
    levels.setGameAvailableDiffLevels(0b00111);
    modes.setGameAvailableConveyorDefault("gameoverone");
    modes.setGameAvailableConveyors({"gameover", "gameoverone", "stacksearch", "dualsearch"});
    EXPECT_EQ(ChoiceRoadStage::captions(modes.buttons()), (Captions{"Single Stack", "Dual\nSearch"}))
        << "of the one-player modes only the default; two-player modes stay";
    modes.switchTo();
    ASSERT_EQ(s.app.getScreen(), "conveyor");
    // Button 0 is "gameoverone": the buttons follow the reduced offer, not the four ids passed in,
    // where it stood second.
    s.click(*modes.buttons()[0]);
    EXPECT_EQ(modeOf(s.view), "gameoverone");
    ASSERT_EQ(s.app.getScreen(), "difficulty") << "shown although one level is left";
    EXPECT_EQ(ChoiceRoadStage::captions(levels.buttons()), Captions{"Easy"});
    // The mask itself is narrowed, not just the buttons drawn from it.
    EXPECT_EQ(levels.gameAvailableDiffLevels(), 0b00010u);
}

// The switch, level default and mask are those of the one-player test, so the differing result
// comes from the mode picked: the levels are narrowed by the chosen mode, not by the switch alone.
TEST(ChoiceSinglePlayerDefaults, ATwoPlayerModeKeepsTheWholeLevelOffer) {
    ChoiceRoadStage s(1280, 720, true);
    s.app.conveyorScreen().setSinglePlayerDefaults(true);
    s.app.difficultyScreen().setGameAvailableDiffDefault(1);
    s.app.difficultyScreen().setGameAvailableDiffLevels(0b00111);
    s.app.conveyorScreen().setGameAvailableConveyorDefault("gameover");
    s.app.conveyorScreen().setGameAvailableConveyors({"gameover", "dualsearch"});
    s.app.conveyorScreen().switchTo();
    // "gameover" is the default and stays as button 0, which puts "dualsearch" at 1.
    s.click(*s.app.conveyorScreen().buttons()[1]);
    EXPECT_EQ(modeOf(s.view), "dualsearch");
    ASSERT_EQ(s.app.getScreen(), "difficulty");
    EXPECT_EQ(ChoiceRoadStage::captions(s.app.difficultyScreen().buttons()), (Captions{"Very Easy", "Easy", "Normal"}));
}

} // namespace
} // namespace quadrel
