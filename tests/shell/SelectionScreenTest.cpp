// The content browser as the player meets it: pages of item buttons, locked
// and hidden items, celebrations with their delays, pulses, folder navigation
// with the back key, the offer that a tap on an object makes, and the photo
// road with a cancelled dialog, a JPEG, a PNG and a picture whose header
// claims a huge size. Everything is driven by mouse clicks on the real screen
// and by frames of a manual clock.
#include "support/WorldViewSettings.h"
#include "services/Native.h"
#include "core/PadFlags.h"
#include "hud/Fireworks.h"
#include "view/Quadrel3D.h"
#include "hud/TouchButton.h"
#include "stores/ResultState.h"
#include "stores/Results.h"
#include "platform/Bitmap.h"
#include "platform/Stores.h"
#include "shell/AchievementScreen.h"
#include "shell/IStartRoad.h"
#include "shell/ShellStartRoad.h"
#include "support/BrowserStage.h"
#include "support/ShellScreens.h"
#include "view/GameScreen.h"
#include "platform/Random.h"
#include "support/FakeCatalogue.h"
#include "support/FakeNativeDevice.h"
#include "support/FakeStage.h"
#include "support/JpegEncoder.h"
#include "support/PngBytes.h"
#include "support/ScratchDir.h"
#include "tween/Tween.h"
#include "tween/UiTweenTarget.h"

#include <gtest/gtest.h>

#include <set>
#include <sys/stat.h>

namespace quadrel {
namespace {

// An object of the test catalogue with the game fields the start road reads.
class Item : public CatalogueObject {
public:
    using CatalogueObject::CatalogueObject;
    // Plain fields stand behind these overrides, so a test can change what the start road is told
    // before it taps the item.
    int32_t pads() const override { return padCount; }
    uint32_t gameAvailableDiffLevels() const override { return levels; }
    std::vector<std::string> gameAvailableModes() const override { return modes; }
    int32_t gameDefaultDiffLevel() const override { return defaultLevel; }
    std::string gameDefaultMode() const override { return defaultMode; }
    // Keeps what the photo road hands over, so a test can check the number and size of the
    // pictures.
    void setImages(std::vector<std::shared_ptr<platform::Bitmap>> pictures) override { images = std::move(pictures); }

    // A count of 0 turns the item into a photo object: a tap then asks for a picture instead of
    // loading a game.
    int32_t padCount = 16;
    // Bit k stands for level k, so 0b11111 offers levels 0 to 4 and 0b00100 offers level 2 alone.
    uint32_t levels = 0b11111;
    std::vector<std::string> modes{"conveyor", "gameover", "stack"};
    int32_t defaultLevel = 2;
    // Deliberately not the first entry of modes, so a default taken from the item can be told from
    // a fallback to the first mode.
    std::string defaultMode = "gameover";
    std::vector<std::shared_ptr<platform::Bitmap>> images;
};

// A folder with an icon position.
class Place : public CatalogueFolder {
public:
    using CatalogueFolder::CatalogueFolder;
    int32_t iconX() const override { return x; }
    int32_t iconY() const override { return y; }
    int32_t x = 0, y = 0;
};

// Item k of a folder page sits on a grid of 8 columns, 200 by 150 design units apart.
std::shared_ptr<Item> addItem(CatalogueFolder& folder, const std::string& name) {
    // The position comes from the number of entries the folder has before this one, folders
    // included. For k = 9 this is column 1 of row 1, so x = 400 and y = 300.
    const int k = int(folder.items.size());
    // Objects are named by their path, as in "Tour+open". The top folder has an empty name, so its
    // objects get no leading plus sign.
    auto item = std::make_shared<Item>(folder.name().empty() ? name : folder.name() + "+" + name);
    item->x = 200 + 200 * (k % 8);
    item->y = 150 + 150 * (k / 8);
    folder.objectList.push_back(item);
    folder.items.push_back(item);
    return item;
}

std::shared_ptr<Place> addPlace(CatalogueFolder& parent, const std::string& name, int32_t x, int32_t y) {
    // Unlike an object, a folder keeps the bare name it is given, even below another folder: the
    // one inside "Tour" is stored and looked up as "Empty".
    auto f = std::make_shared<Place>(name);
    // A plain pointer upwards, while the parent's list shares ownership of the child. The parent
    // has to outlive any use of this link.
    f->parentFolder = &parent;
    f->x = x;
    f->y = y;
    // Folders go in front of the objects already there, which shifts the objects' places in items
    // but leaves their coordinates as they were set.
    parent.items.insert(parent.items.begin(), f);
    return f;
}

// A catalogue whose top shows the folder "Tour" and the object "Intro" (so the browser stays at the top).
struct Catalogue {
    // Members are built in the order of their declaration, and the next two are added to root, so
    // root has to stay first.
    std::shared_ptr<Place> root = std::make_shared<Place>("");
    std::shared_ptr<Place> tour = addPlace(*root, "Tour", 500, 500);
    std::shared_ptr<Item> intro = addItem(*root, "Intro");
    Catalogue() { intro->x = 1400, intro->y = 500; }
};

std::shared_ptr<FakeCondition> condition(bool value) { return std::make_shared<FakeCondition>(value); }

// Records where the start road leads.
struct RecordingRoad : IStartRoad {
    // The offers are kept apart by kind, because the normal and the advanced set-up can be given
    // different choices for the same tap. calls keeps the order across all of them.
    void offerLevels(int32_t def, uint32_t mask) override {
        calls.push_back("levels");
        defaultLevel = def, levels = mask;
    }
    void offerModes(const std::string& def, const std::vector<std::string>& ids) override {
        calls.push_back("modes");
        defaultMode = def, modes = ids;
    }
    void offerAdvanced(int32_t def, uint32_t mask, double, const std::string& mode,
                       const std::vector<std::string>& ids) override {
        calls.push_back("advanced");
        advancedLevel = def, advancedLevels = mask, advancedMode = mode, advancedModes = ids;
    }
    void setDefaultSettings(bool value) override { calls.push_back(value ? "defaults on" : "defaults off"); }
    void loadGame(const std::shared_ptr<IPadDesc>& desc) override { calls.push_back("load " + desc->completeName()); }
    void showModes() override { calls.push_back("mode screen"); }
    void showPieceCounts(const std::shared_ptr<IPadDesc>& desc) override {
        calls.push_back("piece-count screen " + desc->completeName());
    }

