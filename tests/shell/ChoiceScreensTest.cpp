// The mode, level and piece-count choices as the player meets them: which
// buttons show with which captions, which offers pass straight through, the
// choices made by mouse clicks on the real buttons leading on to the right
// screen and the game screen's set-up, the dressing by special folders, and
// every way back to the content browser.
#include "figure/IGameMode.h"
#include "support/ShellScreens.h"
#include "hud/Background.h"
#include "hud/TouchButton.h"
#include "loader/ContentList.h"
#include "descriptors/PadGenerated2DDesc.h"
#include "platform/StageEvent.h"
#include "shell/ChoiceOffer.h"
#include "shell/ConveyorScreen.h"
#include "shell/CutSettingScreen.h"
#include "shell/DifficultyScreen.h"
#include "support/BackgroundOnStage.h"
#include "support/ChoiceRoadStage.h"
#include "support/FakeCatalogue.h"
#include "support/TestNames.h"
#include "tween/Tween.h"
#include "tween/TweenProperties.h"
#include "tween/UiTweenTarget.h"

#include <gtest/gtest.h>

#include <cmath>
#include "view/Quadrel3DSetup.h"

namespace quadrel {
namespace {

using Captions = std::vector<std::string>;

// The stage's object() turns this name into the object to load, and the road test later compares
// the view's padDesc() with that same pointer.
const std::string SKY = "Fixture+Flat+sky-3-2-1-6";

// The mode id the game view was given, "" for none.
std::string modeOf(const Quadrel3D& view) { return view.gameSettings() ? view.gameSettings()->id() : ""; }

// The player's photo object of a list line.
std::shared_ptr<PadGenerated2DDesc> photoObject() {
    // The object is built without a picture; each caller that opens the piece-count screen hands
    // one over with setImages first.
    return std::make_shared<PadGenerated2DDesc>(
        nullptr, "", ContentList::Split("photo-1-1-1-0/png/0/31/1/1,0,0,0.5,2.5/0/0/0///0/30/1/2///100/200/300/", '/'));
}

// The design point a button's centre stands on in the background's reference picture.
ui::Point designCentreOf(const Background& bg, const TouchButton& button) {
    // Undoes the background's transform: the stage position of the picture's origin is subtracted
    // and the rest divided by the stage length of one design unit. With the origin at 100 and a
    // scale of 0.5, a centre at 250 gives (250 - 100) / 0.5 = 300.
    const ui::Point c = ChoiceRoadStage::centreOf(button);
    return {(c.x - bg.transformPointX(0)) / bg.transformWidth(1), (c.y - bg.transformPointY(0)) / bg.transformHeight(1)};
}

// Compares in design units, so one table of places serves for different stage sizes. The tolerance
// of 3 is in design units too, and a failure prints the button's id.
void expectAt(const Background& bg, const TouchButton& button, ChoiceScreen::Position p) {
    const ui::Point d = designCentreOf(bg, button);
    EXPECT_NEAR(d.x, p.x, 3) << button.id();
    EXPECT_NEAR(d.y, p.y, 3) << button.id();
}

// ------------------------------------------------------------------ the mode table

TEST(ConveyorScreenTest, HoldsTheTenModesInTableOrderWithTheirCaptions) {
    ChoiceRoadStage s;
    const auto& modes = s.app.conveyorScreen().conveyors();
    // Tests below pick a mode by its place, such as conveyors()[3] for "gameoverone", so both
    // tables must agree in order as well as in content. The sizes are checked fatally because the
    // loop uses one index for both.
    ASSERT_EQ(modes.size(), ChoiceOffer::Modes().size());
    for (size_t i = 0; i < modes.size(); ++i) {
        EXPECT_EQ(modes[i]->id(), ChoiceOffer::Modes()[i].id) << i;
        EXPECT_EQ(modes[i]->name(), ChoiceOffer::Modes()[i].caption) << i;
        EXPECT_EQ(modes[i]->players(), ChoiceOffer::Modes()[i].players) << i;
    }
}

TEST(ConveyorScreenTest, ModeAndLevelScreensRegisterTheirOwnPictureOnceTheApplicationIsThere) {
    ChoiceRoadStage s;
    const Background& bg = s.app.background();
    for (const uint32_t index : {s.app.conveyorScreen().backgroundIndex(), s.app.difficultyScreen().backgroundIndex()}) {
        ASSERT_GE(index, 3u) << "after the three built-in pictures";
        // Fatal, because the calls below read the picture list at this index.
        ASSERT_LT(index, bg.imageCount());
        EXPECT_EQ(bg.fillMode(index), "zoom");
        EXPECT_EQ(bg.gapLeft(index), 50);
        EXPECT_EQ(bg.gapTop(index), 50);
        EXPECT_EQ(bg.srcWidth(index), 1920);
    }
    // With a shared index, the choice of a level would appear over the picture of the mode choice.
    EXPECT_NE(s.app.conveyorScreen().backgroundIndex(), s.app.difficultyScreen().backgroundIndex());
}

// ------------------------------------------------------------------ mode offers as the player sees them

struct ModeOfferCase {
    const char* name;
    std::vector<std::string> ids;
    bool touch;
    Captions shown;          // the buttons on the mode screen; empty: it does not show
    const char* setUp;       // the mode the game view was given ("" none)
    const char* screenAfter; // the screen current after the browser's switchTo of the mode screen
};

class ModeOffer : public testing::TestWithParam<ModeOfferCase> {};

TEST_P(ModeOffer, ShowsOrPassesThrough) {
    const ModeOfferCase c = GetParam();
    ChoiceRoadStage s(1280, 720, c.touch);
    ConveyorScreen& modes = s.app.conveyorScreen();
    // One level only, so a mode that passes through finds nothing to choose on the level screen
    // either and the road ends on "loading". With two levels it would stop on "difficulty".
    s.app.difficultyScreen().setGameAvailableDiffLevels(0b00001);
    modes.setGameAvailableConveyors(c.ids);
    modes.switchTo();
    s.step();
    EXPECT_EQ(s.app.getScreen(), c.screenAfter);
    EXPECT_EQ(modeOf(s.view), c.setUp);
    // Rows with no captions are settled by the screen name and the mode alone; the mode screen's
    // buttons are not looked at for them.
    if (!c.shown.empty()) {
        EXPECT_EQ(ChoiceRoadStage::captions(modes.buttons()), c.shown);
        EXPECT_TRUE(s.app.screenNode("conveyor")->visible());
    }
}

// The touch filter runs before the modes are counted. Without touch, {"dualrelaxed",
// "relaxedsearch"} shrinks to one mode and passes through, while {"dualsearch", "dualrelaxed"}
// shrinks to none and the browser stays. With touch, {"dualrelaxed"} alone is a full offer of one.
INSTANTIATE_TEST_SUITE_P(
    Offers, ModeOffer,
    testing::ValuesIn(std::vector<ModeOfferCase>{
        {"photo modes with touch show four", {"gameover", "gameoverone", "stacksearch", "dualsearch"}, true,
         {"Multi Stack", "Single Stack", "Stack\nSearch", "Dual\nSearch"}, "", "conveyor"},
        {"photo modes without touch show three", {"gameover", "gameoverone", "stacksearch", "dualsearch"}, false,
         {"Multi Stack", "Single Stack", "Stack\nSearch"}, "", "conveyor"},
        {"buttons follow the table not the list", {"flytocenter", "stack", "conveyor"}, false,
         {"Conveyor", "Stack", "Fly To\nCenter"}, "", "conveyor"},
        {"one mode passes through to the loading screen", {"tablesearch"}, false, {}, "tablesearch", "loading"},
        {"one left after the touch filter passes through", {"dualrelaxed", "relaxedsearch"}, false, {},
         "relaxedsearch", "loading"},
        {"two player mode alone with touch passes through", {"dualrelaxed"}, true, {}, "dualrelaxed", "loading"},
        {"only two player modes without touch leave the browser", {"dualsearch", "dualrelaxed"}, false, {}, "",
         "selection"},
        {"no known mode leaves the browser", {"nosuchmode"}, true, {}, "", "selection"},
    }),
    platform::TestNames());

TEST(ConveyorScreenTest, TenOfferedModesShowEightButtonsAndLogTheRest) {
    ChoiceRoadStage s(1280, 720, true);
    ConveyorScreen& modes = s.app.conveyorScreen();
    std::vector<std::string> all;
    for (const auto& m : ChoiceOffer::Modes()) all.push_back(m.id);
    modes.setGameAvailableConveyors(all);
    modes.switchTo();
    EXPECT_EQ(s.app.getScreen(), "conveyor");
    // These are table places 0 to 7; the modes at places 8 and 9 get no button and appear only in
    // the logged count.
    EXPECT_EQ(ChoiceRoadStage::captions(modes.buttons()),
              (Captions{"Conveyor", "Stack", "Multi Stack", "Single Stack", "Stack\nSearch", "Relaxed\nSearch",
                        "Table\nSearch", "Dual\nSearch"}));
    EXPECT_NE(s.errors().find("10 modes offered"), std::string::npos) << s.errors();
    // Every shown button sits on a place of its own inside the stage.
    for (const auto& b : modes.buttons()) {
        // The centre is measured, so the test says nothing about a button's edges reaching over
        // the border of the stage.
        const ui::Point c = ChoiceRoadStage::centreOf(*b);
        EXPECT_GT(c.x, 0);
        EXPECT_LT(c.x, 1280);
        EXPECT_GT(c.y, 0);
        EXPECT_LT(c.y, 720);
    }
}

TEST(ConveyorScreenTest, ANewOfferReplacesTheOldOne) {
    ChoiceRoadStage s(1280, 720, true);
    ConveyorScreen& modes = s.app.conveyorScreen();
    modes.setGameAvailableConveyors({"conveyor", "stack", "gameover", "gameoverone", "stacksearch"});
    // This offer is shorter than the first, so the buttons that held the third to fifth modes must
    // be hidden again. The order is the table's: "tablesearch" at 6 comes before "flytocenter" at
    // 9.
    modes.setGameAvailableConveyors({"tablesearch", "flytocenter"});
    EXPECT_EQ(ChoiceRoadStage::captions(modes.buttons()), (Captions{"Table\nSearch", "Fly To\nCenter"}));
    ASSERT_EQ(modes.gameAvailableConveyors().size(), 2u);
    EXPECT_EQ(modes.gameAvailableConveyors()[1]->id(), "flytocenter");
}

// ------------------------------------------------------------------ level offers as the player sees them

struct LevelOfferCase {
    const char* name;
    uint32_t mask;
    std::vector<int> shownButtons;  // indices of the visible buttons; empty: the screen passes through
    // Rows that show buttons put 0 here, and the test does not read it for them.
    int passedLevel;                // the level handed on when it passes through
};

class LevelOffer : public testing::TestWithParam<LevelOfferCase> {};

TEST_P(LevelOffer, ShowsItsLevelsInTheirPlacesOrPassesThrough) {
    const LevelOfferCase c = GetParam();
    ChoiceRoadStage s;
    DifficultyScreen& levels = s.app.difficultyScreen();
    // A mode is set up before the levels open, as on the player's road, where the click on a mode
    // comes first.
    s.screen->createConveyor(s.app.conveyorScreen().conveyors()[2].get());
    levels.setGameAvailableDiffLevels(c.mask);
    levels.switchTo();
    // Level buttons are tied to their level's index, unlike mode buttons, which are filled from
    // the first one on. The indices are therefore collected, not just the captions: mask 0b01010
    // must give buttons 1 and 3 and leave 0, 2 and 4 hidden.
    std::vector<int> shown;
    for (size_t i = 0; i < levels.buttons().size(); ++i)
        if (levels.buttons()[i]->visible()) shown.push_back(int(i));
    if (c.shownButtons.empty()) {
        EXPECT_EQ(s.app.getScreen(), "loading");
        EXPECT_EQ(s.view.difficultyLevel(), uint32_t(c.passedLevel));
    } else {
        EXPECT_EQ(s.app.getScreen(), "difficulty");
        EXPECT_EQ(shown, c.shownButtons);
        for (const int i : shown) EXPECT_EQ(levels.buttons()[size_t(i)]->text(), ChoiceOffer::Levels()[size_t(i)].caption);
    }
}

// An empty mask counts as a pass-through with level 0. In 0xFFFFFFE0 | 0b00100 the five low bits
// hold only bit 2, so one level is left and level 2 is handed on.
INSTANTIATE_TEST_SUITE_P(
    Offers, LevelOffer,
    testing::ValuesIn(std::vector<LevelOfferCase>{
        {"no level plays very easy", 0, {}, 0},
        {"one level passes through with it", 0b01000, {}, 3},
        {"bits above the five levels do not count", 0xFFFFFFE0u | 0b00100, {}, 2},
        {"levels keep their places", 0b01010, {1, 3}, 0},
        {"all five", 0b11111, {0, 1, 2, 3, 4}, 0},
    }),
    platform::TestNames());

// ------------------------------------------------------------------ the road through the choices by mouse

TEST(ChoiceRoadTest, ClickingAModeAndALevelLeadsThroughTheLoadingScreenIntoTheGame) {
    ChoiceRoadStage s;
    const auto sky = s.object(SKY);
    ASSERT_NE(sky, nullptr);
    // What the browser's object road does before it opens the mode screen.
    s.app.difficultyScreen().setGameAvailableDiffDefault(-1);
    s.app.difficultyScreen().setGameAvailableDiffLevels(0b00110);
    // Naming a default does not skip the choice here: the mode screen still opens, and its button
    // 1 is "Single Stack".
    s.app.conveyorScreen().setGameAvailableConveyorDefault("gameover");
    s.app.conveyorScreen().setGameAvailableConveyors({"gameover", "gameoverone", "stacksearch"});
    // The object goes into the game view first; the two clicks then add the mode and the level to
    // it, and the started game must still hold this object.
    s.screen->load(sky);
    s.app.conveyorScreen().switchTo();
    ASSERT_EQ(s.app.getScreen(), "conveyor");

    s.click(*s.app.conveyorScreen().buttons()[1]);  // "Single Stack"
    EXPECT_EQ(modeOf(s.view), "gameoverone");
    ASSERT_EQ(s.app.getScreen(), "difficulty");
    EXPECT_EQ(ChoiceRoadStage::captions(s.app.difficultyScreen().buttons()), (Captions{"Easy", "Normal"}));

    // Mask 0b00110 shows buttons 1 and 2, so the second visible caption belongs to button 2, and
    // that index is also the level given to the view.
    s.click(*s.app.difficultyScreen().buttons()[2]);  // "Normal"
    EXPECT_EQ(s.view.difficultyLevel(), 2u);
    EXPECT_EQ(s.app.getScreen(), "loading");
    // Loading takes a number of steps, so the test steps until the game screen is current and
    // prints the log if that does not happen.
    ASSERT_TRUE(s.stepUntil([&] { return s.app.getScreen() == "game"; }, 10)) << s.errors();
    ASSERT_EQ(s.view.players().size(), 1u);
    EXPECT_EQ(s.view.padDesc(), sky);
    EXPECT_TRUE(s.errors().empty()) << s.errors();
}

TEST(ChoiceRoadTest, APressThatMissesEveryButtonChoosesNothing) {
    ChoiceRoadStage s;
    // Two modes keep the screen open; a single one would pass through and set a mode without any
    // click.
    s.app.conveyorScreen().setGameAvailableConveyors({"gameover", "gameoverone"});
    s.app.conveyorScreen().switchTo();
    s.clickAt(1270, 710);
    EXPECT_EQ(s.app.getScreen(), "conveyor");
    EXPECT_EQ(modeOf(s.view), "");
}

TEST(ChoiceRoadTest, ChoosingALevelCompletesTheButtonsRunningTweens) {
    ChoiceRoadStage s;
    DifficultyScreen& levels = s.app.difficultyScreen();
    s.screen->createConveyor(s.app.conveyorScreen().conveyors()[3].get());
    levels.setGameAvailableDiffLevels(0b00011);
    levels.switchTo();
    // Kept in a variable so that the tween is started on, and later asked for by, the same target.
    const auto target = UiTweenTarget::Of(levels.buttons()[0]);
    TweenProperties grow;
    grow.set("alpha", 0.25);
    // The tween runs on button 0 while the click goes to button 1, so the choice must complete the
    // tweens of the other buttons too. A tween that was merely stopped would leave alpha between
    // its start value and 0.25.
    Tween::to(target, 5, grow);
    s.step();
    s.click(*levels.buttons()[1]);
    EXPECT_TRUE(Tween::getTweensOf(target).empty());
    EXPECT_DOUBLE_EQ(levels.buttons()[0]->alpha(), 0.25) << "completed at its end value, not stopped half-way";
    EXPECT_EQ(s.view.difficultyLevel(), 1u);
}

TEST(ChoiceRoadTest, PhotoPieceCountsLoadTheObjectAndOpenTheModeChoice) {
    // Touch is on so that the two-player mode "Dual Search" stays among the photo's modes checked
    // at the end.
    ChoiceRoadStage s(1280, 720, true);
    auto photo = photoObject();
    photo->setImages({BackgroundOnStage::Picture(400, 300)});
    const std::vector<int32_t> counts = photo->possiblePads();
    // Five counts fill the five buttons, and counts[3] is read further down, so a different number
    // ends the test here.
    ASSERT_EQ(counts.size(), 5u);
    // The browser has offered the photo object's modes and levels before it asked for the picture.
    s.app.conveyorScreen().setGameAvailableConveyors(photo->gameAvailableModes());
    s.app.difficultyScreen().setGameAvailableDiffLevels(photo->gameAvailableDiffLevels());
    ScreenOf<CutSettingScreen>(s.app).switchTo(photo);
    EXPECT_EQ(s.app.getScreen(), "cut-setting");
    EXPECT_EQ(s.app.background().transformIndex(), Background::FIRST_PICTURE);
    Captions expected;
    for (const int32_t n : counts) expected.push_back(std::to_string(n));
    EXPECT_EQ(ChoiceRoadStage::captions(ScreenOf<CutSettingScreen>(s.app).buttons()), expected);
    for (size_t i = 0; i < CutSettingScreen::BUTTONS; ++i)
        expectAt(s.app.background(), *ScreenOf<CutSettingScreen>(s.app).buttons()[i], CutSettingScreen::DefaultPositions()[i]);

    // One click does three things: it stores the count in the object, loads the object into the
    // game view and opens the mode screen. The modes offered earlier are still in place, so the
    // click needs no new offer.
    s.click(*ScreenOf<CutSettingScreen>(s.app).buttons()[3]);
    EXPECT_EQ(photo->pads(), counts[3]);
    EXPECT_EQ(s.view.padDesc(), photo);
    EXPECT_EQ(s.app.getScreen(), "conveyor");
    EXPECT_EQ(ChoiceRoadStage::captions(s.app.conveyorScreen().buttons()),
              (Captions{"Multi Stack", "Single Stack", "Stack\nSearch", "Dual\nSearch"}));
}

TEST(ChoiceRoadTest, FewerPieceCountsHideTheOtherButtons) {
    ChoiceRoadStage s;
    auto object = std::make_shared<CatalogueObject>("odd");
    // A local type is enough, since this test needs nothing from the object but its list of
    // counts.
    struct TwoCounts : CatalogueObject {
        TwoCounts() : CatalogueObject("two") {}
        std::vector<int32_t> possiblePads() const override { return {12, 48}; }
    };
    ScreenOf<CutSettingScreen>(s.app).switchTo(std::make_shared<TwoCounts>());
    EXPECT_EQ(ChoiceRoadStage::captions(ScreenOf<CutSettingScreen>(s.app).buttons()), (Captions{"12", "48"}));
    // The screen is already open with two buttons showing. An object that gives no counts must
    // hide those as well, not leave "12" and "48" from the object before.
    ScreenOf<CutSettingScreen>(s.app).switchTo(object);
    EXPECT_TRUE(ChoiceRoadStage::captions(ScreenOf<CutSettingScreen>(s.app).buttons()).empty());
}

// ------------------------------------------------------------------ ways back

struct BackCase {
    const char* name;
    const char* screen;
    bool byKey;  // the back key, else the back button
};

class WayBack : public testing::TestWithParam<BackCase> {};

TEST_P(WayBack, ResetsTheGameViewAndShowsTheBrowser) {
    const BackCase c = GetParam();
    ChoiceRoadStage s(1280, 720, true);
    const auto sky = s.object(SKY);
    // An object and a level are put in first, so that the level of -1 and the unloaded object
    // checked at the end show a real reset and not the state of a fresh view.
    s.screen->load(sky);
    s.screen->setDifficultyLevel(3);
    ChoiceScreen* shown = nullptr;
    const std::string name = c.screen;
    if (name == "conveyor") {
        // Two modes here and two levels in the next branch: a single choice would pass through,
        // and there would be no screen to go back from.
        s.app.conveyorScreen().setGameAvailableConveyors({"gameover", "stack"});
        s.app.conveyorScreen().switchTo();
        shown = &s.app.conveyorScreen();
    } else if (name == "difficulty") {
        s.screen->createConveyor(s.app.conveyorScreen().conveyors()[1].get());
        s.app.difficultyScreen().setGameAvailableDiffLevels(0b10001);
        s.app.difficultyScreen().switchTo();
        shown = &s.app.difficultyScreen();
    } else {
        auto photo = photoObject();
        photo->setImages({BackgroundOnStage::Picture(300, 300)});
        ScreenOf<CutSettingScreen>(s.app).switchTo(photo);
        shown = &ScreenOf<CutSettingScreen>(s.app);
    }
    ASSERT_EQ(s.app.getScreen(), name);
    // Taken after the screen has opened, so messages from opening it do not count against the way
    // back.
    const std::string before = s.errors();
    if (c.byKey) {
        // The key enters as a stage event and not as a call on the screen, so it takes the same
        // path as a real key press; the step lets it be handled.
        s.stage.injectSimple(platform::StageEvent::Type::BackKey);
        s.step();
    } else {
        s.click(*shown->cancelButton());
    }
    // A count, not a flag: one press must bring the browser up exactly once.
    EXPECT_EQ(s.browser.shown, 1);
    EXPECT_EQ(s.app.getScreen(), "selection");
    // The level is unsigned, and its value for "none" has all bits set; the cast makes that
    // readable as -1.
    EXPECT_EQ(int32_t(s.view.difficultyLevel()), -1) << "the game view was reset";
    EXPECT_FALSE(s.view.setup().objectLoaded());
    EXPECT_EQ(s.errors(), before) << "nothing logged on the way back";
}

INSTANTIATE_TEST_SUITE_P(Screens, WayBack,
                         testing::ValuesIn(std::vector<BackCase>{
                             {"mode back button", "conveyor", false},
                             {"mode back key", "conveyor", true},
                             {"level back button", "difficulty", false},
                             {"level back key", "difficulty", true},
                             {"piece count back button", "cut-setting", false},
                             {"piece count back key", "cut-setting", true},
                         }),
                         platform::TestNames());

TEST(ChoiceRoadTest, AFailedWayBackIsLoggedAndLeavesTheScreen) {
    ChoiceRoadStage s;
    s.app.conveyorScreen().setGameAvailableConveyors({"gameover", "stack"});
    s.app.conveyorScreen().switchTo();
    // The game screen is taken away once the mode screen is open, so the way back fails on the
    // click. The message names the screen being left, and the browser's counter stays at 0.
    s.app.setGameScreen(nullptr);
    s.click(*s.app.conveyorScreen().cancelButton());
    EXPECT_NE(s.errors().find("leaving \"conveyor\""), std::string::npos) << s.errors();
    EXPECT_EQ(s.browser.shown, 0);
}

TEST(ChoiceRoadTest, BackButtonStandsAtTheFirstButtonPlace) {
    ChoiceRoadStage s;
    s.app.conveyorScreen().setGameAvailableConveyors({"gameover", "stack"});
    s.app.conveyorScreen().switchTo();
    const Background& bg = s.app.background();
    const ui::Point c = ChoiceRoadStage::centreOf(*s.app.conveyorScreen().cancelButton());
    // Design point (100, 90) is scaled to the stage and added to the origin that the transform
    // gives with its second argument true. The comparison is in stage pixels, unlike expectAt.
    EXPECT_NEAR(c.x, bg.transformPointX(0, true) + 100 * bg.transformWidth(1), 2.5);
    EXPECT_NEAR(c.y, bg.transformPointY(0, true) + 90 * bg.transformHeight(1), 2.5);
}

// ------------------------------------------------------------------ layout and special folders

TEST(ChoiceLayoutTest, WithoutASpecialFolderModesStandOnTheNinePlacesFromTheFirstShowing) {
    ChoiceRoadStage s;
    ConveyorScreen& modes = s.app.conveyorScreen();
    // Before the first showing the places are those of FirstPositions(). switchTo finds no special
    // folder and moves the buttons to DefaultPositions().
    EXPECT_EQ(modes.positions(), ConveyorScreen::FirstPositions());
    modes.setGameAvailableConveyors({"conveyor", "stack", "gameover"});
    modes.switchTo();
    const Background& bg = s.app.background();
    EXPECT_EQ(bg.transformIndex(), modes.backgroundIndex());
    for (size_t i = 0; i < 3; ++i) expectAt(bg, *modes.buttons()[i], ConveyorScreen::DefaultPositions()[i]);
}

TEST(ChoiceLayoutTest, LevelButtonsFollowAResizeOfTheStage) {
    ChoiceRoadStage s;
    DifficultyScreen& levels = s.app.difficultyScreen();
    s.screen->createConveyor(s.app.conveyorScreen().conveyors()[0].get());
    levels.setGameAvailableDiffLevels(0b11111);
    levels.switchTo();
    s.stage.injectResize(1024, 768);
    s.root->setSize(1024, 768);
    s.step();
    // Called last, when the stage and the root node already have the new size, so that the layout
    // is worked out for 1024 x 768. The design places must come out unchanged, because only the
    // background's transform differs.
    s.app.onResize();
    const Background& bg = s.app.background();
    EXPECT_EQ(bg.transformIndex(), levels.backgroundIndex());
    for (size_t i = 0; i < 5; ++i) expectAt(bg, *levels.buttons()[i], DifficultyScreen::DefaultPositions()[i]);
}

// A special object with an icon of its own.
class IconObject : public CatalogueObject {
public:
    IconObject(const std::string& name, int32_t px, int32_t py, bool withIcon) : CatalogueObject(name) {
        x = px, y = py;
        // Without an icon the pointer stays null, and the button keeps its caption while still
        // taking the object's position.
        if (withIcon) _icon = BackgroundOnStage::Picture(64, 64, 0xFF0000FF);
    }
    std::shared_ptr<platform::Bitmap> icon() const override { return _icon; }

private:
    std::shared_ptr<platform::Bitmap> _icon;
};

// A special folder that records how it was asked to show its background.
class RecordingSpecialFolder : public CatalogueFolder {
public:
    using CatalogueFolder::CatalogueFolder;
    // Records the call and leaves the background alone, so a test can check which folder was asked
    // and what it was given.
    void setBackground(IBackground&, IFolderDesc* next, int32_t defIndex) override {
        fallback = next, defaultIndex = defIndex, ++shown;
    }
    void add(const std::shared_ptr<CatalogueObject>& o) {
        objectList.push_back(o);
        items.push_back(o);
    }
    // Null is also a legitimate argument, for a folder held by the topmost one, so shown has to be
    // checked along with it. The -2 below is no picture index and marks a call that never came.
    IFolderDesc* fallback = nullptr;
    int32_t defaultIndex = -2;
    int shown = 0;
};

// top > mid > leaf, the browser showing leaf; special is put into holder.
struct Tree {
    // The order of these members matters: mid is made from top and leaf from mid, and members are
    // initialised in the order of their declaration.
    std::shared_ptr<CatalogueFolder> top = std::make_shared<CatalogueFolder>("top");
    std::shared_ptr<CatalogueFolder> mid = top->addFolder("mid");
    std::shared_ptr<CatalogueFolder> leaf = mid->addFolder("leaf");
    std::shared_ptr<RecordingSpecialFolder> put(CatalogueFolder& holder, const std::string& name) {
        auto f = std::make_shared<RecordingSpecialFolder>(name);
        // The link upwards is a plain pointer, while the holder shares ownership of the special
        // folder, so the tree must stay alive as long as the folder is used.
        f->parentFolder = &holder;
        holder.specials.push_back(f);
        return f;
    }
};

TEST(ChoiceLayoutTest, AModesFolderDressesTheButtonsItNamesAndKeepsTheOthers) {
    ChoiceRoadStage s;
    Tree tree;
    s.browser.folder = tree.leaf.get();
    auto modesFolder = tree.put(*tree.mid, "modes.ini");
    tree.put(*tree.top, "modes.ini-conveyor-stack-gameover");  // farther up: the nearer plain name wins
    // Three cases in one offer: "stack" has a position and an icon, "gameover" only a position,
    // and "conveyor" is not named at all.
    modesFolder->add(std::make_shared<IconObject>("stack", 300, 400, true));
    modesFolder->add(std::make_shared<IconObject>("gameover", 900, 700, false));
    ConveyorScreen& modes = s.app.conveyorScreen();
    modes.setGameAvailableConveyors({"conveyor", "stack", "gameover"});
    modes.switchTo();

    ASSERT_EQ(modesFolder->shown, 1);
    EXPECT_EQ(modesFolder->fallback, tree.top.get()) << "the folder above the one that held it";
    EXPECT_EQ(modesFolder->defaultIndex, int32_t(modes.backgroundIndex()));
    // The icon takes the place of the caption on "stack", which leaves its text empty.
    EXPECT_EQ(ChoiceRoadStage::captions(modes.buttons()), (Captions{"Conveyor", "", "Multi Stack"}));
    EXPECT_EQ(modes.positions()[0], ConveyorScreen::FirstPositions()[0]) << "kept: no special object";
    EXPECT_EQ(modes.positions()[1], (ChoiceScreen::Position{300, 400}));
    EXPECT_EQ(modes.positions()[2], (ChoiceScreen::Position{900, 700}));

    // The next object offers other modes: a button that its special object does not name keeps its place.
    modesFolder->objectList.clear();
    modes.setGameAvailableConveyors({"stack", "stacksearch"});
    modes.switchTo();
    EXPECT_EQ(ChoiceRoadStage::captions(modes.buttons()), (Captions{"Stack", "Stack\nSearch"}));
    // Places belong to buttons, not to modes: button 1 was moved to (300, 400) for "stack" and
    // keeps that place now that it stands for "stacksearch". The icon does not stay with it, as
    // its caption is back.
    EXPECT_EQ(modes.positions()[1], (ChoiceScreen::Position{300, 400}));
}

TEST(ChoiceLayoutTest, ALevelsFolderNamedForTheModeWinsWithinOneFolder) {
    ChoiceRoadStage s;
    Tree tree;
    s.browser.folder = tree.leaf.get();
    // Both folders lie in leaf, so the order of the names decides. For levels 2 and 3 it is
    // "levels.ini-normal-hard@gameoverone", "levels.ini-normal-hard", "levels.ini@gameoverone",
    // "levels.ini"; the third is the first that exists.
    auto general = tree.put(*tree.leaf, "levels.ini");
    auto forMode = tree.put(*tree.leaf, "levels.ini@gameoverone");
    forMode->add(std::make_shared<IconObject>("hard", 1500, 300, false));
    // The same level at another position, so the place of button 3 shows which folder was used.
    general->add(std::make_shared<IconObject>("hard", 100, 100, false));
    s.screen->createConveyor(s.app.conveyorScreen().conveyors()[3].get());  // "gameoverone"
    DifficultyScreen& levels = s.app.difficultyScreen();
    levels.setGameAvailableDiffLevels(0b01100);
    levels.switchTo();
    EXPECT_EQ(forMode->shown, 1);
    EXPECT_EQ(general->shown, 0);
    EXPECT_EQ(forMode->fallback, tree.mid.get());
    EXPECT_EQ(levels.positions()[3], (ChoiceScreen::Position{1500, 300}));
    EXPECT_EQ(levels.buttons()[3]->text(), "Difficult") << "no icon: the caption stays";
    EXPECT_EQ(levels.positions()[2], DifficultyScreen::DefaultPositions()[2]);
}

TEST(ChoiceLayoutTest, ASpecialFolderInTheTopFolderHasNoFallback) {
    ChoiceRoadStage s;
    Tree tree;
    s.browser.folder = tree.leaf.get();
    // The name follows from mask 0b00110, levels 1 and 2. The search passes leaf and mid without a
    // match before it finds the folder in top.
    auto levelsFolder = tree.put(*tree.top, "levels.ini-simple-normal");
    s.screen->createConveyor(s.app.conveyorScreen().conveyors()[0].get());
    s.app.difficultyScreen().setGameAvailableDiffLevels(0b00110);
    s.app.difficultyScreen().switchTo();
    EXPECT_EQ(levelsFolder->shown, 1);
    // The fallback is the parent of the folder that held the match, and top has none.
    EXPECT_EQ(levelsFolder->fallback, nullptr);
}

} // namespace
} // namespace quadrel
