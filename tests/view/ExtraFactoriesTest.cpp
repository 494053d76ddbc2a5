// The extras of a game: how many a game of n pads gets, which kinds the walk
// between the factories picks for a seeded random source, the exclusion rule,
// the factories' limits, and the draw of an extra for each new pad.
#include "view/ExtraFactories.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "view/IFloorRow.h"
#include "core/PadFlags.h"
#include "view/Quadrel3D.h"
#include "view/Quadrel3DSetup.h"
#include "view/BaseExtraFactory.h"
#include "view/RedropExtra.h"
#include "view/ScoreExtra.h"
#include "view/SolveExtra.h"
#include "platform/Random.h"
#include "platform/Timers.h"
#include "support/PlayerHarness.h"
#include "support/TestNames.h"

namespace quadrel {
namespace {

/// A floor stage that is a floor row.
class FakeFloorRow : public FakeConveyor, public IFloorRow {
public:
    FakeFloorRow() : FakeConveyor("floorrow") {}
    // Adds nothing to the score; the exclusion rule needs only a stage of this type.
    int32_t addAchivements(bool, int32_t, Player&, const std::shared_ptr<PadObject>&) override { return 0; }
};

// Joins the harness, timers, random source and factories that the tests share. The order of the
// members matters, because timers runs on the harness's clock and factories is built from the
// three members above it. The default seed of 7 is relied on by the test that replays the draws.
class ExtrasFixture {
protected:
    explicit ExtrasFixture(uint64_t seed = 7) : random(seed) {}
    PlayerHarness h;
    platform::Timers timers{h.pads.figure.tweens.clock};
    platform::Random random;
    ExtraFactories factories{h.game(), timers, random};
};

struct CountCase {
    const char* name;
    int32_t pads, extras;
};

class ExtraCount : public testing::TestWithParam<CountCase>, protected ExtrasFixture {};

// An eighth of 28 pads is 3.5 and gives 4 extras, and an eighth of 100 is 12.5 and gives 13, while
// a game without pads still gets 3. The score extras come first in the list, which the loop checks
// by position.
TEST_P(ExtraCount, AGameGetsAnEighthOfItsPadsAndAtLeastTheThreeScoreExtras) {
    h.make();
    const auto extras = factories.createExtras(GetParam().pads, 2);
    ASSERT_EQ(int32_t(extras.size()), GetParam().extras);
    for (size_t i = 0; i < extras.size(); ++i) {
        const bool score = dynamic_cast<ScoreExtra*>(extras[i].get()) != nullptr;
        EXPECT_EQ(score, i < 3) << "extra " << i;
    }
    // Nothing has been handled or expired yet, so the number made and the number living are the
    // same.
    EXPECT_EQ(factories.instances(), GetParam().extras);
    EXPECT_EQ(factories.livingExtras(), GetParam().extras);
    EXPECT_EQ(factories.factories()[0]->instances(), 3);
}

const CountCase COUNT_CASES[] = {
    {"19 pads", 19, 3}, {"20 pads", 20, 3}, {"28 pads", 28, 4}, {"100 pads", 100, 13}, {"no pads", 0, 3},
};
INSTANTIATE_TEST_SUITE_P(Pads, ExtraCount, testing::ValuesIn(COUNT_CASES), platform::TestNames());

class ExtraWalk : public testing::TestWithParam<uint64_t>, protected ExtrasFixture {
protected:
    // The random source is seeded here, before the factories draw from it, with the same value the
    // test uses for its own copy.
    ExtraWalk() : ExtrasFixture(GetParam()) {}
};

// Repeats the walk with a second generator of the same seed and predicts each kind from the parity
// of the step count. After the three score extras, 10 of the 13 remain to be predicted. The two
// sequences stay in step only while the factories draw one number for each of these extras.
TEST_P(ExtraWalk, OddStepCountsSwitchBetweenRedropAndSolve) {
    h.make();
    const auto extras = factories.createExtras(100, 0);
    ASSERT_EQ(extras.size(), 13u);
    platform::Random same(GetParam());
    bool redrop = false;  // the cursor starts on the exhausted score factory
    for (size_t i = 3; i < extras.size(); ++i) {
        // With next() at least 0 and below 1, this gives 13 to 79 steps.
        const int32_t steps = 13 + int32_t(67 * same.next());
        // From the score factory, one step leads to redrop, two to solve and three to redrop
        // again, so the first odd count means redrop. From then on only two kinds alternate, and
        // an even count returns to the same one.
        if (i == 3) redrop = steps % 2 == 1;
        else if (steps % 2 == 1) redrop = !redrop;
        EXPECT_EQ(dynamic_cast<RedropExtra*>(extras[i].get()) != nullptr, redrop) << "extra " << i;
        EXPECT_EQ(dynamic_cast<SolveExtra*>(extras[i].get()) != nullptr, !redrop) << "extra " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, ExtraWalk, testing::Values(1u, 2u, 3u, 42u, 1000u),
                         platform::TestNames::by([](uint64_t seed) { return "seed " + std::to_string(seed); }));

// One reason for a game to have no extras: either a game flag or a floor stage that is a floor
// row.
struct ExclusionCase {
    const char* name;
    uint32_t flags;
    bool floorRow;
};

class ExtraExclusion : public testing::TestWithParam<ExclusionCase>, protected ExtrasFixture {};

TEST_P(ExtraExclusion, NoExtrasAtAll) {
    // The stage goes into the mode before make(), so that the game is made with it. The flags are
    // set on the finished game's setup and must be there before the extras are created.
    if (GetParam().floorRow) h.mode.floorStage = std::make_shared<FakeFloorRow>();
    h.make();
    h.game().setup().setGameFlags(GetParam().flags);
    EXPECT_TRUE(factories.createExtras(100, 0).empty());
    for (const auto& factory : factories.factories()) {
        // The rule brings both limits to 0, including the minimum of 3 that the score factory
        // otherwise keeps whatever the number of pads.
        EXPECT_EQ(factory->getMaxInstances(100, 0), 0) << factory->id();
        EXPECT_EQ(factory->getMinInstances(100, 0), 0) << factory->id();
    }
}

const ExclusionCase EXCLUSION_CASES[] = {
    {"showing all pads", PadFlags::FLAG_SHOW_ALL_PADS, false},
    {"outlining new pads", PadFlags::FLAG_OUTLINE_NEW_PADS, false},
    {"one neighbour at a time", PadFlags::FLAG_SINGLE_NEIGHBOUR, false},
    {"a floor row", 0, true},
};
INSTANTIATE_TEST_SUITE_P(Rules, ExtraExclusion, testing::ValuesIn(EXCLUSION_CASES), platform::TestNames());

class ExtraFactoriesTest : public testing::Test, protected ExtrasFixture {};

TEST_F(ExtraFactoriesTest, LimitsOfEachKindWhateverThePadsAndLevel) {
    h.make();
    // Clears the flags, since any of the excluding ones would turn these limits into 0.
    h.game().setup().setGameFlags(0);
    const auto& f = factories.factories();
    ASSERT_EQ(f.size(), 3u);
    EXPECT_EQ(f[0]->id(), "scores");
    EXPECT_EQ(f[1]->id(), "redrop");
    EXPECT_EQ(f[2]->id(), "solve");
    for (int32_t pads : {1, 50, 500}) {
        // The score kind has equal limits, so it gives exactly three. Redrop has no minimum and
        // takes part only through the walk.
        EXPECT_EQ(f[0]->getMinInstances(pads, 4), 3);
        EXPECT_EQ(f[0]->getMaxInstances(pads, 0), 3);
        EXPECT_EQ(f[1]->getMinInstances(pads, 4), 0);
        EXPECT_EQ(f[2]->getMaxInstances(pads, 0), BaseExtraFactory::DEFAULT_MAX_INSTANCES);
    }
}

TEST_F(ExtraFactoriesTest, ClearForgetsEveryCount) {
    h.make();
    h.game().setup().setGameFlags(0);
    auto extras = factories.createExtras(40, 0);
    extras[0]->handle();
    ASSERT_EQ(factories.handledExtras(), 1);
    // The extras are still held by the local list here, so the counts must be reset by clear()
    // itself and not by the extras being destroyed.
    factories.clear();
    EXPECT_EQ(factories.instances(), 0);
    EXPECT_EQ(factories.handledExtras(), 0);
    EXPECT_EQ(factories.livingExtras(), 0);
}

TEST_F(ExtraFactoriesTest, AFreeListWithoutWeightGivesNothingAndStaysAsItIs) {
    h.make();  // no pads on any stage: redrop and solve weigh 0
    h.game().setup().setGameFlags(0);
    // Made straight from their factories, because createExtras would put the three score extras
    // first, and those have weight.
    ExtraFactories::Extras free = {factories.factories()[1]->create(10, 0), factories.factories()[2]->create(10, 0)};
    const auto before = free;
    // Covers no pads to come, fewer pads than free extras, and more pads than free extras. The
    // weightless list must come through each of them with the same extras in the same order.
    for (double remaining : {0.0, 1.0, 10.0}) EXPECT_EQ(factories.chooseExtra(free, remaining), nullptr);
    EXPECT_EQ(free, before);
}

TEST_F(ExtraFactoriesTest, AsManyFreeExtrasAsPadsToComeMeansEveryPadGetsOne) {
    h.make();
    h.game().setup().setGameFlags(0);
    auto free = factories.createExtras(10, 0);  // the three score extras
    // The free extras shrink with the pads to come, 3 of 3, then 2 of 2, then 1 of 1, so each draw
    // is certain whatever the random source gives.
    for (double remaining : {3.0, 2.0, 1.0}) {
        const size_t before = free.size();
        const auto chosen = factories.chooseExtra(free, remaining);
        ASSERT_NE(chosen, nullptr) << remaining;
        EXPECT_EQ(free.size(), before - 1);
        EXPECT_EQ(std::count(free.begin(), free.end(), chosen), 0);
    }
}

TEST_F(ExtraFactoriesTest, OneFreeExtraOverFourPadsRidesWithAChanceOfOneInFour) {
    h.make();
    h.game().setup().setGameFlags(0);
    // The same seed as the fixture's default, so both generators produce the same numbers. A
    // change to that default has to be made here too.
    platform::Random same(7);
    const auto extra = factories.factories()[0]->create(10, 0);
    for (int i = 0; i < 200; ++i) {
        // A chosen extra is taken out of the list, so each draw starts with a fresh one.
        ExtraFactories::Extras free = {extra};
        // The one extra weighs 100, and four pads to come widen the range to 400. A draw of 0 to
        // 99 takes the extra and 100 to 399 leaves the pad without one.
        const bool expected = std::floor(400 * same.next()) < 100;
        EXPECT_EQ(factories.chooseExtra(free, 4) != nullptr, expected) << "draw " << i;
    }
}

TEST_F(ExtraFactoriesTest, WithNoPadsToComeTheFirstWeightedExtraIsTaken) {
    h.make();
    h.game().setup().setGameFlags(0);
    auto free = factories.createExtras(10, 0);
    const auto first = free[0];
    // With 0 pads to come there is no chance to work out, so the draw must not depend on the
    // random source. Two of the three extras stay free.
    EXPECT_EQ(factories.chooseExtra(free, 0), first);
    EXPECT_EQ(free.size(), 2u);
}

} // namespace
} // namespace quadrel