    std::vector<std::string> calls;
    // -9 marks a level that was never offered. -1 would not do, since an object without a default
    // level passes exactly that.
    int32_t defaultLevel = -9, advancedLevel = -9;
    uint32_t levels = 0, advancedLevels = 0;
    std::string defaultMode, advancedMode;
    std::vector<std::string> modes, advancedModes;
};

class SelectionScreenTest : public ::testing::Test {
protected:
    // The road is set before a test opens the catalogue, so taps are recorded from the first one
    // on.
    SelectionScreenTest() { s.browser.setStartRoad(&road); }
    // The tour folder entered by a click on its button.
    void enterTour() {
        const auto b = s.buttonOf(*cat.tour);
        ASSERT_NE(b, nullptr);
        s.click(*b);
        ASSERT_EQ(s.browser.activeFolder(), cat.tour.get());
    }
    TouchButton& button(const IDesc& item) {
        const auto b = s.buttonOf(item);
        EXPECT_NE(b, nullptr) << item.completeName() << " shows no button";
        // A reference cannot be empty, so a missing button is reported above and the back button
        // returned in its place. The test then fails with the item's name instead of crashing on a
        // null pointer.
        return b ? *b : *s.browser._cancel;
    }

    BrowserStage s;
    RecordingRoad road;
    Catalogue cat;
};

// ------------------------------------------------------------------ pages

TEST(SelectionPaging, SixtyItemsFillOnePageAndTheSixtyFirstOpensASecond) {
    struct Case {
        int items;
        bool second;
    };
    // The cases sit on both sides of the limit. 61 items leave 1 for the second page; 121 fill the
    // second page as well and still keep the button for the next page visible there.
    for (const Case c : {Case{59, false}, Case{60, false}, Case{61, true}, Case{121, true}}) {
        SCOPED_TRACE(std::to_string(c.items) + " items");
        BrowserStage s;
        auto root = std::make_shared<Place>("");
        std::vector<std::shared_ptr<Item>> items;
        for (int i = 0; i < c.items; ++i) items.push_back(addItem(*root, "o" + std::to_string(i)));
        s.open(root);
        EXPECT_EQ(s.app.getScreen(), "selection");
        EXPECT_EQ(s.shownItems(), std::min(c.items, 60));
        EXPECT_FALSE(s.browser._prev->visible());
        ASSERT_EQ(s.browser._next->visible(), c.second);
        if (!c.second) continue;
        s.click(*s.browser._next);
        EXPECT_EQ(s.browser.offset(), 60);
        EXPECT_EQ(s.shownItems(), std::min(c.items - 60, 60));
        // The item with index 60 is the first of the second page and index 59 the last of the
        // first, so neither is lost or shown twice at the border.
        EXPECT_NE(s.buttonOf(*items[60]), nullptr);
        EXPECT_EQ(s.buttonOf(*items[59]), nullptr);
        EXPECT_TRUE(s.browser._prev->visible());
        EXPECT_EQ(s.browser._next->visible(), c.items > 120);
        s.click(*s.browser._prev);
        EXPECT_EQ(s.browser.offset(), 0);
        EXPECT_EQ(s.shownItems(), 60);
        EXPECT_NE(s.buttonOf(*items[0]), nullptr);
    }
}

TEST_F(SelectionScreenTest, ConditionsDecideWhatShowsWhatReactsAndWhatPulses) {
    auto open = addItem(*cat.tour, "open");
    auto locked = addItem(*cat.tour, "locked");
    locked->enabled = condition(false);
    auto hidden = addItem(*cat.tour, "hidden");
    hidden->visible = condition(false);
    auto revealed = addItem(*cat.tour, "revealed");
    revealed->visible = condition(true);
    auto finished = addItem(*cat.tour, "finished");
    auto tutorial = addItem(*cat.tour, "tutorial");
    tutorial->flags = PadFlags::FLAG_TUTORIAL;
    auto empty = addPlace(*cat.tour, "Empty", 900, 900);
    auto hiddenFolder = addPlace(*cat.tour, "Secret", 1100, 900);
    // This folder holds an object, so its condition is the one reason left for not showing it,
    // unlike the empty folder above.
    addItem(*hiddenFolder, "inside");
    hiddenFolder->visible = condition(false);
    Results& results = Results::Instance();
    // Results are written before the catalogue opens, because the page is built from them. This
    // object also gets the opened mark, so it should show its stars and no pulse; the tutorial
    // object gets a result only.
    results.addResult(finished->completeName(), 2, 100, 0, 0);
    results.setState(finished->completeName(), ResultState::RESULT_STATE_OPENED);
    results.addResult(tutorial->completeName(), 3, 100, 0, 0);
    s.open(cat.root);
    enterTour();
    s.run(500);

    // What one button should look like. experience is compared only in rows with stars set, so the
    // values in the other rows describe the item without being checked.
    struct Row {
        const char* what;
        IDesc* item;
        bool shown, enabled, pulses, stars;
        int32_t experience;
    };
    const Row rows[] = {
        {"no conditions, never opened", open.get(), true, true, true, false, -1},
        {"locked", locked.get(), true, false, false, false, -1},
        {"hidden", hidden.get(), false, false, false, false, -1},
        {"shown by its condition", revealed.get(), true, true, true, false, -1},
        {"finished with 2 stars", finished.get(), true, true, false, true, 2},
        {"tutorial with 3 stars", tutorial.get(), true, true, true, false, 3},
        {"folder without content", empty.get(), false, false, false, false, -1},
        {"folder hidden by its condition", hiddenFolder.get(), false, false, false, false, -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const auto b = s.buttonOf(*r.item);
        // Button and expectation must agree on presence; hidden rows end here, as there is no
        // button left to look at.
        ASSERT_EQ(b != nullptr, r.shown);
        if (!b) continue;
        EXPECT_EQ(b->enabled(), r.enabled);
        EXPECT_EQ(BrowserStage::pulsing(b), r.pulses);
        EXPECT_EQ(b->showExperience(), r.stars);
        if (r.stars) {
            EXPECT_EQ(b->experience(), r.experience);
        }
    }
    EXPECT_NE(results.getState(revealed->completeName()) & ResultState::RESULT_STATE_REVEALED, 0u);
    EXPECT_EQ(results.getState(open->completeName()) & ResultState::RESULT_STATE_REVEALED, 0u)
        << "an object without a visibility condition is never revealed";

    // The locked item is tapped while the record is still empty, so any reaction would show.
    // Tapping the open one afterwards proves that taps on this page do arrive.
    s.click(button(*locked));
    EXPECT_TRUE(road.calls.empty()) << "a locked item does not react to a tap";
    s.click(button(*open));
    ASSERT_FALSE(road.calls.empty());
    EXPECT_EQ(road.calls.back(), "mode screen");
}

// ------------------------------------------------------------------ celebrations

// The moments (ms after the start) at which new firework sprites first appear over each button.
struct FireworkWatch {
    // Finds out which button a firework belongs to from where its sprites first appear, since the
    // sprites carry no link to a button. Watched buttons must therefore stand well apart.
    explicit FireworkWatch(BrowserStage& stage) : s(stage) {}
    // Runs frames for ms and notes, per watched button, when sprites start near it.
    void run(double ms, const std::vector<const TouchButton*>& buttons, std::vector<double>& firstSeen) {
        // -1 stands for a button that had no firework during the whole run; otherwise the entry is
        // the time of its first one.
        firstSeen.assign(buttons.size(), -1);
        const double start = s.clock.nowMs();
        // Starts empty for each run, so sprites already in the air count as new in its first
        // frame.
        std::set<const ui::Node*> seen;
        while (s.clock.nowMs() < start + ms) {
            s.frame();
            std::set<const ui::Node*> now;
            for (const auto& sprite : s.browser._fireworks->overlays()) {
                now.insert(sprite.get());
                // A sprite is placed once, in the frame where it turns up. Its later flight could
                // carry it over another button and would give a wrong match.
                if (seen.count(sprite.get())) continue;
                const ui::Point at = sprite->localToGlobal({sprite->width() / 2, sprite->height() / 2});
                for (size_t i = 0; i < buttons.size(); ++i) {
                    const ui::Point a = buttons[i]->localToGlobal({0, 0});
                    const ui::Point b = buttons[i]->localToGlobal({buttons[i]->width(), buttons[i]->height()});
                    // Sprites may start a little outside the button, so its box is widened by 60
                    // stage units on each side.
                    const double margin = 60;
                    if (at.x >= a.x - margin && at.x <= b.x + margin && at.y >= a.y - margin &&
                        at.y <= b.y + margin && firstSeen[i] < 0)
                        firstSeen[i] = s.clock.nowMs() - start;
                }
            }
            // Replaced, not added to: a node that leaves the overlays and comes back later is a
            // new sprite again.
            seen = now;
        }
    }
    BrowserStage& s;
};

TEST_F(SelectionScreenTest, ItemsUnlockedOrShownSinceTheLastSightAreCelebratedInTurn) {
    auto a = addItem(*cat.tour, "a");
    auto b = addItem(*cat.tour, "b");
    auto shownLocked = addItem(*cat.tour, "c");
    auto shownOpen = addItem(*cat.tour, "d");
    // Four kinds of change are prepared: a and b will unlock, shownLocked will appear while still
    // locked, and shownOpen will appear ready to play.
    a->enabled = condition(false);
    b->enabled = condition(false);
    // Far apart, so each firework is told by its place.
    a->x = 200, a->y = 150;
    b->x = 1700, b->y = 150;
    shownOpen->x = 200, shownOpen->y = 900;
    shownLocked->x = 1700, shownLocked->y = 900;
    shownLocked->enabled = condition(false);
    shownLocked->visible = condition(false);
    shownOpen->visible = condition(false);
    s.open(cat.root);
    enterTour();
    FireworkWatch watch(s);
    std::vector<double> first;
    // Gives a celebration four seconds to start. The page was built for the first time, so there
    // is no earlier sight to compare with and both entries must stay at -1.
    watch.run(4000, {&button(*a), &button(*b)}, first);
    EXPECT_EQ(first, (std::vector<double>{-1, -1})) << "the first sight in a run is never celebrated";

    // What a won game changes: a and b unlock, c shows still locked, d shows open. The player comes back.
    for (const auto& item : {a, b}) std::static_pointer_cast<FakeCondition>(item->enabled)->set(true);
    std::static_pointer_cast<FakeCondition>(shownLocked->visible)->set(true);
    std::static_pointer_cast<FakeCondition>(shownOpen->visible)->set(true);
    s.browser.switchTo();
    TouchButton& c = button(*shownLocked);
    TouchButton& d = button(*shownOpen);
    // Newly shown items start out fully transparent, so they do not appear before their turn in
    // the celebration.
    EXPECT_EQ(c.alpha(), 0);
    EXPECT_EQ(d.alpha(), 0);
    // a at 1 s, b 1.5 s later; then 2 s more before d's fireworks and fade (6 s); c fades in 1.5 s after (7.5 s).
    watch.run(5900, {&button(*a), &button(*b), &d, &c}, first);
    ASSERT_EQ(first.size(), 4u);
    // The 70 ms of tolerance allow for events being seen only at the end of a frame.
    EXPECT_NEAR(first[0], 1000, 70);
    EXPECT_NEAR(first[1], 2500, 70);
    // The run stops 100 ms before the sixth second, so d must have neither fireworks nor any
    // opacity yet.
    EXPECT_EQ(first[2], -1) << "not yet";
    EXPECT_EQ(d.alpha(), 0);
    // This call refills first with two entries: index 0 is now d and index 1 is c. The run covers
    // about 5.9 s to 6.4 s, in which d begins and c is still waiting.
    watch.run(500, {&d, &c}, first);
    EXPECT_GE(first[0], 0) << "d's fireworks at 6 s";
    EXPECT_EQ(first[1], -1) << "a locked item gets no fireworks";
    EXPECT_GT(d.alpha(), 0);
    EXPECT_EQ(c.alpha(), 0);
    s.run(1200);  // past 7.5 s: c's fade has started
    EXPECT_GT(c.alpha(), 0);
    s.run(600);
    EXPECT_DOUBLE_EQ(c.alpha(), 1);
    EXPECT_DOUBLE_EQ(d.alpha(), 1);
    // Both count as revealed, the locked one too: the mark records that an item was shown, not
    // that it can be played.
    for (const auto& item : {shownLocked, shownOpen})
        EXPECT_NE(Results::Instance().getState(item->completeName()) & ResultState::RESULT_STATE_REVEALED, 0u);
}

TEST_F(SelectionScreenTest, ATapDuringTheCelebrationEndsItAtOnceAndLeavesNoItemUnseen) {
    // The tapped object offers nothing the recorder opens, so the browser stays, as it does when no mode is offered.
    auto tapped = addItem(*cat.tour, "tapped");
    auto later = addItem(*cat.tour, "later");
    later->visible = condition(false);
    later->enabled = condition(false);
    s.open(cat.root);
    enterTour();
    std::static_pointer_cast<FakeCondition>(later->visible)->set(true);
    s.browser.switchTo();
    EXPECT_EQ(button(*later).alpha(), 0);
    // Stops well before the item's turn, so the tap meets a celebration that still has steps
    // waiting.
    s.run(300);
    s.click(button(*tapped));
    EXPECT_EQ(road.calls.back(), "mode screen");
    EXPECT_EQ(s.app.getScreen(), "selection");
    EXPECT_EQ(Tween::ListedCount(), 0u) << "no celebration step is left pending";
    // Dropping the pending fade alone would leave the item transparent for good, so ending the
    // celebration also has to bring it to full opacity.
    EXPECT_DOUBLE_EQ(button(*later).alpha(), 1) << "the item that was to fade in shows";
    // Runs past the time of the dropped steps to show that none of them still touches the item.
    s.run(3000);
    EXPECT_DOUBLE_EQ(button(*later).alpha(), 1);
}

// ------------------------------------------------------------------ navigation

TEST_F(SelectionScreenTest, FoldersOpenOnTheirFirstPageAndTheBackKeyGoesUpThenExits) {
    // One object more than a page holds, so that the folder has a second page to be left from.
    for (int i = 0; i < 61; ++i) addItem(*cat.tour, "o" + std::to_string(i));
    int exits = 0;
    // Counts exits instead of ending the run, which lets the test go on after the back key at the
    // top.
    s.app.setExit([&] { ++exits; });
    s.open(cat.root);
    ASSERT_NE(s.buttonOf(*cat.tour), nullptr);
    EXPECT_TRUE(s.browser._exit->visible());
    EXPECT_FALSE(s.browser._cancel->visible());
    EXPECT_TRUE(s.browser._options->visible());
    EXPECT_TRUE(BrowserStage::pulsing(s.buttonOf(*cat.tour))) << "a folder never entered pulses";

    enterTour();
    EXPECT_NE(Results::Instance().getState("Tour") & ResultState::RESULT_STATE_OPENED, 0u);
    EXPECT_TRUE(s.browser._cancel->visible());
    EXPECT_FALSE(s.browser._exit->visible());
    EXPECT_EQ(s.shownItems(), 60);
    s.click(*s.browser._next);
    EXPECT_EQ(s.browser.offset(), 60);

    // Pressed on the second page. The key leaves the folder in one step and does not go back to
    // the first page before that.
    s.app.onKeyBack();
    EXPECT_EQ(s.browser.activeFolder(), cat.root.get());
    EXPECT_EQ(s.browser.offset(), 0);
    EXPECT_EQ(exits, 0);
    EXPECT_FALSE(BrowserStage::pulsing(s.buttonOf(*cat.tour))) << "an entered folder no longer pulses";
    enterTour();
    EXPECT_EQ(s.browser.offset(), 0) << "a folder always opens on its first page";
    s.click(*s.browser._cancel);
    EXPECT_EQ(s.browser.activeFolder(), cat.root.get());
    // The same key now has no folder to leave. The count was still 0 after the first press, so
    // this press alone accounts for the exit.
    s.app.onKeyBack();
    EXPECT_EQ(exits, 1) << "the back key at the top exits";
}

TEST_F(SelectionScreenTest, OptionsAndCreditsReturnToTheBrowser) {
    addItem(*cat.tour, "object");
    s.open(cat.root);
    enterTour();
    // Each control is paired with the screen it opens. Both are tried from inside the folder,
    // because a return to the top page would go unnoticed if the test started there.
    for (const auto& [control, screen] : {std::pair{s.browser._options, "options"}, std::pair{s.browser._credits, "credits"}}) {
        SCOPED_TRACE(screen);
        s.click(*control);
        EXPECT_EQ(s.app.getScreen(), screen);
        s.app.onKeyBack();
        EXPECT_EQ(s.app.getScreen(), "selection");
        EXPECT_EQ(s.browser.activeFolder(), cat.tour.get()) << "the page that was left";
    }
}

TEST(SelectionDevice, OnAnIPhoneTheTopLevelHasNoExitAndElsewhereTheExitEndsTheRun) {
    platform::ManualClock clock{1000};
    platform::FakeStage stage(clock);
    FakeNativeDevice device;
    device.os = "iPhone OS";
    // Comes before any BrowserStage is built, so the browser sees this device. It hands over
    // references to two locals, which is why the test ends with Native::Reset().
    Native::Init(stage, device);
    {
        // The inner block destroys this browser before the device changes its system name, so the
        // two halves share no screen state.
        BrowserStage s;
        Catalogue cat;
        s.open(cat.root);
        EXPECT_FALSE(s.browser._exit->visible());
        EXPECT_FALSE(s.browser._cancel->visible());
        // Without an exit the back key at the top has nothing to do: the run goes on and the
        // browser stays in place.
        s.app.onKeyBack();
        EXPECT_FALSE(stage.exiting());
        EXPECT_EQ(s.app.getScreen(), "selection");
    }
    // The same device object is changed in place; the browser built next picks up the new name
    // without another Native::Init.
    device.os = "Linux";
    {
        BrowserStage s;
        Catalogue cat;
        s.open(cat.root);
        ASSERT_TRUE(s.browser._exit->visible());
        // No exit function is set on the application here, so the click has to travel through the
        // device to the stage.
        s.click(*s.browser._exit);
        EXPECT_TRUE(stage.exiting()) << "elsewhere the exit button ends the run through the device";
    }
    Native::Reset();
}

// A top folder whose content arrives when the test says so.
class LoadingPlace : public Place {
public:
    using Place::Place;
    // Holds the whole catalogue back until loaded is set, which lets a test look at the browser
    // while it is still waiting.
    bool contentLoaded() const override { return loaded; }
    bool loaded = false;
};

TEST(SelectionLoading, TheBrowserWaitsForTheCatalogueAndSkipsEveryChainOfSingleFolders) {
    struct Case {
        const char* what;
        bool singleFolderChain;  // the top holds one folder, which holds one folder with the objects
        bool topObject;          // the top holds an object too
        bool special;            // the top holds a special folder too
    };
    for (const Case c : {Case{"a chain of single folders", true, false, false},
                         Case{"a single folder beside a special folder", true, false, true},
                         Case{"a folder beside an object", true, true, false}}) {
        SCOPED_TRACE(c.what);
        BrowserStage s;
        auto top = std::make_shared<LoadingPlace>("");
        auto first = addPlace(*top, "First", 500, 500);
        auto second = addPlace(*first, "Second", 500, 500);
        auto object = addItem(*second, "object");
        if (c.topObject) addItem(*top, "beside");
        // A special folder next to the single one must not stop the browser from going down the
        // chain.
        if (c.special) top->addFolder("modes.ini");
        s.browser.setCatalogue(top);
        s.browser.loadObjects();
        EXPECT_FALSE(s.browser.isLoaded());
        // The text names what is still missing, and it turns empty once the folder has loaded.
        EXPECT_EQ(s.browser.pendingItems(), "the top folder");
        s.browser.switchTo();
        s.run(1000);
        EXPECT_EQ(s.app.getScreen(), "loading") << "the browser waits on the loading screen";
        top->loaded = true;
        s.run(250);
        EXPECT_EQ(s.app.getScreen(), "selection");
        EXPECT_EQ(s.browser.pendingItems(), "");
        // With an object beside the folder there is a real choice at the top, so the browser stays
        // there. Otherwise "First" holds nothing but "Second", both levels are skipped, and the
        // page opens on the folder with the object.
        const std::shared_ptr<IFolderDesc> expected =
            c.topObject ? std::shared_ptr<IFolderDesc>(top) : std::shared_ptr<IFolderDesc>(second);
        EXPECT_EQ(s.browser.activeFolder(), expected.get());
        // Root() moves down together with the start folder, so the skipped levels cannot be
        // reached by going back.
        EXPECT_EQ(SelectionScreen::Root(), expected);
        EXPECT_EQ(s.buttonOf(*object) != nullptr, !c.topObject);
        EXPECT_TRUE(s.browser._exit->visible()) << "the folder reached is the top level";
    }
}

TEST(SelectionStore, EnteringAFolderAgainOrBuildingAPageAgainWritesNothing) {
    platform::ScratchDir dir;
    // Given a directory, the stores work on real files. The directory is declared first and
    // therefore outlives the stage that uses it.
    BrowserStage s(1280, 720, dir.path());
    Catalogue cat;
    auto revealed = addItem(*cat.tour, "revealed");
    revealed->visible = condition(true);
    s.open(cat.root);
    const std::string file = dir.path() + "/" + platform::Stores::fileName(Results::STORE_NAME);
    // A changed inode number is taken as the sign of a write, which relies on the store putting a
    // new file in place of the old one. Without a file the result is 0, and the check below rules
    // that out before any comparison.
    auto inode = [&] {
        struct stat st {};
        return ::stat(file.c_str(), &st) == 0 ? uint64_t(st.st_ino) : 0;
    };
    s.click(*s.buttonOf(*cat.tour));  // OPENED for the folder, REVEALED for the object: written
    const uint64_t written = inode();
    ASSERT_NE(written, 0u);
    // Goes through both cases that set marks already set: entering the folder a second time, then
    // building the same page again with switchTo().
    s.click(*s.browser._cancel);
    s.click(*s.buttonOf(*cat.tour));
    s.browser.switchTo();
    EXPECT_EQ(inode(), written) << "nothing changed, so nothing was written";
    EXPECT_EQ(Results::Instance().getState("Tour"), ResultState::RESULT_STATE_OPENED);
}

// ------------------------------------------------------------------ the object road

TEST(SelectionOffer, ATapOffersTheDefaultsOnlyOnAnUnfinishedObjectWithConditions) {
    const std::vector<std::string> all{"conveyor", "gameover", "stack"};
    // The first fields describe the object, the rest what the normal offer should contain. An
    // object with a condition and no result yet offers just its default level and mode; a missing
    // default lifts that limit for its own part alone.
    struct Case {
        const char* what;
        bool conditioned, finished;
        int32_t defaultLevel;
        std::string defaultMode;
        uint32_t levels;
        std::string offeredDefault;
        std::vector<std::string> modes;
    };
    const Case cases[] = {
        {"no conditions", false, false, 2, "gameover", 0b11111, "gameover", all},
        {"conditions, never finished", true, false, 2, "gameover", 0b00100, "gameover", {"gameover"}},
        {"conditions, no default level", true, false, -1, "gameover", 0b11111, "gameover", {"gameover"}},
        {"conditions, no default mode", true, false, 2, "", 0b00100, "conveyor", all},
        {"conditions, finished once", true, true, 2, "gameover", 0b11111, "gameover", all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BrowserStage s;
        RecordingRoad road;
        s.browser.setStartRoad(&road);
        Catalogue cat;
        auto item = addItem(*cat.tour, "item");
        item->defaultLevel = c.defaultLevel;
        item->defaultMode = c.defaultMode;
        if (c.conditioned) item->enabled = condition(true);
        // A result with 0 stars is enough to count as finished, and from then on every level and
        // mode is offered.
        if (c.finished) Results::Instance().addResult(item->completeName(), 0, 10, 0, 0);
        s.open(cat.root);
        s.click(*s.buttonOf(*cat.tour));
        ASSERT_NE(s.buttonOf(*item), nullptr);
        s.click(*s.buttonOf(*item));
        // The order is part of the check: the offers and the mark are in place before the game
        // loads, and the mode screen opens last. The limit on the choices changes their content,
        // not these steps.
        EXPECT_EQ(road.calls, (std::vector<std::string>{"levels", "modes", "advanced", "defaults on",
                                                        "load Tour+item", "mode screen"}));
        EXPECT_EQ(road.defaultLevel, c.defaultLevel);
        EXPECT_EQ(road.levels, c.levels);
        // Without a default mode the first one in the list, "conveyor", is offered as the default.
        EXPECT_EQ(road.defaultMode, c.offeredDefault);
        EXPECT_EQ(road.modes, c.modes);
        EXPECT_EQ(road.advancedLevels, 0b11111u) << "the advanced set-up gets everything";
        EXPECT_EQ(road.advancedModes, all);
    }
}

TEST(SelectionMarks, TheObjectRoadSetsBothDefaultSettingsMarksAndThePhotoRoadClearsBoth) {
    BrowserStage s;
    TestView view;
    platform::Random random{7};
    auto game = std::make_shared<GameScreen>();
    // The game screen gets its services and view before the application receives it, so the road
    // finds a view to mark.
    game->createChildren({s.clock, s.timers, random, Results::Instance()}, &view);
    s.app.setGameScreen(game);
    ShellStartRoad road(s.app, {s.app.difficultyScreen(), s.app.conveyorScreen(), ScreenOf<PlayScreen>(s.app),
                                ScreenOf<CutSettingScreen>(s.app), s.app.achievementScreen()});
    road.setDefaultSettings(true);
    EXPECT_TRUE(s.app.achievementScreen().defaultSettings());
    EXPECT_TRUE(view.defaultSettings());
    road.setDefaultSettings(false);
    EXPECT_FALSE(s.app.achievementScreen().defaultSettings());
    EXPECT_FALSE(view.defaultSettings());
    // The stage was declared before the view and the random source and outlives them, so the
    // application has to let go of the game screen that uses them before the test returns.
    s.app.setGameScreen(nullptr);
}

// ------------------------------------------------------------------ the photo road

// A file dialog whose answer the test gives.
struct Dialog {
    // Lives in the test while the browser owns the pick. Changing the state here is how the test
    // answers a dialog that is already open.
    platform::IFilePick::State state = platform::IFilePick::State::Pending;
    std::string path, error;
    int opened = 0;
};

// Reads the shared Dialog afresh on every call and keeps no copy, so a new answer is seen at the
// next poll.
class ScriptedPick : public platform::IFilePick {
public:
    explicit ScriptedPick(Dialog& d) : _d(d) {}
    State poll() override { return _d.state; }
    std::string path() override { return _d.path; }
    std::string error() override { return _d.error; }

private:
    Dialog& _d;
};

std::string bytesOf(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

platform::Bitmap picture(int w, int h) {
    platform::Bitmap b(w, h, 0x3366CCFF);
    b.setPixel(0, 0, 0xFF0000FF);
    return b;
}

TEST(SelectionPhoto, ThePickedPictureGoesToThePieceCountScreenAndEveryFailureBackToTheBrowser) {
    using State = platform::IFilePick::State;
    platform::ScratchDir dir;
    // The two good pictures differ in size, 8 x 4 and 6 x 9, so the size that reaches the object
    // tells which file was read.
    const std::string jpeg = dir.write("photo.JPG", bytesOf(platform::JpegEncoder::encode(picture(8, 4),
                                                                                      platform::JpegEncoder::Kind::Baseline)));
    const std::string png = dir.write("photo.png", bytesOf(picture(6, 9).encodePng()));
    // A header that claims 100000 x 100000 pixels, with one row of data.
    const std::string huge = dir.write(
        "huge.png", bytesOf(platform::PngBytes()
                                .header(100000, 100000, 8, 6)
                                .data(platform::PngBytes::rgbaScanlines({0xFFFFFFFF}, 1))
                                .end()
                                .bytes()));
    // The name ends like a picture's but the content is plain text, so the refusal has to come
    // from reading the file.
    const std::string text = dir.write("notes.png", "these are no pixels");
    // One answer of the dialog and what should follow from it. width decides which of the two
    // outcomes is checked, and its value 0 stands for a return to the browser.
    struct Case {
        const char* what;
        State answer;
        std::string path;
        int width, height;    // 0: no picture taken
        const char* logged;   // a text the error log must hold, "" for none
    };
    const Case cases[] = {
        {"cancelled", State::Cancelled, "", 0, 0, ""},
        {"a JPEG", State::Chosen, jpeg, 8, 4, ""},
        {"a PNG", State::Chosen, png, 6, 9, ""},
        {"a header that claims a huge picture", State::Chosen, huge, 0, 0, "huge.png"},
        {"a file that is no picture", State::Chosen, text, 0, 0, "notes.png"},
        {"the dialog failed", State::Failed, "", 0, 0, "no dialog program"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BrowserStage s;
        RecordingRoad road;
        Dialog dialog;
        s.browser.setStartRoad(&road);
        // The factory runs each time a dialog is opened, so opened counts dialogs and not polls.
        s.browser.setPickFactory([&dialog] {
            ++dialog.opened;
            return std::make_unique<ScriptedPick>(dialog);
        });
        Catalogue cat;
        auto photo = addItem(*cat.tour, "photo");
        // Without pads the tap takes the photo road.
        photo->padCount = 0;
        s.open(cat.root);
        s.click(*s.buttonOf(*cat.tour));
        s.click(*s.buttonOf(*photo));
        EXPECT_EQ(road.calls, (std::vector<std::string>{"levels", "modes", "advanced", "defaults off"}))
            << "a photo game inherits no default-settings marks and loads nothing yet";
        EXPECT_EQ(s.app.getScreen(), "loading");
        // A single frame of 50 ms, half of the wait. The next run takes the total past 100 ms and
        // the dialog opens.
        s.frame(50);
        EXPECT_EQ(dialog.opened, 0) << "the dialog waits 100 ms for the loading screen";
        s.run(100);
        EXPECT_EQ(dialog.opened, 1);
        // The answer is still pending for half a second. Waiting must happen by polling between
        // frames, since a blocking dialog would never let this call return.
        s.run(500);
        EXPECT_EQ(s.app.getScreen(), "loading") << "the frames go on while the dialog is open";
        // The answer comes in between two frames and is picked up during the run that follows, so
        // state, path and error are all set before it.
        dialog.state = c.answer;
        dialog.path = c.path;
        dialog.error = c.answer == State::Failed ? "no dialog program" : "";
        s.run(300);
        EXPECT_FALSE(s.browser.photoRoad().dialogOpen());
        if (c.width) {
            ASSERT_EQ(photo->images.size(), 1u);
            EXPECT_EQ(photo->images[0]->width(), c.width);
            EXPECT_EQ(photo->images[0]->height(), c.height);
            EXPECT_EQ(road.calls.back(), "piece-count screen Tour+photo");
            EXPECT_FALSE(s.browser.photoRoad().error());
        } else {
            // Nothing may be left on the object after a failure. The oversized header alone asks
            // for 100000 x 100000 x 4 bytes, about 40 GB, so that file has to be turned down and
            // not unpacked.
            EXPECT_TRUE(photo->images.empty());
            EXPECT_EQ(s.app.getScreen(), "selection");
            EXPECT_EQ(s.browser.activeFolder(), cat.tour.get()) << "back on the page that was left";
            EXPECT_NE(s.buttonOf(*photo), nullptr);
            // The object still has no pads, so another tap would take the photo road again.
            EXPECT_EQ(photo->pads(), 0);
        }
        const std::string log = s.app.errorLog().text();
        if (*c.logged) {
            EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        } else {
            // A cancelled dialog is a normal answer and not an error, so it leaves the log as
            // empty as a good picture does.
            EXPECT_EQ(log, "");
        }
        // Checked again at the end: neither a failure nor a cancelled dialog may open another one
        // by itself.
        EXPECT_EQ(dialog.opened, 1);
    }
}

} // namespace
} // namespace quadrel
