// The counters of the game being played and the totals every mode stores under
// its display name: counting, zeroing, the merge after a win, malformed stored
// text, a store that fails, and the lines a mode writes into the results screen.
#include "modes/BaseMode.h"

#include "platform/Log.h"

#include <gtest/gtest.h>

#include "core/TraceSink.h"
#include "modes/ConveyorMode.h"
#include "modes/DualSearchMode.h"
#include "modes/GameOverMode.h"
#include "modes/TableSearchMode.h"
#include "platform/Stores.h"
#include "support/FailingStore.h"
#include "support/FakeAchievementScreen.h"
#include "support/RecordingStore.h"
#include "support/TestNames.h"

namespace quadrel {
namespace {

// Drives the counters of real modes and checks the text they write to the store and the calls they
// make on the results screen. achieve() adds to a counter in memory, and finalizeAchievements()
// merges the counters into the text stored under the mode's display name. The store belongs to
// BaseMode and is shared by its modes, so the tests install one before they construct a mode.
// Stored text is a run of key,player,value parts, each closed by a semicolon.
class ModeTotals : public testing::Test {
protected:
    // A new recording store per test keeps totals and write counts from leaking between tests.
    ModeTotals() {
        store->preload({});
        BaseMode::UseStore(store);
        TraceSink::Register([this](const std::string& m) { log.push_back(m); });
    }
    // The registered callback holds this, so it has to go before log is destroyed.
    ~ModeTotals() override { TraceSink::Unregister(); }

