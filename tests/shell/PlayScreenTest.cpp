// The advanced set-up screen: the setters that every object tap runs (the
// level default completed by the level set, the mode offer on eight buttons),
// the rotation values, and the page itself driven by clicks on its mode
// buttons and slider notches (the default check, the level of a notch, the
// cut that continue would load, cancel).
#include "shell/PlayScreen.h"
#include "support/ShellScreens.h"

#include "figure/IGameMode.h"
#include "shell/Quadrel.h"
#include "hud/Background.h"
#include "hud/TouchButton.h"
#include "hud/TouchSlider.h"
#include "descriptors/PadDesc.h"
#include "shell/AchievementScreen.h"
#include "support/FakeFolderDesc.h"
#include "support/FakePadDesc.h"
#include "support/ShellStage.h"
#include "ui/Image.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace quadrel {
namespace {

// An object of the catalogue with levels, modes and cuts, in no folder.
std::shared_ptr<PadDesc> catalogueObject(const std::string& name, const std::string& cuts = "") {
    // The fields are positional. The first is the name, which the cut test reads back as
    // args()[0]; the modes and the default mode are the tenth and eleventh.
    std::vector<std::string> fields = {name, "0", "0", "31", "1", "0", "1", "1", "0", "conveyor|stack", "stack", "-1",
                                       "0", "0", "0", "", "", "100", "200", "300"};
    // The cuts are the 21st field. Without them the line ends after 20 fields and does not carry
    // an empty one.
    if (!cuts.empty()) fields.push_back(cuts);
    // The parent is null, so these objects never lead the screen to a modes folder.
    return std::make_shared<PadDesc>(nullptr, "Shapes", std::move(fields));
}

// An object inside a folder.
class ObjectIn : public FakePadDesc {
public:
    ObjectIn(IFolderDesc* folder) : FakePadDesc("Shapes+Thing"), _folder(folder) {}
    IFolderDesc* parent() const override { return _folder; }

private:
    // Not owned: the folder has to outlive the objects that point to it.
    IFolderDesc* _folder;
};

// A folder holding the special folder "modes.ini".
class FolderWithModes : public FakeFolderDesc {
public:
    FolderWithModes() : FakeFolderDesc({}) {}
    std::shared_ptr<IFolderDesc> getSpecialFolder(const std::string& name) const override {
        // Any other name gives null, which stands for a special folder that is not there.
        return name == "modes.ini" ? modes : nullptr;
    }
    // The folder is empty; its presence alone is enough to change the layout.
    std::shared_ptr<FakeFolderDesc> modes = std::make_shared<FakeFolderDesc>(std::vector<std::shared_ptr<IPadDesc>>{});
};

class PlayScreenTest : public ::testing::Test {
protected:
    // These tests load no catalogue: with the content browser left out, a return shows "selection" at once
    // instead of the browser's wait for its catalogue.
    PlayScreenTest() { stage.app->setContentBrowser(nullptr); }
    PlayScreen& play() { return ScreenOf<PlayScreen>(*stage.app); }
    // The captions of the visible mode buttons, in order.
    std::vector<std::string> buttons() {
        std::vector<std::string> texts;
        for (const auto& b : play()._buttonsConveyor)
            if (b->visible()) texts.push_back(b->text());
        return texts;
    }
    // What the content browser hands over on a tap, in its order.
    void offer(int32_t defaultLevel, uint32_t levels, double rotation, const std::string& defaultMode,
               const std::vector<std::string>& modes) {
        // The order matters. The level set completes a missing default, and the mode set selects
        // the default mode, so each default has to be there before its set. Passing -1 also clears
        // the level completed by an earlier offer.
        play().setGameAvailableDiffDefault(defaultLevel);
        play().setGameAvailableDiffLevels(levels);
        play().setGameDefaultRotation(rotation);
        play().setGameAvailableConveyorDefault(defaultMode);
        play().setGameAvailableConveyors(modes);
    }
    // Clicks notch k of a slider.
    void clickNotch(const TouchSlider& slider, uint32_t k) { stage.clickOn(*slider._points[k]); }
    // The flag is kept by the achievement screen, not by the page under test, so this reads what
    // the page has reported there.
    bool defaults() { return stage.app->achievementScreen().defaultSettings(); }

