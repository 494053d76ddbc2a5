/*
 * Checks what a browser page makes of a catalogue folder, using real results over in-memory or
 * recording stores. BrowserPage::build takes a folder, an offset, the celebration table and the
 * results, and yields slots, paging flags and timed celebration steps. A build also leaves traces:
 * it stores the revealed state in the results and the last seen conditions in the table, so a
 * second build with the same two objects depends on the first. The remaining tests feed the table
 * directly and follow the descent through chains of single folders.
 */
#include "core/PadFlags.h"
#include "stores/ResultState.h"
#include "stores/Results.h"
#include "platform/MemoryStore.h"
#include "shell/BrowserPage.h"
#include "shell/CelebrationTable.h"
#include "support/FakeCatalogue.h"
#include "support/RecordingStore.h"
#include "support/TestNames.h"

#include <gtest/gtest.h>

#include <array>

namespace quadrel {
namespace {

// Object names count from 0, so the name shows the item's offset in the folder: "top+o60" is the
// 61st object.
std::shared_ptr<CatalogueFolder> folderOf(int objects) {
    auto f = std::make_shared<CatalogueFolder>("top");
    for (int i = 0; i < objects; ++i) f->addObject("top+o" + std::to_string(i));
    return f;
}

// Counts the shown flags instead of taking the size of slots(), because slots without an item are
// in the list too.
int shownCount(const BrowserPage& p) {
    int n = 0;
    for (const auto& s : p.slots()) n += s.shown ? 1 : 0;
    return n;
}

// Googletest builds a new fixture for each test, so no results or last seen conditions carry over
// from one test to the next.
class BrowserPageTest : public ::testing::Test {
protected:
    Results results{std::make_shared<platform::MemoryStore>("quadrel/results")};
    CelebrationTable table;
};

TEST_F(BrowserPageTest, PagingAtSixtyAndSixtyOneItems) {
    auto sixty = BrowserPage::build(*folderOf(60), 0, table, results);
    EXPECT_EQ(shownCount(sixty), 60);
    EXPECT_FALSE(sixty.nextShown());
    EXPECT_FALSE(sixty.prevShown());

    auto f61 = folderOf(61);
    auto first = BrowserPage::build(*f61, 0, table, results);
    EXPECT_TRUE(first.nextShown());
    // A page holds 60 items, so the second one starts at offset 60 and shows the single item left
    // over from 61.
    const int32_t second = BrowserPage::nextOffset(0);
    auto page2 = BrowserPage::build(*f61, second, table, results);
    EXPECT_EQ(shownCount(page2), 1);
    EXPECT_EQ(page2.slots()[0].item->completeName(), "top+o60");
    EXPECT_TRUE(page2.prevShown());
    EXPECT_FALSE(page2.nextShown());
    EXPECT_EQ(BrowserPage::prevOffset(second), 0);
    // An offset less than a page from the start goes back to 0, not to 30 - 60 = -30.
    EXPECT_EQ(BrowserPage::prevOffset(30), 0);
}

TEST_F(BrowserPageTest, HiddenSlotsWaitOnTheGridAndShownOnesTakeTheIconPosition) {
    auto f = folderOf(1);
    // The downcast is unchecked; it holds because folderOf fills the folder with catalogue
    // objects. It is needed to set the icon position.
    auto o = std::static_pointer_cast<CatalogueObject>(f->objectList[0]);
    o->x = 333;
    o->y = 444;
    auto page = BrowserPage::build(*f, 0, table, results);
    EXPECT_EQ(page.slots()[0].x, 333);
    EXPECT_EQ(page.slots()[0].y, 444);
    // The folder has one object, so slot 17 has no item and keeps its grid place, here (300, 200).
    EXPECT_EQ(page.slots()[17].x, 1 * 100 + 200);
    EXPECT_EQ(page.slots()[17].y, 1 * 100 + 100);
}

// Hidden items keep their slot and their item, which is why they can still be looked up by name. A
// pulse needs an item that is enabled and not yet opened, and a folder without content is not
// shown.
TEST_F(BrowserPageTest, ConditionsDecideEnabledShownAndPulse) {
    auto f = std::make_shared<CatalogueFolder>("top");
    auto open = f->addObject("top+open");
    auto locked = f->addObject("top+locked");
    locked->enabled = std::make_shared<FakeCondition>(false);
    auto hidden = f->addObject("top+hidden");
    hidden->visible = std::make_shared<FakeCondition>(false);
    auto played = f->addObject("top+played");
    results.setState("top+played", ResultState::RESULT_STATE_OPENED);
    auto empty = f->addFolder("emptyfolder");
    auto full = f->addFolder("fullfolder");
    full->addObject("fullfolder+x");

    auto page = BrowserPage::build(*f, 0, table, results);
    auto slotOf = [&](const std::string& name) {
        for (const auto& s : page.slots())
            if (s.item && s.item->completeName() == name) return s;
        // Without this failure a misspelt name would yield a default slot, and the checks that
        // expect false could pass for an item that is not on the page.
        ADD_FAILURE() << name;
        return BrowserPage::Slot{};
    };
    EXPECT_TRUE(slotOf("top+open").shown && slotOf("top+open").enabled && slotOf("top+open").pulse);
    EXPECT_TRUE(slotOf("top+locked").shown);
    EXPECT_FALSE(slotOf("top+locked").enabled);
    EXPECT_FALSE(slotOf("top+locked").pulse);
    EXPECT_FALSE(slotOf("top+hidden").shown);
    EXPECT_FALSE(slotOf("top+played").pulse);
    EXPECT_FALSE(slotOf("emptyfolder").shown);
    EXPECT_TRUE(slotOf("fullfolder").shown);
}

// Stars need a stored experience: the first object has 2 and shows it, the last has none. The
// flagged one has 1 stored and still shows no stars.
TEST_F(BrowserPageTest, ExperienceStarsNeverOnTutorials) {
    auto f = std::make_shared<CatalogueFolder>("top");
    f->addObject("top+done");
    f->addObject("top+tut")->flags = 0x200;
    f->addObject("top+new");
    results.setExperience("top+done", 2);
    results.setExperience("top+tut", 1);
    auto page = BrowserPage::build(*f, 0, table, results);
    EXPECT_TRUE(page.slots()[0].showExperience);
    EXPECT_EQ(page.slots()[0].experience, 2);
    EXPECT_FALSE(page.slots()[1].showExperience);
    EXPECT_FALSE(page.slots()[2].showExperience);
}

// An object of 24 pads.
class CountedObject : public CatalogueObject {
public:
    using CatalogueObject::CatalogueObject;
    // The number that the caption test expects as the text "24".
    int32_t pads() const override { return 24; }
};

TEST_F(BrowserPageTest, PadCountCaptionsAndPlaceholderIconsFollowTheirSwitchesAndTheConditions) {
    auto f = std::make_shared<CatalogueFolder>("top");
    // Enters the object in both of the folder's lists by hand, so that the folder holds
    // CountedObject instances, whose pad count is known.
    auto add = [&](const std::string& name) {
        auto o = std::make_shared<CountedObject>(name);
        f->objectList.push_back(o);
        f->items.push_back(o);
        return o;
    };
    // The order of these calls is the order of the slots: entry i of a case's captions and
    // placeholders belongs to the i-th object added here.
    add("top+plain");
    add("top+tutorial")->flags = PadFlags::FLAG_TUTORIAL;
    add("top+locked")->enabled = std::make_shared<FakeCondition>(false);
    add("top+revealed")->visible = std::make_shared<FakeCondition>(true);
    add("top+finished")->enabled = std::make_shared<FakeCondition>(true);
    // An experience of 0 is still a stored result, unlike having none. This object gets no
    // placeholder, although it has a condition.
    results.setExperience("top+finished", 0);
    struct Case {
        const char* name;
        BrowserPage::Looks looks;
        std::array<const char*, 5> captions;
        std::array<bool, 5> placeholders;
    };
    const Case cases[] = {
        {"both off", {}, {"", "", "", "", ""}, {false, false, false, false, false}},
        {"captions", {.padCountCaptions = true}, {"24", "", "", "", ""}, {false, false, false, false, false}},
        {"placeholders", {.placeholderIcons = true}, {"", "", "", "", ""}, {false, false, true, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BrowserPage page = BrowserPage::build(*f, 0, table, results, c.looks);
        for (size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(page.slots()[i].caption, c.captions[i]) << page.slots()[i].item->completeName();
            EXPECT_EQ(page.slots()[i].placeholder, c.placeholders[i]) << page.slots()[i].item->completeName();
        }
    }
}

TEST(BrowserPageRevealTest, RevealedBitStoredOnceAndOnlyThroughAVisibilityCondition) {
    auto store = std::make_shared<platform::RecordingStore>("quadrel/results");
    Results results(store);
    CelebrationTable table;
    auto f = std::make_shared<CatalogueFolder>("top");
    f->addObject("top+plain");
    f->addObject("top+revealed")->visible = std::make_shared<FakeCondition>(true);
    // Drops what was recorded so far, so that the counts below cover the builds alone.
    store->forgetWrites();
    // The returned page is ignored; the test is about what the build writes. One write is
    // expected, for the object with a visibility condition, while the plain one keeps state 0.
    BrowserPage::build(*f, 0, table, results);
    EXPECT_EQ(results.getState("top+revealed"), ResultState::RESULT_STATE_REVEALED);
    EXPECT_EQ(results.getState("top+plain"), 0u);
    EXPECT_EQ(store->writes().size(), 1u);
    BrowserPage::build(*f, 0, table, results);
    EXPECT_EQ(store->writes().size(), 1u) << "a rebuild that changes nothing writes nothing";
}

// One change between two sights of the same item: the conditions before, the conditions now, and
// the code that the second sight must give.
struct CodeCase {
    const char* name;
    bool enabledBefore, shownBefore, enabledNow, shownNow;
    int32_t code;
};

class CelebrationCodeTest : public ::testing::TestWithParam<CodeCase> {};

TEST_P(CelebrationCodeTest, CodeFollowsTheChangeSinceTheLastSight) {
    const auto& c = GetParam();
    CelebrationTable table;
    auto r = [](bool b) { return b ? ConditionResult(-1) : ConditionResult(0); };
    // The first update for a name has nothing to compare with, so it gives no code and only sets
    // the starting point.
    EXPECT_EQ(table.update("x", r(c.enabledBefore), r(c.shownBefore)), CelebrationTable::NONE);
    EXPECT_EQ(table.update("x", r(c.enabledNow), r(c.shownNow)), c.code);
    // The update before this one stored the new conditions, so the same change is not celebrated
    // twice.
    EXPECT_EQ(table.update("x", r(c.enabledNow), r(c.shownNow)), CelebrationTable::NONE);
}

// Code 1 is an unlock of an item already in view, 2 an item that comes into view enabled, 3 one
// that comes into view locked. For 2 the earlier enabled state does not matter, as its two cases
// show. An item enabled while hidden gives 0, and so does one that becomes locked.
INSTANTIATE_TEST_SUITE_P(Codes, CelebrationCodeTest,
                         ::testing::Values(CodeCase{"Unlocked", false, true, true, true, 1},
                                           CodeCase{"ShownAndUnlocked", false, false, true, true, 2},
                                           CodeCase{"ShownEnabledBefore", true, false, true, true, 2},
                                           CodeCase{"ShownStillLocked", false, false, false, true, 3},
                                           CodeCase{"Unchanged", true, true, true, true, 0},
                                           CodeCase{"EnabledButHidden", false, false, true, false, 0},
                                           CodeCase{"Locked", true, true, false, true, 0}),
                         platform::TestNames());

TEST_F(BrowserPageTest, FirstSightIsNeverCelebratedThenUnlocksGetFireworks) {
    auto f = std::make_shared<CatalogueFolder>("top");
    auto a = f->addObject("top+a");
    auto b = f->addObject("top+b");
    auto c = f->addObject("top+c");
    auto d = f->addObject("top+d");
    a->enabled = std::make_shared<FakeCondition>(false);
    b->enabled = std::make_shared<FakeCondition>(false);
    auto showC = std::make_shared<FakeCondition>(false);
    c->visible = showC;
    auto showD = std::make_shared<FakeCondition>(false);
    d->visible = showD;
    d->enabled = std::make_shared<FakeCondition>(false);
    // This build is the first sight and must come before the conditions change; without it the
    // next build would have nothing to compare with and give no steps.
    EXPECT_TRUE(BrowserPage::build(*f, 0, table, results).steps().empty());

    a->enabled = std::make_shared<FakeCondition>(true);
    b->enabled = std::make_shared<FakeCondition>(true);
    showC->set(true);
    showD->set(true);
    // Steps follow each other by 1.5 seconds, starting at 1.0: the unlocks come at 1.0 and 2.5,
    // the first newly shown item at 2.5 + 1.5 + 2 = 6.0, the next at 7.5. Newly shown items fade
    // in, but the one still locked gets no firework.
    const auto steps = BrowserPage::build(*f, 0, table, results).steps();
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(steps[0].slot, 0);
    EXPECT_DOUBLE_EQ(steps[0].delay, 1.0);
    EXPECT_TRUE(steps[0].firework && !steps[0].fadeIn);
    EXPECT_EQ(steps[1].slot, 1);
    EXPECT_DOUBLE_EQ(steps[1].delay, 2.5);
    EXPECT_EQ(steps[2].slot, 2);
    EXPECT_DOUBLE_EQ(steps[2].delay, 6.0) << "2 seconds more after the unlocks";
    EXPECT_TRUE(steps[2].firework && steps[2].fadeIn);
    EXPECT_EQ(steps[3].slot, 3);
    EXPECT_DOUBLE_EQ(steps[3].delay, 7.5);
    EXPECT_TRUE(!steps[3].firework && steps[3].fadeIn);
}

// The advance does not simply grow with the slot index: the multiples are 0, 10 and 3, so slot 2
// lies behind slot 1.
TEST_F(BrowserPageTest, PulsesOfNeighboursAreOutOfStep) {
    auto page = BrowserPage::build(*folderOf(3), 0, table, results);
    EXPECT_DOUBLE_EQ(page.slots()[0].pulseAdvance, 0.0);
    EXPECT_DOUBLE_EQ(page.slots()[1].pulseAdvance, 10 * 0.117647);
    EXPECT_DOUBLE_EQ(page.slots()[2].pulseAdvance, 3 * 0.117647);
}

// The descent starts at the root, passes "a", whose only entry is a folder, and stops at "b",
// which holds objects. It returns the folder reached and leaves the parent links alone, so the way
// back up still leads through "a" to the root.
TEST(BrowserDescentTest, ChainsOfSingleFoldersAreSkippedButNotAFolderWithAnObject) {
    auto root = std::make_shared<CatalogueFolder>("");
    root->addFolder("modes.ini"); // special folders do not count
    auto a = root->addFolder("a");
    auto b = a->addFolder("b");
    b->addObject("b+1");
    b->addObject("b+2");
    EXPECT_EQ(BrowserPage::descend(root).get(), b.get());
    EXPECT_EQ(b->parent()->parent(), root.get()) << "parents stay";

    // A lone object does not count as a chain: the folder holding it is returned itself.
    auto single = std::make_shared<CatalogueFolder>("");
    single->addObject("only");
    EXPECT_EQ(BrowserPage::descend(single).get(), single.get());
}

} // namespace
} // namespace quadrel
