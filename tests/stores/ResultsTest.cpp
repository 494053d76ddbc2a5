/*
 * Checks how results are kept, stored and rewarded, by driving a Results object over a store in
 * memory and then reading the raw texts, the list of writes or a second Results on the same store.
 * Each item has a record "experience/state/score/4stars/goldstars" under its own name, while the
 * item list and the running totals sit under keys between tildes. The achievement tests build on
 * this: a tally compares measures with thresholds, sets bits and hands new ids to a reporter,
 * whose confirmation sets a second group of bits. The tutorial flag and the catalogue root outlive
 * a test, so they are put back.
 */
#include "stores/Results.h"

#include "platform/MemoryStore.h"
#include "platform/Stores.h"
#include "shell/SelectionScreen.h"
#include "support/ErrorLogCapture.h"
#include "support/FailingStore.h"
#include "support/FakeFolderDesc.h"
#include "support/FakePadDesc.h"
#include "support/RecordingStore.h"
#include "support/TestNames.h"

#include "platform/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace quadrel;
using platform::LocalStore;

namespace {

constexpr uint32_t OPENED = ResultState::RESULT_STATE_OPENED;

// A missing key gives a text of its own, so it cannot be mistaken for a key stored with an empty
// text.
std::string raw(const LocalStore& store, const std::string& key) { return store.get(key).value_or("<missing>"); }

// A fresh results store over its own memory store, with every report recorded.
struct ResultsFixture : ::testing::Test {
    // Shared by the fixture and each Results it opens, so what one object wrote can be read raw or
    // loaded by the next.
    std::shared_ptr<platform::RecordingStore> store = std::make_shared<platform::RecordingStore>("quadrel/results");
    // Filled in step with confirmations: the same index in both belongs to the same report.
    std::vector<std::string> reported;
    std::vector<std::function<void()>> confirmations;

