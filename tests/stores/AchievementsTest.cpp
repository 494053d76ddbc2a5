/*
 * Checks counters kept per key and player number, mostly through the text they serialize to, where
 * each counter is a piece "key,player,value;". Reading, adding, merging and resetting all show in
 * that text, because it lists counters in the order of their first use and leaves out those at 0.
 * The table of texts at the end feeds one parameterized test, which loads each text over a counter
 * that is already set.
 */
#include "stores/Achievements.h"

#include "support/TestNames.h"

#include <gtest/gtest.h>

using namespace quadrel;

namespace {

TEST(Achievements, WritesOnlyCountersThatAreNotZeroInFirstUseOrder) {
    Achievements a;
    EXPECT_EQ(a.serialize(), "");
    EXPECT_EQ(a.getValue(0, "stars"), 0);
    EXPECT_EQ(a.serialize(), "") << "a read adds the pair at 0, which is not written";
    a.incValue(1, "pads", 5);
    a.setValue(0, "stars", 12);
    a.incValue(0, "match", 3);
    a.incValue(0, "match", -3);
    a.setValue(1, "gstars", -2);
    // Reading "stars" at the start gave it the first place, ahead of "pads", which was set before
    // it. "match" went 3 - 3 = 0: it is still one of the 4 entries but writes nothing.
    EXPECT_EQ(a.serialize(), "stars,0,12;pads,1,5;gstars,1,-2;");
    EXPECT_EQ(a.entries().size(), 4u);
}

TEST(Achievements, IncrementAnswersTheAmountAdded) {
    Achievements a;
    a.setValue(0, "stars", 10);
    EXPECT_EQ(a.incValue(0, "stars", 4), 4);
    EXPECT_EQ(a.getValue(0, "stars"), 14);
    Achievement one(1, "pads");
    EXPECT_EQ(one.increment(7), 7);
    EXPECT_EQ(one.increment(-2), -2);
    EXPECT_EQ(one.value(), 5);
}

TEST(Achievements, KeepsPlayersApartUnderOneKey) {
    Achievements a;
    a.setValue(0, "match", 4);
    Achievements b;
    b.setValue(1, "match", 1);
    b.setValue(0, "match", 2);
    a.addAchievements(b);
    EXPECT_EQ(a.serialize(), "match,0,6;match,1,1;");
}

TEST(Achievements, ResetZeroesEveryCounterButKeepsTheOrder) {
    Achievements a;
    a.setValue(0, "stars", 1);
    a.setValue(0, "pads", 2);
    a.reset();
    EXPECT_EQ(a.serialize(), "");
    a.setValue(0, "pads", 1);
    a.setValue(0, "stars", 1);
    EXPECT_EQ(a.serialize(), "stars,0,1;pads,0,1;");
}

struct TextCase {
    const char* name;
    const char* text;
    const char* reread; // serialize() after deserialize(text)
};

class AchievementsText : public ::testing::TestWithParam<TextCase> {};

TEST_P(AchievementsText, ReadsBackAsExpected) {
    Achievements a;
    a.setValue(0, "npads", 9); // a counter the text does not hold must end at 0
    a.deserialize(GetParam().text);
    // Loading zeroes the old counters but keeps their places: in "later_piece_wins" "npads" was
    // used first, so it is written before "stars", though the text names it last.
    EXPECT_EQ(a.serialize(), GetParam().reread);
    EXPECT_EQ(a.getValue(0, "npads"), std::string(GetParam().text).find("npads") == std::string::npos ? 0 : 3);
}

INSTANTIATE_TEST_SUITE_P(
    Achievements, AchievementsText,
    ::testing::Values(TextCase{"round_trip", "stars,0,12;pads,1,5;", "stars,0,12;pads,1,5;"},
                      TextCase{"unclosed_last_piece_dropped", "stars,0,12;pads,1,5", "stars,0,12;"},
                      TextCase{"empty", "", ""},
                      TextCase{"negative_value", "match,1,-4;", "match,1,-4;"},
                      TextCase{"no_numbers_read_zero", "stars,x,12;pads,1,y;", "stars,0,12;"},
                      TextCase{"missing_parts", "stars;,1,2;", ",1,2;"},
                      TextCase{"later_piece_wins", "stars,0,1;stars,0,7;npads,0,3;", "npads,0,3;stars,0,7;"},
                      TextCase{"extra_parts_ignored", "stars,0,5,9;", "stars,0,5;"}),
    platform::TestNames());

} // namespace