    ShellStage stage;
};

TEST_F(PlayScreenTest, RegistersItsBackgroundAndStartsWithTheTenModesAndRotationsForNoSpeed) {
    const Background& bg = stage.app->background();
    const uint32_t index = play().backgroundIndex();
    // The index is used for every read below, so the test stops here if no picture was registered
    // for it.
    ASSERT_LT(index, bg.imageCount());
    EXPECT_GT(index, Background::STANDARD_SCALA);
    EXPECT_EQ(bg.fillMode(index), "zoom");
    EXPECT_EQ(bg.gapLeft(index), 50);
    EXPECT_EQ(bg.gapTop(index), 50);
    std::vector<std::string> ids;
    for (const auto& mode : play().conveyors()) ids.push_back(mode->id());
    // This order is also the order of the mode buttons, whatever order an offer names the modes
    // in.
    EXPECT_EQ(ids, (std::vector<std::string>{"conveyor", "stack", "gameover", "gameoverone", "stacksearch",
                                             "relaxedsearch", "tablesearch", "dualsearch", "dualrelaxed",
                                             "flytocenter"}));
    EXPECT_NE(play().conveyors()[0].get(), nullptr);
    EXPECT_EQ(play().gameAvailableRotations(), (std::array<double, 7>{0, 5, 10, 15, 20, 25, 30}));
    EXPECT_EQ(play()._rotation->numPoints(), 7u);
    EXPECT_EQ(play()._rotation->defaultValue(), 0u);
}

TEST_F(PlayScreenTest, LevelSetCompletesAMissingDefault) {
    struct Case {
        int32_t defaultLevel;
        uint32_t levels;
        int32_t completed;
        uint32_t selected;
    };
    // Bit k of the set stands for level k: 0b01010 offers levels 1 and 3, and in 0b11100 the
    // lowest bit set is 2, which becomes the default when none is named.
    const Case cases[] = {
        {3, 0b01010, 3, 3},   // a named default stays
        {-1, 0b11100, 2, 2},  // none: the lowest offered level
        {-1, 0b00001, 0, 0},
        {-1, 0, -1, 0},       // nothing offered, nothing named: level 0 is started
        {4, 0, 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "default " << c.defaultLevel << " levels " << c.levels);
        // Set anew in each case, because the level set writes the completed default back; the
        // second case would otherwise keep the 3 of the first.
        play().setGameAvailableDiffDefault(c.defaultLevel);
        play().setGameAvailableDiffLevels(c.levels);
        EXPECT_EQ(play().gameAvailableDiffDefault(), c.completed);
        EXPECT_EQ(play().selectedDifficulty(), c.selected);
        EXPECT_EQ(play().gameAvailableDiffLevels(), c.levels);
    }
}

TEST_F(PlayScreenTest, ModeOfferFillsTheButtonsInTableOrder) {
    struct Case {
        std::vector<std::string> ids;
        std::string defaultId;
        bool touch;
        std::vector<std::string> captions;
        std::string selected;  // "" for none
    };
    // This is exactly the reverse of the table, so captions that come out in table order cannot
    // owe it to the offer.
    const std::vector<std::string> all = {"flytocenter", "dualrelaxed", "dualsearch", "tablesearch", "relaxedsearch",
                                          "stacksearch", "gameoverone", "gameover", "stack", "conveyor"};
    const Case cases[] = {
        {{"stack", "conveyor"}, "stack", false, {"Conveyor", "Stack"}, "stack"},
        {{"dualsearch", "gameover"}, "gameover", false, {"Multi Stack"}, "gameover"},  // two players need touch
        {{"dualsearch", "gameover"}, "gameover", true, {"Multi Stack", "Dual\nSearch"}, "gameover"},
        // Ten offered, eight buttons: the first eight of the table; the default beyond them has no button.
        {all, "flytocenter", true,
         {"Conveyor", "Stack", "Multi Stack", "Single Stack", "Stack\nSearch", "Relaxed\nSearch", "Table\nSearch",
          "Dual\nSearch"},
         "conveyor"},
        {{"nosuchmode"}, "nosuchmode", true, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.defaultId + (c.touch ? " with touch" : " without touch"));
        // Touch is set before the offer because it decides whether the dual modes get a button at
        // all.
        play().setTouchAvailable(c.touch);
        play().setGameAvailableConveyorDefault(c.defaultId);
        play().setGameAvailableConveyors(c.ids);
        EXPECT_EQ(buttons(), c.captions);
        EXPECT_LE(play().gameAvailableConveyors().size(), PlayScreen::MODE_BUTTONS);
        // An offer without a known mode leaves nothing selected and no button to look at.
        if (c.selected.empty()) {
            EXPECT_EQ(play().selectedConveyor(), nullptr);
            continue;
        }
        ASSERT_NE(play().selectedConveyor(), nullptr);
        EXPECT_EQ(play().selectedConveyor()->id(), c.selected);
        for (const auto& b : play()._buttonsConveyor) {
            if (!b->visible()) continue;
            // The cast throws unless the button holds exactly an IGameMode pointer, so this also
            // checks the stored type. When the default has no button, no visible button may show
            // 3.
            const bool isDefault = std::any_cast<IGameMode*>(b->userValue())->id() == c.defaultId;
            EXPECT_EQ(b->experience(), isDefault ? 3 : 0) << b->text();
        }
    }
}

TEST_F(PlayScreenTest, RotationValuesCarryTheDefaultAtTheNearestNotch) {
    struct Case {
        double speed;
        std::array<double, 7> values;
        uint32_t notch;
    };
    // The sign is dropped and the nearest notch takes the value: 12 is 2 from 10 and 3 from 15, so
    // it replaces the 10 at notch 2. At equal distance the lower notch wins, as 7.5 replaces 5.
    // Values past the end go to the last notch, as 40 does. Notch 0 always stays 0: 1 is nearer to
    // 0 than to 5, yet goes to notch 1, so that standing still remains a choice.
    const Case cases[] = {
        {0, {0, 5, 10, 15, 20, 25, 30}, 0},    {12, {0, 5, 12, 15, 20, 25, 30}, 2},
        {-7.5, {0, 7.5, 10, 15, 20, 25, 30}, 1}, {40, {0, 5, 10, 15, 20, 25, 40}, 6},
        {3, {0, 3, 10, 15, 20, 25, 30}, 1},    {1, {0, 1, 10, 15, 20, 25, 30}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        play().computeRotations(c.speed);
        EXPECT_EQ(play().gameAvailableRotations(), c.values);
        EXPECT_EQ(play()._rotation->defaultValue(), c.notch);
        // A speed replaces a notch and never adds one.
        EXPECT_EQ(play()._rotation->numPoints(), 7u);
    }
}

TEST_F(PlayScreenTest, LevelNotchesStandForTheOfferedLevels) {
    struct Case {
        int32_t defaultLevel;
        uint32_t levels;
        uint32_t notches, defaultNotch;
        std::vector<std::pair<uint32_t, uint32_t>> moves;  // notch clicked, level then started
    };
    // Notches count only the offered levels, from the lowest up. 0b01010 has two, notch 0 for
    // level 1 and notch 1 for level 3; 0b11100 has three for levels 2, 3 and 4, so notch 2 starts
    // level 4.
    const Case cases[] = {
        {3, 0b01010, 2, 1, {{0, 1}, {1, 3}}},
        {-1, 0b11100, 3, 0, {{2, 4}, {1, 3}, {0, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "levels " << c.levels);
        // The offer comes before the page is entered, as on a tap in the browser, so the page
        // opens with its sliders already set.
        offer(c.defaultLevel, c.levels, 0, "stack", {"stack"});
        play().switchTo(catalogueObject("Cube-2-3-1-6"));
        ASSERT_EQ(stage.app->getScreen(), "play");
        EXPECT_EQ(play()._difficulty->numPoints(), c.notches);
        EXPECT_EQ(play()._difficulty->defaultValue(), c.defaultNotch);
        for (const auto& [notch, level] : c.moves) {
            clickNotch(*play()._difficulty, notch);
            EXPECT_EQ(play()._difficulty->value(), notch);
            EXPECT_EQ(play().selectedDifficulty(), level);
            // The flag has to follow every click both ways: on at the default notch and off at any
            // other.
            EXPECT_EQ(defaults(), notch == c.defaultNotch);
        }
        play().onBack(nullptr);
    }
}

TEST_F(PlayScreenTest, AnyChoiceOffItsDefaultLosesTheDefaultSettingsAndComingBackRestoresThem) {
    // Gives each control a known default: level 2 of five at notch 2, speed 12 in place of the 10
    // at rotation notch 2, and stack on the second button. The object's own cut 2x3 stands at
    // notch 0 before 3x3 and 4x2.
    offer(2, 0b11111, 12, "stack", {"conveyor", "stack"});
    play().switchTo(catalogueObject("Cube-2-3-1-6", "3x3,4x2"));
    EXPECT_TRUE(defaults());
    EXPECT_EQ(play()._continue->experience(), 3);
    struct Move {
        const char* what;
        std::function<void()> away, back;
    };
    // Each pair leaves one default and returns to it while the other three stay put, so a flag
    // that is lost or not restored points to a single control.
    const Move moves[] = {
        {"mode", [&] { stage.clickOn(*play()._buttonsConveyor[0]); },
         [&] { stage.clickOn(*play()._buttonsConveyor[1]); }},
        {"cut", [&] { clickNotch(*play()._cuts, 2); }, [&] { clickNotch(*play()._cuts, 0); }},
        {"level", [&] { clickNotch(*play()._difficulty, 4); }, [&] { clickNotch(*play()._difficulty, 2); }},
        {"rotation", [&] { clickNotch(*play()._rotation, 0); }, [&] { clickNotch(*play()._rotation, 2); }},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.what);
        m.away();
        EXPECT_FALSE(defaults());
        // The continue button shows the same state as the flag, 3 for default settings and 0
        // otherwise.
        EXPECT_EQ(play()._continue->experience(), 0);
        m.back();
        EXPECT_TRUE(defaults());
        EXPECT_EQ(play()._continue->experience(), 3);
    }
    stage.clickOn(*play()._buttonsConveyor[0]);
    EXPECT_EQ(play().selectedConveyor()->id(), "conveyor");
    EXPECT_TRUE(play()._buttonsConveyor[0]->selected());
    EXPECT_FALSE(play()._buttonsConveyor[1]->selected()) << "one mode button selected at a time";
}

TEST_F(PlayScreenTest, ContinueLoadsTheChosenCutUnderItsOwnName) {
    struct Case {
        std::string name, cuts;
        uint32_t notches, defaultNotch, chosen;
        std::string started;  // the list name continue loads
    };
    // The last four numbers of a name are the two sides of the cut, a third factor and the number
    // of pieces. Choosing 3x3 for Cube-2-3-1-6 gives Cube-3-3-1-9, as 3 * 3 * 1 = 9, and 4x2 ends
    // in 4-2-1-8. The object's own cut takes part in the slider: 2x3 stands between 1x1 and 4x2
    // and makes notch 1 the default.
    const Case cases[] = {
        {"Cube-2-3-1-6", "", 1, 0, 0, "Cube-2-3-1-6"},  // one cut: the object itself
        {"Cube-2-3-1-6", "3x3,4x2", 3, 0, 1, "Cube-3-3-1-9"},
        {"my-cube-2-3-1-6", "1x1,4x2", 3, 1, 2, "my-cube-4-2-1-8"},  // a base with "-" keeps it
        {"Cube-2-3-1-6", "3x3,2x3", 2, 0, 0, "Cube-2-3-1-6"},      // the own cut listed once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " " + c.cuts);
        const auto object = catalogueObject(c.name, c.cuts);
        offer(-1, 1, 0, "stack", {"stack"});
        play().switchTo(object);
        EXPECT_EQ(play()._cuts->numPoints(), c.notches);
        EXPECT_EQ(play()._cuts->defaultValue(), c.defaultNotch);
        // Clicks only when the wanted notch is not the current one, so the first and last case
        // test a page nobody has touched.
        if (c.chosen != play()._cuts->value()) clickNotch(*play()._cuts, c.chosen);
        const auto started = play().descToStart();
        if (c.chosen == c.defaultNotch) {
            // Compares the pointers: with the default cut the very same object is started, not a
            // copy.
            EXPECT_EQ(started, object);
        } else {
            const auto* pd = dynamic_cast<const PadDesc*>(started.get());
            // The cast gives null for any other kind of object, and the lines below need the
            // catalogue fields.
            ASSERT_NE(pd, nullptr);
            EXPECT_EQ(pd->args()[0], c.started);
            EXPECT_EQ(pd->completeName(), "Shapes+" + c.started);
            EXPECT_EQ(pd->loader(), object->loader()) << "the object text is not fetched again";
            EXPECT_EQ(object->args()[0], c.name) << "the object's own line is left alone";
        }
        play().onBack(nullptr);
    }
}

TEST_F(PlayScreenTest, ModesFolderPutsTheOfferedModesInAColumn) {
    // Declared before the objects, which keep only a bare pointer to it.
    FolderWithModes folder;
    struct Case {
        std::vector<std::string> ids;
        std::vector<double> ys;
    };
    // The modes spread evenly from -300 to 300: two take the ends, a third stands at 0 between
    // them, and a single one stands at 0.
    for (const Case& c : {Case{{"stack", "conveyor"}, {-300, 300}}, Case{{"stack"}, {0}},
                          Case{{"stack", "conveyor", "gameover"}, {-300, 0, 300}}}) {
        SCOPED_TRACE(c.ids.size());
        offer(-1, 1, 0, "stack", c.ids);
        play().switchTo(std::make_shared<ObjectIn>(&folder));
        // Only as many places as there are modes are compared.
        for (size_t l = 0; l < c.ys.size(); ++l) {
            EXPECT_EQ(play().positions()[l].first, -450);
            EXPECT_DOUBLE_EQ(play().positions()[l].second, c.ys[l]);
        }
        EXPECT_EQ(play()._cuts->numPoints(), 1u) << "an object that is no catalogue line gets one cut notch";
        play().onBack(nullptr);
    }
    // Without a modes folder the plain positions come back.
    FakeFolderDesc plain({});
    // The rounds above left the screen with column places, so this entry shows that they are
    // replaced and not kept.
    offer(-1, 1, 0, "stack", {"stack"});
    play().switchTo(std::make_shared<ObjectIn>(&plain));
    EXPECT_EQ(play().positions().size(), 9u);
    EXPECT_EQ(play().positions()[0], (std::pair<double, double>{640, 810}));
}

TEST_F(PlayScreenTest, CancelAndTheBackKeyReturnToTheBrowser) {
    for (const bool key : {false, true}) {
        SCOPED_TRACE(key ? "back key" : "cancel button");
        // The first round leaves the page, so each round makes the offer and enters it again.
        offer(-1, 1, 0, "stack", {"stack"});
        play().switchTo(catalogueObject("Cube-2-3-1-6"));
        // Without this a page that never opened could pass, since the screen might already be the
        // expected one.
        ASSERT_EQ(stage.app->getScreen(), "play");
        if (key) stage.app->onKeyBack();
        else stage.clickOn(*play()._cancel);
        // The browser shows at once once its catalogue stands, else behind the loading screen's wait.
        const std::string screen = stage.app->getScreen();
        EXPECT_TRUE(screen == "selection" || screen == "loading") << screen;
    }
}

} // namespace
} // namespace quadrel