    // Without an argument the store is left as it is, so a second open() in a test reads back what
    // the first object wrote. Stored texts are put in place before the Results is made, so that it
    // finds them.
    std::unique_ptr<Results> open(std::map<std::string, std::string> stored = {}) {
        if (!stored.empty()) store->preload(std::move(stored));
        auto results = std::make_unique<Results>(store);
        // The confirmation is kept, not run: a report stays unconfirmed until the test calls it.
        results->setReporter([this](const std::string& id, std::function<void()> onSuccess) {
            reported.push_back(id);
            confirmations.push_back(std::move(onSuccess));
        });
        return results;
    }
};

// ---- stored texts ----

TEST_F(ResultsFixture, WritesTheTotalsAndEachRecordAsDecimalTexts) {
    // Cat keeps its state bit 1 when its result arrives, giving "3/1/950/6/2"; Dog was not opened,
    // so its state is 0. "~experience~" adds up the finishes, 3 + 1 = 4, but "~4stars~" is 1 from
    // the single inc4Stars() call: the 6 in Cat's record does not enter it. "~achievements~" stays
    // 0 because no tally was asked for.
    auto r = open();
    r->setState("Animals+Cat", OPENED);
    EXPECT_TRUE(r->addResult("Animals+Cat", 3, 950, 6, 2));
    r->addResult("Animals+Dog", 1, 40, 0, 0);
    r->inc4Stars();
    r->incGoldStars();
    r->incGoldStars();

    EXPECT_EQ(raw(*store, "Animals+Cat"), "3/1/950/6/2");
    EXPECT_EQ(raw(*store, "Animals+Dog"), "1/0/40/0/0");
    EXPECT_EQ(raw(*store, "~items~"), "Animals+Cat/Animals+Dog");
    EXPECT_EQ(raw(*store, "~experience~"), "4");
    EXPECT_EQ(raw(*store, "~4stars~"), "1");
    EXPECT_EQ(raw(*store, "~goldstars~"), "2");
    EXPECT_EQ(raw(*store, "~achievements~"), "0");
    EXPECT_EQ(raw(*store, "~achievementsshown~"), "0");
}

using Writes = std::vector<std::vector<std::string>>;

// The store begins empty, so the first change also writes the list and the totals that did not
// change. The expected keys stand in byte order, which puts "~achievementsshown~" before
// "~achievements~", since "s" sorts before "~".
TEST_F(ResultsFixture, EachChangeIsOneWriteOfAllItsKeys) {
    auto r = open();
    r->addResult("a", 2, 100, 1, 0);
    EXPECT_EQ(store->writes(), (Writes{{"a", "~4stars~", "~achievementsshown~", "~achievements~", "~experience~",
                                        "~goldstars~", "~items~"}}));
    store->forgetWrites();
    r->addResult("b", 1, 10, 0, 0);
    EXPECT_EQ(store->writes(), (Writes{{"b", "~experience~", "~items~"}})) << "only what changed, and all of it at once";
    store->forgetWrites();
    r->diffResultExps("c", 3);
    EXPECT_TRUE(store->writes().empty()) << "a gain asked for must not write";
}

// Each case starts with one stored item, "old", and the writes of the preparation are forgotten,
// so the count is that of the change alone. The cases on "new" touch several keys at once, its
// record and the item list; split over two writes, a stop between them could leave a record that
// no list names.
TEST_F(ResultsFixture, EveryKindOfChangeIsOneWrite) {
    const struct {
        const char* what;
        std::function<void(Results&)> before, change;
    } cases[] = {
        {"setState", nullptr, [](Results& r) { r.setState("new", OPENED); }},
        {"addResult", nullptr, [](Results& r) { r.addResult("new", 3, 900, 4, 2); }},
        {"setExperience of an item", nullptr, [](Results& r) { r.setExperience("new", 2); }},
        {"setScore", nullptr, [](Results& r) { r.setScore("old", 99); }},
        {"set4Stars", nullptr, [](Results& r) { r.set4Stars("old", 3); }},
        {"setGoldStars", nullptr, [](Results& r) { r.setGoldStars("old", 3); }},
        {"inc4Stars", nullptr, [](Results& r) { r.inc4Stars(); }},
        {"incGoldStars", nullptr, [](Results& r) { r.incGoldStars(); }},
        {"setAchievements", nullptr, [](Results& r) { r.setAchievements(5); }},
        {"setExperience of the total", nullptr, [](Results& r) { r.setExperience(7u); }},
        {"an earned achievement", nullptr, [](Results& r) { r.checkAchievements(1); }},
        {"a confirmed report", [](Results& r) { r.checkAchievements(1); },
         [this](Results&) { confirmations.back()(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // open() works on this member, so replacing it is what gives the case a store without the
        // changes of the case before.
        store = std::make_shared<platform::RecordingStore>("quadrel/results");
        auto r = open({{"~items~", "old"}, {"old", "1/1/10/0/0"}});
        if (c.before) c.before(*r);
        store->forgetWrites();
        // For "a confirmed report" the before step has earned M_Puzzle_01 from the one star of
        // "old". The change then calls the last confirmation, because the vector still holds the
        // one from the previous case, which belongs to another Results.
        c.change(*r);
        EXPECT_EQ(store->writes().size(), 1u);
    }
}

TEST_F(ResultsFixture, AChangeInAStoreOfManyItemsIsOneWrite) {
    // Short records from an older game: the first change writes every one of them out whole,
    // still in a single write of the store.
    std::map<std::string, std::string> stored;
    std::string list;
    for (int i = 0; i < 20000; ++i) {
        const std::string name = "Folder+object" + std::to_string(i);
        stored[name] = "2/1";
        list += (i ? "/" : "") + name;
    }
    stored["~items~"] = list;
    auto r = open(std::move(stored));
    store->forgetWrites();
    r->addResult("Folder+object7", 3, 500, 2, 1);
    ASSERT_EQ(store->writes().size(), 1u);
    // A lower bound, since the total written along with the records is not what matters here.
    EXPECT_GE(store->writes()[0].size(), 20000u);
    EXPECT_EQ(raw(*store, "Folder+object7"), "3/1/500/2/1");
    // A record that was not touched is completed with zeros: "2/1" becomes "2/1/0/0/0".
    EXPECT_EQ(raw(*store, "Folder+object8"), "2/1/0/0/0");

    store->forgetWrites();
    r->setState("Folder+object9", OPENED | ResultState::RESULT_STATE_REVEALED);
    // The records are whole by now, and a state mark on a listed item changes neither the list nor
    // a total, so one key is left to write.
    EXPECT_EQ(store->writes(), (Writes{{"Folder+object9"}}));
}

// One stored text for item "x", the five values it must load as and the message its repair leaves.
struct RecordCase {
    const char* name;
    const char* text; // nullptr: listed without a record
    int32_t exp;
    uint32_t state;
    int32_t score, stars4, goldStars;
    const char* logged; // what the error log says, or "" for nothing
};

class RecordLoad : public ::testing::TestWithParam<RecordCase> {};

// The item is listed even when it has no record, so "no_record" is a name the list holds and the
// store lacks. Both logs are captured before the Results is made, so that messages from loading
// are caught too.
TEST_P(RecordLoad, ReadsFieldByFieldWithZeroForWhatIsMissingOrDamaged) {
    const RecordCase& c = GetParam();
    ErrorLogCapture log;
    platform::Log::Capture debug;
    auto store = std::make_shared<platform::RecordingStore>("quadrel/results");
    std::map<std::string, std::string> stored{{"~items~", "x"}};
    if (c.text) stored["x"] = c.text;
    store->preload(stored);
    Results r(store);
    EXPECT_EQ(r.getExperience("x"), c.exp);
    EXPECT_EQ(r.getState("x"), c.state);
    EXPECT_EQ(r.getScore("x"), c.score);
    EXPECT_EQ(r.get4Stars("x"), c.stars4);
    EXPECT_EQ(r.getGoldStars("x"), c.goldStars);
    // A damaged record is repaired on its own: the debug log says so, the player's error log stays empty.
    EXPECT_EQ(log.text(), "");
    if (*c.logged)
        EXPECT_NE(debug.text().find(c.logged), std::string::npos) << debug.text();
    else
        EXPECT_EQ(debug.text(), "");
}

// A number may have blanks or a sign before it and other text after it: " 2stars" reads 2, "7z"
// reads 7. Fields past the end of a short record are 0 without a message, but a field that is
// there and has no number is reported, such as the fifth one after a closing "/". 4294967295
// becomes -1 in 32 bits. The twenty nines also give -1, the low 32 bits of a value capped at the
// 64-bit maximum; the digits taken modulo 2^32 would give 1661992959.
INSTANTIATE_TEST_SUITE_P(
    Results, RecordLoad,
    ::testing::Values(RecordCase{"whole", "3/1/950/6/2", 3, 1, 950, 6, 2, ""},
                      RecordCase{"two_fields", "2/1", 2, 1, 0, 0, 0, ""},
                      RecordCase{"damaged_state", "3/x/950/6/2", 3, 0, 950, 6, 2, "\"x\" has no number in field 2;"},
                      RecordCase{"blanks_signs_and_trailing_text", " 2stars/+1/-5/7z/", 2, 1, -5, 7, 0,
                                 "\"x\" has no number in field 5;"},
                      RecordCase{"empty_record", "", 0, 0, 0, 0, 0, "\"x\" has no number in field 1;"},
                      RecordCase{"no_record", nullptr, 0, 0, 0, 0, 0, "\"x\" has no stored record"},
                      RecordCase{"extra_fields_ignored", "1/8/3/4/5/6/7", 1, 8, 3, 4, 5, ""},
                      RecordCase{"wraps_to_32_bits", "4294967295/-1/99999999999999999999/0/0", -1, 0xFFFFFFFFu, -1, 0,
                                 0, ""}),
    platform::TestNames());

// Totals read numbers as records do: "12 stars" gives 12 and "five" gives 0 with a message. They
// are unsigned, so "-1" becomes 0xFFFFFFFF. The gold star total and the shown bits have no key
// here and read 0.
TEST_F(ResultsFixture, LoadsTotalsWithZeroForMissingOrDamagedText) {
    ErrorLogCapture log;
    platform::Log::Capture debug;
    auto r = open({{"~experience~", "12 stars"}, {"~achievements~", "five"}, {"~4stars~", "-1"}});
    EXPECT_EQ(r->experience(), 12u);
    EXPECT_EQ(r->achievements(), 0u);
    EXPECT_EQ(r->sum4Stars(), 0xFFFFFFFFu);
    EXPECT_EQ(r->sumGoldStars(), 0u);
    EXPECT_EQ(r->achievementsShown(), 0u);
    EXPECT_NE(debug.text().find("\"~achievements~\" holds no number"), std::string::npos) << debug.text();
    EXPECT_EQ(log.text(), "") << "a repair of its own stays out of the error log";
}

// "f+" was only opened, so it comes back with experience -1, not 0, and takes nothing from the
// total, which is the 2 stars of "f+a".
TEST_F(ResultsFixture, ReloadsWhatItStored) {
    auto r = open();
    r->setState("f+", OPENED);
    r->addResult("f+a", 2, 300, 4, 1);
    r->checkAchievements();
    auto again = open();
    EXPECT_EQ(again->items(), (std::vector<std::string>{"f+", "f+a"}));
    EXPECT_EQ(again->getState("f+"), OPENED);
    EXPECT_EQ(again->getExperience("f+"), -1);
    EXPECT_EQ(again->getScore("f+a"), 300);
    EXPECT_EQ(again->get4Stars("f+a"), 4);
    EXPECT_EQ(again->getGoldStars("f+a"), 1);
    EXPECT_EQ(again->experience(), 2u);
    EXPECT_EQ(again->achievements(), r->achievements());
}

TEST_F(ResultsFixture, ResetEmptiesTheStoreAndAnEmptyListLoadsAsNoItems) {
    auto r = open();
    // Large enough to reach achievements in several groups, so that reset() has bits to clear as
    // well as items and totals.
    r->addResult("a", 3, 60000, 20, 30);
    r->checkAchievements();
    ASSERT_NE(r->achievements(), 0u);
    r->reset();
    EXPECT_TRUE(store->keys().empty());
    EXPECT_TRUE(r->items().empty());
    EXPECT_EQ(r->achievements(), 0u);
    EXPECT_EQ(r->experience(), 0u);
    EXPECT_EQ(r->getExperience("a"), -1);
    // store() writes the list even though it has no items. The empty text must then load as no
    // items, not as one item with an empty name.
    r->store();
    EXPECT_EQ(raw(*store, "~items~"), "");
    EXPECT_TRUE(open()->items().empty());
}

// ---- names that cannot be keys ----

class RefusedName : public ::testing::TestWithParam<const char*> {};

// A good item is stored first, so that any partial effect of the refused name shows: another key,
// a changed list text or a total other than 2. Both gains are 0 although the same numbers would be
// gains for a new item under a usable name.
TEST_P(RefusedName, IsNotRecordedAndTheErrorLogSaysSo) {
    ErrorLogCapture log;
    auto store = std::make_shared<platform::MemoryStore>("quadrel/results");
    Results r(store);
    r.addResult("ok", 2, 10, 0, 0);
    const auto before = store->keys();
    const std::string itemsBefore = raw(*store, "~items~");
    const std::string name = GetParam();

    r.setState(name, OPENED);
    EXPECT_FALSE(r.addResult(name, 3, 5000, 9, 9));
    r.setScore(name, 77);
    EXPECT_EQ(r.diffResultExps(name, 3), 0);
    EXPECT_EQ(r.diffResultScores(name, 100), 0);

    EXPECT_EQ(r.items(), std::vector<std::string>{"ok"});
    EXPECT_EQ(store->keys(), before);
    EXPECT_EQ(raw(*store, "~items~"), itemsBefore);
    EXPECT_EQ(r.experience(), 2u);
    EXPECT_EQ(r.getState(name), 0u);
    EXPECT_NE(log.text().find("\"" + name + "\" cannot be a store key"), std::string::npos) << log.text();
    // The store still loads as it was.
    Results again(store);
    EXPECT_EQ(again.items(), std::vector<std::string>{"ok"});
    EXPECT_EQ(again.getExperience("ok"), 2);
}

// The names between tildes are the keys of the list and the totals, so an item filed under one
// would overwrite it. "/" separates names in the list, so "a/b" would load back as two items, "a"
// and "b".
INSTANTIATE_TEST_SUITE_P(Results, RefusedName,
                         ::testing::Values("~items~", "~experience~", "~achievements~", "~achievementsshown~",
                                           "~4stars~", "~goldstars~", "", "a/b"),
                         platform::TestNames());

// The list splits into "a", "~experience~", "a", an empty piece and "b"; the reserved name, the
// repeat and the empty piece are dropped and the order of the rest is kept. The total stays 7
// although the two records add up to 1 + 2 = 3: it is read from its own key and not worked out
// again.
TEST_F(ResultsFixture, SkipsDamagedEntriesOfTheStoredItemList) {
    ErrorLogCapture log;
    platform::Log::Capture debug;
    auto r = open({{"~items~", "a/~experience~/a//b"}, {"~experience~", "7"}, {"a", "1/1"}, {"b", "2/0"}});
    EXPECT_EQ(r->items(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(r->getExperience("a"), 1);
    EXPECT_EQ(r->experience(), 7u);
    EXPECT_NE(debug.text().find("\"~experience~\""), std::string::npos) << debug.text();
    EXPECT_NE(debug.text().find("listed twice"), std::string::npos) << debug.text();
    EXPECT_EQ(log.text(), "") << "a repair of its own stays out of the error log";
}

// The failed change must not be forgotten once writing works again. inc4Stars() does not touch
// "a", yet the write it causes also brings the record of "a" to the store, as "-1/1/0/0/0": never
// finished, opened.
TEST(Results, AFailedWriteIsLoggedAndTheChangeHoldsForTheRun) {
    ErrorLogCapture log;
    auto store = std::make_shared<platform::FailingStore>("quadrel/results");
    Results r(store);
    store->failWrites(true);
    r.setState("a", OPENED);
    EXPECT_EQ(r.getState("a"), OPENED);
    EXPECT_NE(log.text().find("Results: could not store"), std::string::npos);
    store->failWrites(false);
    r.inc4Stars();
    EXPECT_EQ(store->persisted().at("a"), "-1/1/0/0/0");
}

// Memory stores are chosen before the old instance is dropped, so the next Instance() opens one of
// them. It is dropped again at the end, so that a later test does not inherit this item.
TEST(Results, InstanceOpensTheResultsStore) {
    platform::Stores::useMemory();
    Results::dropInstance();
    Results::Instance().setState("Generated2D", OPENED);
    EXPECT_EQ(&Results::Instance(), &Results::Instance());
    EXPECT_EQ(raw(*platform::Stores::open("quadrel/results"), "Generated2D"), "-1/1/0/0/0");
    Results::dropInstance();
}

// ---- results and their gains ----

TEST_F(ResultsFixture, AddResultKeepsTheBestsAndTellsARecordScore) {
    // Each measure keeps its own best, so the second result, worse in stars and score, still
    // raises the 4 stars from 3 to 5. The running total instead adds the stars of each finish: 0 +
    // 2 + 1 + 1 = 4 by the time it is checked. Only a score above the stored one answers true,
    // hence 501 after 500.
    auto r = open();
    EXPECT_FALSE(r->addResult("zero", 0, 0, 0, 0)) << "a new item needs a score above 0";
    EXPECT_TRUE(r->addResult("a", 2, 500, 3, 1));
    EXPECT_FALSE(r->addResult("a", 1, 400, 5, 0)) << "worse score";
    EXPECT_FALSE(r->addResult("a", 1, 500, 0, 0)) << "equal score";
    EXPECT_EQ(r->getExperience("a"), 2);
    EXPECT_EQ(r->getScore("a"), 500);
    EXPECT_EQ(r->get4Stars("a"), 5);
    EXPECT_EQ(r->getGoldStars("a"), 1);
    EXPECT_EQ(r->experience(), 4u);
    EXPECT_TRUE(r->addResult("a", 3, 501, 0, 0));
}

TEST_F(ResultsFixture, UnstoredItemsAnswerMinusOneOrZero) {
    auto r = open();
    EXPECT_EQ(r->getExperience("none"), -1);
    EXPECT_EQ(r->getScore("none"), -1);
    EXPECT_EQ(r->get4Stars("none"), -1);
    EXPECT_EQ(r->getGoldStars("none"), -1);
    EXPECT_EQ(r->getState("none"), 0u);
    // Asking for a gain has a side effect: it enters the unknown item, which is why its score then
    // reads 0 and no longer -1.
    r->diffResultScores("none", 5);
    EXPECT_EQ(r->getExperience("none"), -1) << "a new item enters never finished";
    EXPECT_EQ(r->getScore("none"), 0);
}

// The stored record comes first, then the new result, then the gain expected in each measure.
struct GainCase {
    const char* name;
    int32_t storedExp, storedScore, stored4, storedGold; // storedExp -2: item not stored
    int32_t exp, score, stars4, gold;
    int32_t dExp, dGoldExp, dScore, d4, dGold;
};

class ResultGains : public ::testing::TestWithParam<GainCase> {};

// No result is added between the calls, so the gains are measured against the same bests and not
// against each other.
TEST_P(ResultGains, AreWhatTheResultAddsToEachMeasure) {
    const GainCase& c = GetParam();
    Results r(std::make_shared<platform::MemoryStore>("quadrel/results"));
    // -1 goes through addResult() and leaves a listed item without a finish; -2 leaves the store
    // without the item. Both must count as 0 stars when a gain is taken.
    if (c.storedExp != -2) r.addResult("x", c.storedExp, c.storedScore, c.stored4, c.storedGold);
    EXPECT_EQ(r.diffResultExps("x", c.exp), c.dExp);
    EXPECT_EQ(r.diffResultGoldExps("x", c.exp), c.dGoldExp);
    EXPECT_EQ(r.diffResultScores("x", c.score), c.dScore);
    EXPECT_EQ(r.diffResult4Stars("x", c.stars4), c.d4);
    EXPECT_EQ(r.diffResultGoldStars("x", c.gold), c.dGold);
}

// A gain is the new value less the stored one, but not below 0. In "first_three_star_finish" that
// is 3 - 2 = 1 star, 700 - 500 = 200 points, 0 for 2 against 3 and 4 - 1 = 3 gold stars. The gold
// experience gain is 1 only where the stored stars were below 3 and the new ones are 3.
INSTANTIATE_TEST_SUITE_P(
    Results, ResultGains,
    ::testing::Values(
        // new item
        GainCase{"new_item", -2, 0, 0, 0, 3, 900, 4, 2, 3, 1, 900, 4, 2},
        // never finished (-1) counts as 0 stars
        GainCase{"never_finished", -1, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 0},
        // 2 stars stored, 3 now: one star and the first three-star finish
        GainCase{"first_three_star_finish", 2, 500, 3, 1, 3, 700, 2, 4, 1, 1, 200, 0, 3},
        // 1 stored, 2 now: no three-star finish
        GainCase{"one_star_more", 1, 10, 0, 0, 2, 5, 0, 0, 1, 0, 0, 0, 0},
        // 3 stored, 3 again: nothing new
        GainCase{"the_same_again", 3, 100, 5, 5, 3, 100, 5, 5, 0, 0, 0, 0, 0},
        // worse on every count
        GainCase{"worse_on_every_count", 3, 100, 5, 5, 1, 50, 1, 1, 0, 0, 0, 0, 0}),
    platform::TestNames());

// ---- condition terms ----

TEST_F(ResultsFixture, SumExperiencesCountsFinishedItemsUnderThePrefix) {
    // -1 means that nothing under the prefix was finished; a finish with 0 stars already turns the
    // answer into 0. Items never finished are left out, so their -1 does not lower the sum: 0 + 3
    // + 2 = 5 under "F+", and 8 with the 3 of "G+a" under the empty prefix.
    auto r = open();
    r->setState("F+", OPENED);         // a folder, never finished
    r->setState("F+a", OPENED);        // an object, never finished
    r->addResult("G+a", 3, 10, 0, 0);  // another prefix
    EXPECT_EQ(r->sumExperiences("F+"), -1);
    r->addResult("F+b", 0, 10, 0, 0);
    EXPECT_EQ(r->sumExperiences("F+"), 0);
    r->addResult("F+c", 3, 10, 0, 0);
    r->addResult("F+d", 2, 10, 0, 0);
    EXPECT_EQ(r->sumExperiences("F+"), 5);
    EXPECT_EQ(r->sumExperiences(""), 8);
}

// Unlike the sum, the minimum goes over the objects of the catalogue, so an object without a
// result counts, as -1. Where no object matches, as for "H+", the answer is the largest 32-bit
// number, which any lower bound accepts.
TEST_F(ResultsFixture, MinExperiencesAsksTheCataloguesObjects) {
    auto r = open();
    EXPECT_EQ(r->minExperiences("F+"), 2147483647) << "no catalogue yet";
    SelectionScreen::setRoot(std::make_shared<FakeFolderDesc>(std::vector<std::shared_ptr<IPadDesc>>{
        std::make_shared<FakePadDesc>("F+a"), std::make_shared<FakePadDesc>("F+b"),
        std::make_shared<FakePadDesc>("G+c")}));
    r->addResult("F+a", 3, 10, 0, 0);
    r->addResult("F+b", 1, 10, 0, 0);
    EXPECT_EQ(r->minExperiences("F+"), 1);
    EXPECT_EQ(r->minExperiences("H+"), 2147483647);
    EXPECT_EQ(r->minExperiences(""), -1) << "G+c was never finished";
    // The root is shared by the whole program; left in place, it would give later tests a
    // catalogue.
    SelectionScreen::setRoot(nullptr);
}

// ---- achievements ----

struct AchievementCase {
    // The bit of the achievement in achievements(); index / 3 gives its group, the achievements
    // that share one measure.
    int index;
    const char* id;
    int32_t threshold;
    bool heldBack; // whether the group has a hold-back
};

// Runs once for each achievement, with a helper that builds just enough results for its measure.
class AchievementThreshold : public ::testing::TestWithParam<AchievementCase> {
protected:
    // Brings the measure of achievement i's group to exactly value.
    static void raiseMeasure(Results& r, int i, int32_t value) {
        auto name = [](int k) { return "item" + std::to_string(k); };
        // Three achievements share a measure, so index 10 falls in group 10 / 3 = 3, the score.
        switch (i / 3) {
        case 0:
            // An item holds at most 3 stars, so the value is spread: 25 becomes eight items with 3
            // and one with 1.
            for (int k = 0; value > 0; ++k, value -= 3) r.setExperience(name(k), std::min(value, 3));
            break;
        case 1:
            for (int k = 0; k < value; ++k) r.setExperience(name(k), 3);
            break;
        case 2:
            for (int k = 0; k < value; ++k) r.setState(name(k), ResultState::RESULT_STATE_REVEALED | OPENED);
            break;
        case 3: r.setScore(name(0), value); break;
        case 4:
            for (int k = 0; k < value; ++k) r.setState(name(k), ResultState::RESULT_STATE_MULTIPLAYER);
            break;
        case 5:
            for (int k = 0; k < value; ++k) r.setState(name(k), ResultState::RESULT_STATE_PERFECT);
            break;
        case 6: r.set4Stars(name(0), value); break;
        case 7: r.setGoldStars(name(0), value); break;
        }
    }
};

// Three tallies fix the edge of the threshold: one short of it, exactly on it with a gain of 1
// held back, and exactly on it with nothing held back. The stars, three-star items, score, 4 stars
// and gold stars have a hold-back; the groups that count state marks do not, so they are earned by
// the second tally already.
TEST_P(AchievementThreshold, IsEarnedWhenTheMeasureLessItsHoldBackReachesIt) {
    const AchievementCase& c = GetParam();
    const uint32_t bit = 1u << c.index;
    EXPECT_EQ(Results::limit(c.index), c.threshold);
    EXPECT_EQ(Results::achievementId(c.index), c.id);

    Results below(std::make_shared<platform::MemoryStore>("quadrel/results"));
    raiseMeasure(below, c.index, c.threshold - 1);
    below.checkAchievements();
    // Only this bit is looked at, because the lower thresholds of the same group may well have
    // been reached.
    EXPECT_FALSE(below.achievements() & bit) << "one short of the threshold";

    auto store = std::make_shared<platform::MemoryStore>("quadrel/results");
    Results r(store);
    std::vector<std::string> reported;
    r.setReporter([&](const std::string& id, std::function<void()>) { reported.push_back(id); });
    raiseMeasure(r, c.index, c.threshold);
    r.checkAchievements(int32_t(bit), 1, 1, 1, 1, 1);
    EXPECT_EQ((r.achievements() & bit) != 0, !c.heldBack) << "a gain of 1 held back in every group";
    // For a group without a hold-back this is a repeat, and the single id expected below shows
    // that an earned achievement is not reported again.
    r.checkAchievements(int32_t(bit));
    EXPECT_TRUE(r.achievements() & bit);
    // The mask matters because one measure can satisfy several achievements: 150 stars also pass
    // the thresholds 1 and 25, and those bits must stay clear.
    EXPECT_EQ(r.achievements(), bit) << "only the achievements of the mask are tested";
    EXPECT_EQ(reported, std::vector<std::string>{c.id});
    EXPECT_EQ(store->get("~achievements~"), std::to_string(bit));
}

// Thresholds rise within each group of three. The last column is the same for a whole group: true
// for indices 0 to 5, 9 to 11 and 18 to 23, which makes five groups, one for each gain that
// checkAchievements() takes after the mask.
INSTANTIATE_TEST_SUITE_P(
    Results, AchievementThreshold,
    ::testing::Values(AchievementCase{0, "M_Puzzle_01", 1, true}, AchievementCase{1, "M_Puzzle_02", 25, true},
                      AchievementCase{2, "M_Puzzle_03", 150, true}, AchievementCase{3, "M_Puzzle_04", 5, true},
                      AchievementCase{4, "M_Puzzle_05", 25, true}, AchievementCase{5, "M_Puzzle_06", 100, true},
                      AchievementCase{6, "M_Puzzle_07", 1, false}, AchievementCase{7, "M_Puzzle_08", 10, false},
                      AchievementCase{8, "M_Puzzle_09", 50, false}, AchievementCase{9, "M_Puzzle_10", 50000, true},
                      AchievementCase{10, "M_Puzzle_11", 250000, true},
                      AchievementCase{11, "M_Puzzle_12", 750000, true}, AchievementCase{12, "M_Puzzle_13", 1, false},
                      AchievementCase{13, "M_Puzzle_14", 5, false}, AchievementCase{14, "M_Puzzle_15", 25, false},
                      AchievementCase{15, "M_Puzzle_16", 1, false}, AchievementCase{16, "M_Puzzle_17", 5, false},
                      AchievementCase{17, "M_Puzzle_18", 25, false}, AchievementCase{18, "M_Puzzle_19", 10, true},
                      AchievementCase{19, "M_Puzzle_20", 100, true}, AchievementCase{20, "M_Puzzle_21", 1000, true},
                      AchievementCase{21, "M_Puzzle_22", 20, true}, AchievementCase{22, "M_Puzzle_23", 200, true},
                      AchievementCase{23, "M_Puzzle_24", 2000, true}),
    platform::TestNames::by(&AchievementCase::id));

TEST_F(ResultsFixture, TheTallyHoldsBackTheStarsNotYetShown) {
    auto r = open();
    for (int k = 0; k < 8; ++k) r->addResult("item" + std::to_string(k), 3, 1, 0, 0); // 24 stars
    // The gain has to be asked for before the result is added; afterwards 3 stars would equal the
    // stored best and the gain would be 0.
    const int32_t gain = r->diffResultExps("new", 3);
    r->addResult("new", 3, 1, 0, 0); // 27 stars
    r->checkAchievements(-1, gain);
    EXPECT_FALSE(r->achievements() & 2u) << "27 - 3 is below 25";
    // Holding back 2 gives 27 - 2 = 25, exactly the threshold, which is enough. The mask -1 has
    // all bits set and so tests every achievement.
    r->checkAchievements(-1, gain - 1);
    EXPECT_TRUE(r->achievements() & 2u);
}

// A tally reports an achievement once, when its bit is set. updateAllAchievements() goes by the
// difference between earned and shown, so it reports again until a confirmation arrives: one
// report from the two tallies and one from each update make three.
TEST_F(ResultsFixture, AnUnconfirmedReportIsRepeatedAtEveryActivationButNeverEarnedTwice) {
    auto r = open();
    r->addResult("a", 1, 1, 0, 0);
    r->checkAchievements();
    r->checkAchievements();
    EXPECT_EQ(reported, std::vector<std::string>{"M_Puzzle_01"});
    r->updateAllAchievements();
    r->updateAllAchievements();
    EXPECT_EQ(reported, (std::vector<std::string>{"M_Puzzle_01", "M_Puzzle_01", "M_Puzzle_01"}));

    // The confirmation sets the shown bit and stores it at once, so neither another update nor a
    // newly opened Results reports the achievement again.
    confirmations.back()();
    EXPECT_EQ(raw(*store, "~achievementsshown~"), "1");
    r->updateAllAchievements();
    EXPECT_EQ(reported.size(), 3u);
    EXPECT_EQ(open()->achievementsShown(), 1u);
}

// The Results is made directly and not through open(), which would install the recording reporter.
// The achievement is earned all the same, because earning does not wait for a confirmation.
TEST_F(ResultsFixture, WithTheRealGameServicesNothingIsEverConfirmed) {
    Results r(store);
    r.addResult("a", 1, 1, 0, 0);
    r.checkAchievements();
    r.updateAllAchievements();
    EXPECT_EQ(r.achievements(), 1u);
    EXPECT_EQ(r.achievementsShown(), 0u);
}

// ---- a finished game ----

struct FinishedGameCase {
    // Names the case in the test output; the fields after it are the game played and what the
    // store and the reporter must show afterwards.
    const char* name;
    GameResult game;
    bool tutorial;
    uint32_t state;                     // the item's state bits after
    int32_t experience, score;          // the item's record after
    uint32_t total;                     // the running experience total after
    std::vector<std::string> reported;  // the achievements earned by the game
};

// "single_game" earns no M_Puzzle_01 although it brings 2 stars, because the gains of the game
// itself are held back: 2 - 2 = 0. The marks for a perfect game and for two players have no
// hold-back and pay at once. A perfect tutorial keeps its stars but gets no perfect mark. With
// other settings the item is just opened, and with two players it gets only the multiplayer mark;
// in both its experience stays -1.
const FinishedGameCase FINISHED[] = {
    {"single_game", {.item = "Animals+Cat", .defaultSettings = true, .experience = 2, .score = 500, .stars4 = 1},
     false, OPENED, 2, 500, 2, {}},
    {"perfect_single_game",
     {.item = "Animals+Cat", .defaultSettings = true, .perfect = true, .experience = 3, .score = 900},
     false, OPENED | ResultState::RESULT_STATE_PERFECT, 3, 900, 3, {"M_Puzzle_16"}},
    {"perfect_tutorial", {.item = "Animals+Cat", .defaultSettings = true, .perfect = true, .experience = 3},
     true, OPENED, 3, 0, 3, {}},
    {"perfect_with_other_settings", {.item = "Animals+Cat", .perfect = true, .experience = 3, .score = 900},
     false, OPENED, -1, 0, 0, {}},
    {"two_players",
     {.item = "Animals+Cat", .twoPlayers = true, .defaultSettings = true, .perfect = true, .experience = 3,
      .score = 900},
     false, ResultState::RESULT_STATE_MULTIPLAYER, -1, 0, 0, {"M_Puzzle_13"}},
};

class FinishedGame : public ResultsFixture, public ::testing::WithParamInterface<FinishedGameCase> {
protected:
    // The tutorial flag is static, so it is cleared here, which also happens when a check has
    // failed.
    ~FinishedGame() override { Results::SetTutorial(false); }
};

// The flag is set before the game is filed, since it decides whether the perfect mark is given.
// The second Results shows that the single write held the whole outcome and not just part of it.
TEST_P(FinishedGame, IsFiledInOneWriteOfTheStore) {
    const FinishedGameCase& c = GetParam();
    Results::SetTutorial(c.tutorial);
    auto r = open();
    r->recordGame(c.game);
    EXPECT_EQ(store->writes().size(), 1u) << "the result, its marks and its achievements in one write";
    EXPECT_EQ(r->getState(c.game.item), c.state);
    EXPECT_EQ(r->getExperience(c.game.item), c.experience);
    EXPECT_EQ(r->getScore(c.game.item), c.score);
    EXPECT_EQ(r->experience(), c.total);
    EXPECT_EQ(reported, c.reported);
    auto again = open();
    EXPECT_EQ(again->getState(c.game.item), c.state) << "what is stored reads back";
    EXPECT_EQ(again->achievements(), r->achievements());
}

INSTANTIATE_TEST_SUITE_P(Results, FinishedGame, ::testing::ValuesIn(FINISHED),
                         platform::TestNames::by(&FinishedGameCase::name));

// Against the stored 1 star, 10 points, 1 and 0, the game gains 3 - 1 = 2 stars, 900 - 10 = 890
// points, 2 - 1 = 1 and 1 - 0 = 1, plus 1 for the first three-star finish.
TEST_F(ResultsFixture, AFinishedGameGainsWhatItAddsToTheBests) {
    auto r = open({{"~items~", "old"}, {"old", "1/1/10/1/0"}, {"~experience~", "1"}});
    const GameGains gains =
        r->recordGame({.item = "old", .defaultSettings = true, .experience = 3, .score = 900, .stars4 = 2, .goldStars = 1});
    EXPECT_EQ(gains.experience, 2);
    EXPECT_EQ(gains.goldExperience, 1);
    EXPECT_EQ(gains.score, 890);
    EXPECT_EQ(gains.stars4, 1);
    EXPECT_EQ(gains.goldStars, 1);
    EXPECT_TRUE(gains.record);
    EXPECT_EQ(raw(*store, "old"), "3/1/900/2/1");
    // The total grows by the full 3 stars of the game, 1 + 3 = 4, and not by the gain of 2.
    EXPECT_EQ(raw(*store, "~experience~"), "4");

    const GameGains lower = r->recordGame({.item = "old", .defaultSettings = true, .experience = 1, .score = 50});
    EXPECT_EQ(lower.experience, 0);
    EXPECT_EQ(lower.score, 0);
    EXPECT_FALSE(lower.record);
    EXPECT_EQ(raw(*store, "old"), "3/1/900/2/1") << "a lower replay keeps the bests";
    EXPECT_EQ(raw(*store, "~experience~"), "5") << "the running total still grows";
}

// The refusal covers the whole game: no record, no state mark, no total and no gain, although 3
// stars and 10 points would be gains under a usable name.
TEST_F(ResultsFixture, AFinishedGameUnderANameThatCannotBeAKeyFilesNothing) {
    ErrorLogCapture log;
    auto r = open();
    const GameGains gains = r->recordGame({.item = "a/b", .defaultSettings = true, .experience = 3, .score = 10});
    EXPECT_TRUE(store->writes().empty());
    EXPECT_EQ(gains.experience, 0);
    EXPECT_FALSE(gains.record);
    EXPECT_TRUE(r->items().empty());
}

// The store gives no "~experience~" total, so the first achievement has to come from the stars in
// the record itself. One three-star item is short of the 5 that M_Puzzle_04 needs, and 60000
// points are short of 250000, so bits 0 and 9 are set: 1 + 512 = 513.
TEST_F(ResultsFixture, AchievementsReachedTogetherAreStoredInOneWrite) {
    auto r = open({{"~items~", "a"}, {"a", "3/0/60000/0/0"}});
    store->forgetWrites();
    r->checkAchievements();
    EXPECT_EQ(store->writes().size(), 1u);
    EXPECT_EQ(reported, (std::vector<std::string>{"M_Puzzle_01", "M_Puzzle_10"})) << "three stars, 50000 points";
    EXPECT_EQ(raw(*store, "~achievements~"), std::to_string((1u << 0) | (1u << 9)));
}

// Each call adds one to its running total and stores it, without an item being named. The tutorial
// flag is not set here; the test counts on its being off.
TEST_F(ResultsFixture, CountsFourStarPlacementsAndGoldStarsOutsideTutorials) {
    ErrorLogCapture log; // the game view exists, with no tutorial running
    auto r = open();
    r->inc4Stars();
    r->inc4Stars();
    r->incGoldStars();
    EXPECT_EQ(raw(*store, "~4stars~"), "2");
    EXPECT_EQ(raw(*store, "~goldstars~"), "1");
}

} // namespace