    std::shared_ptr<platform::RecordingStore> store = std::make_shared<platform::RecordingStore>("quadrel/achievements");
    std::vector<std::string> log;
};

TEST_F(ModeTotals, TheFirstModeOpensTheStoreAndTheOthersShareIt) {
    // Clearing the shared store makes the next constructed mode open one itself. useMemory() has
    // to come before that construction.
    BaseMode::UseStore(nullptr);
    platform::Stores::useMemory();
    ConveyorMode first;
    const auto opened = BaseMode::Store();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->name(), "quadrel/achievements");
    GameOverMode second;
    EXPECT_EQ(BaseMode::Store(), opened);
}

TEST_F(ModeTotals, CountersAddAndReadBackPerPlayerAndKey) {
    DualSearchMode mode;
    mode.achieve(0, "stars", 4);
    mode.achieve(0, "stars", 3);
    mode.achieve(1, "stars", -2);
    EXPECT_EQ(mode.actAchievement(0, "stars"), 7);
    EXPECT_EQ(mode.actAchievement(1, "stars"), -2);
    // A key that was never counted reads as 0, also for a player who has other counters.
    EXPECT_EQ(mode.actAchievement(1, "pads"), 0);
}

TEST_F(ModeTotals, TheFirstWinStoresTheGamesNonZeroCounters) {
    GameOverMode mode;
    mode.achieve(0, "stars", 12);
    // A counter at zero is left out of the stored text, so nstars does not appear below.
    mode.achieve(0, "nstars", 0);
    mode.achieve(0, "pads", 5);
    mode.achieve(0, "match", 1);
    mode.finalizeAchievements();
    EXPECT_EQ(store->get("Multi Stack"), "stars,0,12;pads,0,5;match,0,1;");
    // Parts follow the order in which the keys were first counted.
    ASSERT_EQ(store->writes().size(), 1u);
    EXPECT_TRUE(log.empty());
}

TEST_F(ModeTotals, AWinMergesIntoTheStoredTotalsInTheirOrder) {
    // The store key is the display name with its line break, not a version with a space.
    store->preload({{"Table\nSearch", "pads,0,3;match,0,2;gstars,0,1;"}});
    TableSearchMode mode;
    mode.achieve(0, "stars", 9);
    mode.achieve(0, "pads", 2);
    mode.achieve(0, "gstars", -1);
    mode.achieve(0, "match", 1);
    mode.finalizeAchievements();
    // Stored keys keep their places and new ones follow: pads 3 + 2 = 5, match 2 + 1 = 3, and
    // stars is appended. gstars comes to 1 - 1 = 0 and drops out, so a total can vanish from the
    // text as well as grow.
    EXPECT_EQ(store->get("Table\nSearch"), "pads,0,5;match,0,3;stars,0,9;");
    EXPECT_FALSE(store->get("Table Search").has_value());
}

TEST_F(ModeTotals, ResettingZeroesTheCountersAndKeepsTheirOrder) {
    ConveyorMode mode;
    mode.achieve(0, "pads", 2);
    mode.achieve(0, "stars", 3);
    mode.resetAchievements();
    EXPECT_EQ(mode.actAchievement(0, "pads"), 0);
    // Counted in the opposite order to before the reset. The stored text still puts pads first,
    // because resetting sets the values to 0 and keeps the entries.
    mode.achieve(0, "stars", 1);
    mode.achieve(0, "pads", 1);
    mode.finalizeAchievements();
    EXPECT_EQ(store->get("Conveyor"), "pads,0,1;stars,0,1;");
}

TEST_F(ModeTotals, TwoModesKeepTheirOwnTotals) {
    ConveyorMode conveyor;
    GameOverMode gameOver;
    conveyor.achieve(0, "match", 1);
    gameOver.achieve(0, "match", 2);
    conveyor.finalizeAchievements();
    gameOver.finalizeAchievements();
    // finalizeAchievements() does not zero the counters, so a second call adds the same match
    // again: 1 + 1 = 2. Callers that start a new game must reset in between.
    conveyor.finalizeAchievements();
    EXPECT_EQ(store->get("Conveyor"), "match,0,2;");
    EXPECT_EQ(store->get("Multi Stack"), "match,0,2;");
}

// One damaged stored text and what is left of it after a merge. Each row is run as a test of its
// own.
struct MalformedCase {
    const char* name;
    const char* stored;
    const char* merged;  // the totals after a game with match,0,1
};

// Damage costs as little as possible. A part without its semicolon, with too few fields or with a
// value that is no number is dropped; a player that is no number reads as 0; a fourth field is
// ignored. A value too large for 32 bits wraps: 99999999999 - 23 × 4294967296 = 1215752191. Every
// row then gains the new match, so 4 becomes 5.
const MalformedCase MALFORMED[] = {
    {"TrailingPartWithoutSemicolon", "match,0,4;stars,0,1", "match,0,5;"},
    {"ValueNotANumber", "stars,0,lots;match,0,4;", "match,0,5;"},
    {"PlayerNotANumber", "stars,x,3;match,0,4;", "stars,0,3;match,0,5;"},
    {"TooFewFields", "stars;match,0,4;", "match,0,5;"},
    {"TooManyFields", "stars,0,3,9;match,0,4;", "stars,0,3;match,0,5;"},
    {"ValueBeyond32Bits", "match,0,4;pads,0,99999999999;", "match,0,5;pads,0,1215752191;"},
    {"BinaryNoise", "\x01\xff;;,,;", "match,0,1;"},
};

class ModeMalformedTotals : public ModeTotals, public testing::WithParamInterface<MalformedCase> {};

TEST_P(ModeMalformedTotals, AreMergedAsFarAsReadableAndKeptAsideWithADebugLogLine) {
    const MalformedCase& c = GetParam();
    store->preload({{"Multi Stack", c.stored}});
    GameOverMode mode;
    mode.achieve(0, "match", 1);
    // The capture begins after the mode is built and counted, so the lines it holds come from the
    // merge alone.
    platform::Log::Capture debug;
    mode.finalizeAchievements();
    EXPECT_EQ(store->get("Multi Stack"), c.merged);
    // The damaged text is kept unchanged under the display name plus a suffix, so nothing is lost
    // by the repair.
    EXPECT_EQ(store->get(std::string("Multi Stack") + BaseMode::UNREADABLE_SUFFIX), c.stored);
    // A repair of its own: one debug-log line, nothing in the player's error log.
    EXPECT_TRUE(log.empty());
    ASSERT_EQ(debug.lines().size(), 1u);
    EXPECT_NE(debug.lines()[0].find("Multi Stack"), std::string::npos) << debug.text();
    EXPECT_NE(debug.lines()[0].find("not well formed"), std::string::npos) << debug.text();
    // Both keys land in one write.
    ASSERT_EQ(store->writes().size(), 1u);
    // The two entries are the repaired totals and the text kept aside. Written together, neither
    // can be stored without the other.
    EXPECT_EQ(store->writes()[0].size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(StoredText, ModeMalformedTotals, testing::ValuesIn(MALFORMED), platform::TestNames());

TEST_F(ModeTotals, AnotherMalformedTextIsAddedToTheKeptAside) {
    const std::string aside = std::string("Multi Stack") + BaseMode::UNREADABLE_SUFFIX;
    store->preload({{"Multi Stack", "match,0,4;junk"}, {aside, "older"}});
    GameOverMode mode;
    mode.finalizeAchievements();
    // Earlier kept text is not overwritten: the new text follows it after a line feed.
    EXPECT_EQ(store->get(aside), "older\nmatch,0,4;junk");
    // No counter was touched, so the total stays 4 and only the unreadable end is removed.
    EXPECT_EQ(store->get("Multi Stack"), "match,0,4;");
    // The clean text written back reads without complaint at the next win.
    log.clear();
    mode.finalizeAchievements();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(store->get(aside), "older\nmatch,0,4;junk");
}

TEST(ModeTotalsOnAFailingStore, KeepTheTotalsForTheRunAndEndNormally) {
    auto failing = std::make_shared<platform::FailingStore>("quadrel/achievements");
    // This test has no fixture, so it replaces whatever store an earlier test left in BaseMode.
    BaseMode::UseStore(failing);
    failing->failWrites(true);
    ConveyorMode mode;
    mode.achieve(0, "match", 1);
    mode.finalizeAchievements();
    mode.finalizeAchievements();
    // The second merge builds on the first although neither was persisted: the store still returns
    // the unsaved text, 1 + 1 = 2.
    EXPECT_EQ(failing->get("Conveyor"), "match,0,2;");
    EXPECT_TRUE(failing->persisted().empty());
    failing->failWrites(false);
    mode.finalizeAchievements();
    // Once writes work again, the next merge persists the full total of 3, including the two games
    // whose writes failed.
    EXPECT_EQ(failing->persisted().at("Conveyor"), "match,0,3;");
}

// The results screen as the modes fill it.
class ModeResults : public testing::Test {
protected:
    ModeResults() { BaseMode::UseStore(std::make_shared<platform::RecordingStore>("quadrel/achievements")); }
    FakeAchievementScreen screen;
};

TEST_F(ModeResults, OnePlayerFillsTheRightColumn) {
    GameOverMode mode;
    mode.achieve(0, "pads", 20);
    mode.achieve(0, "stars4", 3);
    mode.achieve(0, "gstars", 2);
    // A second player's counter in a one-player mode must not show up in any call below.
    mode.achieve(1, "pads", 9);
    mode.fillResults(screen, {1234});
    // The order of calls is part of the check: the lines and player count first, then the score,
    // then factor, value and score for each counted line, and the high score last.
    const std::vector<std::string> expected{
        "setLines score,pads,stars4,gstars,highscore 1",
        "setRightScore score 1234",
        "setRightFactor pads 0",
        "setRight pads 20",
        "setRightScore pads 0",
        "setRightFactor stars4 0",
        "setRight stars4 3",
        "setRightScore stars4 0",
        "setRightFactor gstars 0",
        "setRight gstars 2",
        "setRightScore gstars 0",
        "setRightScore highscore 0",
    };
    EXPECT_EQ(screen.calls, expected);
}

TEST_F(ModeResults, TwoPlayersFillTheLeftColumnFromTheSecond) {
    DualSearchMode mode;
    mode.achieve(0, "pads", 4);
    mode.achieve(1, "pads", 6);
    mode.fillResults(screen, {100, 200});
    // Each player takes 11 calls: one score, three for each of three counted lines, one high
    // score. After setLines at index 0, the right column is at 1 to 11 and the left at 12 to 22.
    ASSERT_EQ(screen.calls.size(), 1u + 2 * 11u);
    EXPECT_EQ(screen.calls[0], "setLines score,pads,stars4,gstars,highscore 2");
    EXPECT_EQ(screen.calls[1], "setRightScore score 100");
    EXPECT_EQ(screen.calls[3], "setRight pads 4");
    EXPECT_EQ(screen.calls[12], "setLeftScore score 200");
    EXPECT_EQ(screen.calls[14], "setLeft pads 6");
    EXPECT_EQ(screen.calls[22], "setLeftScore highscore 0");
}

TEST_F(ModeResults, AFreeModeSetsNoRow) {
    ConveyorMode mode;
    mode.achieve(0, "pads", 4);
    mode.fillResults(screen, {500});
    // The list of lines is empty, hence the two spaces before the player count.
    EXPECT_EQ(screen.calls, std::vector<std::string>{"setLines  1"});
}

TEST_F(ModeResults, AMissingScoreCountsNothing) {
    GameOverMode mode;
    // The list has no entry for the player, which must read as 0 and not reach past its end.
    mode.fillResults(screen, {});
    EXPECT_EQ(screen.calls[1], "setRightScore score 0");
}

} // namespace
} // namespace quadrel
