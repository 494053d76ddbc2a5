/*
 * Checks how the result table is filled, judged against an object's star thresholds, stored as
 * bests and counted down. A test first names the rows with setLines, then writes cells by row key,
 * and storeResult turns those cells into a score, stars and gains and passes them to the result
 * store. The order matters, because setLines empties the listed rows, and the default-settings
 * mark must be set before storing if bests are to be kept. Several tests store more than one
 * result with the same table to show what carries over.
 */
#include "stores/ResultState.h"
#include "stores/Results.h"
#include "platform/MemoryStore.h"
#include "shell/ResultTable.h"
#include "support/FakePadDesc.h"
#include "support/TestNames.h"

#include <gtest/gtest.h>

namespace quadrel {
namespace {

// An object with freely chosen star thresholds, which may be zero or out of order. The name is the
// key under which its results are stored.
class ThresholdObject : public FakePadDesc {
public:
    ThresholdObject(int32_t a, int32_t b, int32_t c, const char* name = "top+obj") : FakePadDesc(name), _a(a), _b(b), _c(c) {}
    int32_t score1stStar() const override { return _a; }
    int32_t score2ndStar() const override { return _b; }
    int32_t score3rdStar() const override { return _c; }

private:
    int32_t _a, _b, _c;
};

const std::vector<std::string> JUDGED = {"score", "pads", "stars4", "gstars", "highscore"};

// What a judged mode writes for one player.
void fillOnePlayer(ResultTable& t, int32_t score, int32_t pads, int32_t stars4, int32_t gstars) {
    t.setLines(JUDGED, 1);
    t.setRightScore("score", score);
    for (const auto& [key, v] : {std::pair{"pads", pads}, {"stars4", stars4}, {"gstars", gstars}}) {
        // These rows carry a count, not points, so factor and score are zero and the value goes in
        // through setRight. That is where storeResult finds it: 2 for "stars4" comes back as
        // get4Stars() 2.
        t.setRightFactor(key, 0);
        t.setRight(key, v);
        t.setRightScore(key, 0);
    }
    t.setRightScore("highscore", 0);
}

class ResultTableTest : public ::testing::Test {
protected:
    // A new memory store for each test, so no best or running total leaks from one test into the
    // next.
    Results results{std::make_shared<platform::MemoryStore>("quadrel/results")};
    ResultTable table;
};

TEST_F(ResultTableTest, RowsByKeyAndHiddenRowsBeyondTheList) {
    table.setLines({"score", "highscore"}, 1);
    table.setRightScore("score", 70);
    table.setRightFactor("highscore", 3);
    EXPECT_EQ(table.cell(0, ResultTable::RIGHT_SCORE), "70");
    EXPECT_EQ(table.cell(1, ResultTable::RIGHT_FACTOR), "3");
    EXPECT_EQ(table.cell(1, ResultTable::RIGHT_SIGN), "\xC3\x97");
    // The index of the "highscore" row, here the second of two. It becomes -1 below, when the list
    // has no such row.
    EXPECT_EQ(table.scoreLine(), 1);
    EXPECT_FALSE(table.rowShown(2));
    table.setLines({"score"}, 1);
    EXPECT_EQ(table.cell(0, ResultTable::RIGHT_SCORE), "") << "a new result empties the listed rows";
    EXPECT_EQ(table.scoreLine(), -1);
}

// t1 to t3 are the thresholds and exp is the number of stars expected for score.
struct StarCase {
    const char* name;
    int32_t t1, t2, t3, score, exp;
};

class ExperienceTest : public ResultTableTest, public ::testing::WithParamInterface<StarCase> {};

TEST_P(ExperienceTest, StarsCountTheThresholdsReached) {
    const auto& c = GetParam();
    ThresholdObject obj(c.t1, c.t2, c.t3);
    table.setDefaultSettings(true);
    fillOnePlayer(table, c.score, 5, 1, 1);
    table.storeResult(obj, results, false);
    EXPECT_EQ(table.score(), c.score);
    EXPECT_EQ(table.experience(), c.exp);
    EXPECT_EQ(results.getExperience("top+obj"), c.exp);
}

// A threshold counts as reached when the score equals it: 200 against 100, 200, 300 gives 2.
// Thresholds out of order still add up, so 200 against 100, 200, 10 gives 3, and a score of 0
// meets three thresholds of 0.
INSTANTIATE_TEST_SUITE_P(Thresholds, ExperienceTest,
                         ::testing::Values(StarCase{"BelowAll", 100, 200, 300, 99, 0},
                                           StarCase{"ExactlySecond", 100, 200, 300, 200, 2},
                                           StarCase{"AllThree", 100, 200, 300, 301, 3},
                                           StarCase{"SecondBelowFirstCountsAsFirst", 100, 50, 300, 100, 2},
                                           StarCase{"ThirdBelowSecondCountsAsSecond", 100, 200, 10, 200, 3},
                                           StarCase{"MissingThresholds", 0, 0, 0, 0, 3}),
                         platform::TestNames());

TEST_F(ResultTableTest, BestsStoredOnlyWithDefaultSettings) {
    ThresholdObject obj(100, 200, 300);
    fillOnePlayer(table, 250, 5, 2, 1);
    table.storeResult(obj, results, false);
    // An experience of -1 means never finished, which differs from 0, finished without a star. The
    // object is still marked as opened.
    EXPECT_EQ(results.getExperience("top+obj"), -1) << "nothing stored without default settings";
    EXPECT_EQ(results.getScore("top+obj"), 0);
    EXPECT_EQ(results.getState("top+obj"), ResultState::RESULT_STATE_OPENED);
    EXPECT_FALSE(table.record());

    table.setDefaultSettings(true);
    fillOnePlayer(table, 250, 5, 2, 1);
    table.storeResult(obj, results, false);
    EXPECT_TRUE(table.record());
    EXPECT_EQ(table.previousBest(), "");
    EXPECT_EQ(results.getScore("top+obj"), 250);
    EXPECT_EQ(results.get4Stars("top+obj"), 2);
    EXPECT_EQ(results.getGoldStars("top+obj"), 1);
    EXPECT_EQ(table.diffs()[2], 250);

    fillOnePlayer(table, 120, 5, 0, 0);
    table.storeResult(obj, results, false);
    EXPECT_FALSE(table.record());
    EXPECT_EQ(table.previousBest(), "(250)") << "the best of earlier games";
    EXPECT_EQ(results.getScore("top+obj"), 250) << "a lower replay keeps the best";
    // 250 points earned 2 stars and 120 points earned 1, which makes 3. The result stored without
    // default settings added nothing, or the total would be 5.
    EXPECT_EQ(results.experience(), 3u) << "the running total still grows";
}

TEST_F(ResultTableTest, FreeModeWinCountsAsFinishedWithoutStars) {
    ThresholdObject obj(100, 200, 300);
    table.setDefaultSettings(true);
    // With no rows there is no score to judge, so the win is stored with 0 stars instead of
    // staying at -1.
    table.setLines({}, 1);
    table.storeResult(obj, results, false);
    EXPECT_EQ(table.score(), 0);
    EXPECT_EQ(results.getExperience("top+obj"), 0);
    EXPECT_FALSE(table.record());
    EXPECT_EQ(results.getState("top+obj") & ResultState::RESULT_STATE_OPENED, ResultState::RESULT_STATE_OPENED);
}

TEST_F(ResultTableTest, TwoPlayerWinStoresOnlyTheMultiplayerBit) {
    ThresholdObject obj(100, 200, 300);
    ThresholdObject earlier(300, 400, 500, "top+earlier");
    table.setDefaultSettings(true);
    // Fills the table with a score of 350 and 1 star first, so that values left over from this
    // game would show after the two-player result.
    fillOnePlayer(table, 350, 5, 2, 1);
    table.storeResult(earlier, results, false);
    ASSERT_EQ(table.score(), 350);
    ASSERT_EQ(table.experience(), 1);
    table.setLines(JUDGED, 2);
    table.setRightScore("score", 500);
    table.setLeftScore("score", 400);
    table.storeResult(obj, results, false);
    // Compared as a whole, not by a mask: the opened bit must be absent too.
    EXPECT_EQ(results.getState("top+obj"), ResultState::RESULT_STATE_MULTIPLAYER);
    EXPECT_EQ(results.getExperience("top+obj"), -1);
    EXPECT_EQ(results.getScore("top+obj"), 0);
    EXPECT_EQ(table.exp1Score(), 300) << "thresholds stay from the last one-player result";
    EXPECT_EQ(table.score(), 0) << "no score of the game before stays behind";
    EXPECT_EQ(table.experience(), 0);
}

TEST_F(ResultTableTest, ReleasedGainsNeverGoBelowZero) {
    ThresholdObject obj(100, 200, 300);
    table.setDefaultSettings(true);
    fillOnePlayer(table, 250, 5, 2, 1);
    table.storeResult(obj, results, false);
    // The gains stand in the order stars, gold stars' experience, score, "stars4", "gstars".
    // Releasing 1 of 2 leaves 1, while releasing more than is left, even INT32_MAX, stops at 0.
    ASSERT_EQ(table.diffs(), (std::array<int32_t, 5>{2, 0, 250, 2, 1}));
    table.release(ResultTable::DIFF_EXPS, 1);
    table.release(ResultTable::DIFF_GOLD_EXPS, 1);
    table.release(ResultTable::DIFF_4STARS, INT32_MAX);
    EXPECT_EQ(table.diffs(), (std::array<int32_t, 5>{1, 0, 250, 0, 1}));
}

TEST(ResultTableBarTest, BarWithoutThresholdsIsGuarded) {
    // A limit of 0 must not be divided by: a value of 0 then fills the bar and a negative one
    // empties it. Otherwise the height is in proportion, 250 x 664 / 500 = 332, and it is capped
    // at 664 beyond the limit.
    EXPECT_EQ(ResultTable::barHeight(0, 0, 664), 664);
    EXPECT_EQ(ResultTable::barHeight(-5, 0, 664), 0);
    EXPECT_EQ(ResultTable::barHeight(250, 500, 664), 332);
    EXPECT_EQ(ResultTable::barHeight(900, 500, 664), 664);
}

} // namespace
} // namespace quadrel
