// The ten game modes as the mode tables give them: names, players, stages,
// layouts, flag masks and what they make of a sample object's flags, pause,
// result lines, end bonus and pad scale by level.
#include <gtest/gtest.h>

#include "core/PadFlags.h"
#include "layouts/DefaultScreenLayout.h"
#include "layouts/DualScreenLayout.h"
#include "layouts/GameOverScreenLayout.h"
#include "modes/ConveyorMode.h"
#include "modes/DualRelaxedMode.h"
#include "modes/DualSearchMode.h"
#include "modes/FlyToCenterMode.h"
#include "modes/GameOverMode.h"
#include "modes/GameOverOneMode.h"
#include "modes/ModeKinds.h"
#include "modes/RelaxedSearchMode.h"
#include "modes/StackMode.h"
#include "modes/StackSearchMode.h"
#include "modes/TableSearchMode.h"
#include "platform/Stores.h"
#include "support/BoxGridMesh.h"
#include "gfx/NullDevice.h"
#include "support/PadHarness.h"
#include "support/TestNames.h"

#include <functional>
#include <memory>

namespace quadrel {
namespace {

// Compares each mode with a row of expected values, then checks the numbers that modes compute:
// game flags, pad scales and end scores. Tables hold factories, and the fixtures switch to
// in-memory stores before a factory builds a mode. Flag masks are written as sets of bit
// positions, so a row reads as the bits a mode adds and the bits it clears. The end score tests
// also need a figure on show, because several modes pay by its number of pads.
constexpr uint32_t bit(int n) { return 1u << n; }

// The search modes' seven added bits: auto-rotate, inner pads, click pads, click only, single neighbour,
// show all pads, flip when paused.
constexpr uint32_t SEARCH_BITS = bit(29) | bit(5) | bit(25) | bit(28) | bit(27) | bit(4) | bit(26);

using Make = std::function<std::unique_ptr<BaseMode>()>;

// Returns a function that builds the mode later. Building it here would run its constructor during
// static initialization, before a fixture has set up the stores.
template <class M>
Make make() {
    return [] { return std::make_unique<M>(); };
}

// Everything fixed about one mode, in the order the rows below fill it. The fields are set by
// position, so moving one means changing every row.
struct ModeRow {
    const char* name;  // the test name
    Make makeMode;
    const char* id;
    const char* displayName;
    uint32_t players;
    bool redrop;
    BandStage band;
    ConveyorStage conveyor;
    FloorStage floor;
    // Differs from floor just for Conveyor and Stack, where the table takes the place of the
    // physics floor.
    FloorStage flatShowAllFloor;
    LayoutClass layout;
    bool pause;
    bool judged;      // reports the five result lines
    uint32_t added;   // orFlags
    uint32_t cleared; // the bits andFlags clears
};

// No row adds a bit that it also clears, so the result does not depend on which mask is applied
// first. Stack alone has redrop, and TableSearch alone has no pause. TableSearch also lacks bits
// 29 and 26 of the search set, which is why it spells out its bits.
const ModeRow MODES[] = {
    {"Conveyor", make<ConveyorMode>(), "conveyor", "Conveyor", 1, false, BandStage::BandConveyor,
     ConveyorStage::FreeConveyor, FloorStage::PhysicsConveyor, FloorStage::TableConveyor,
     LayoutClass::DefaultScreenLayout, true, false, 0, bit(8) | bit(9)},
    {"Stack", make<StackMode>(), "stack", "Stack", 1, true, BandStage::PipesConveyor, ConveyorStage::EmptyConveyor,
     FloorStage::PhysicsConveyor, FloorStage::TableConveyor, LayoutClass::DefaultScreenLayout, true, false, 0,
     bit(4) | bit(8) | bit(9)},
    {"MultiStack", make<GameOverMode>(), "gameover", "Multi Stack", 1, false, BandStage::PipesConveyor,
     ConveyorStage::EmptyConveyor, FloorStage::GameOverConveyor, FloorStage::GameOverConveyor,
     LayoutClass::GameOverScreenLayout, true, true, bit(29) | bit(30), bit(4) | bit(8) | bit(10)},
    {"SingleStack", make<GameOverOneMode>(), "gameoverone", "Single Stack", 1, false, BandStage::SinglePipeConveyor,
     ConveyorStage::EmptyConveyor, FloorStage::GameOverOneConveyor, FloorStage::GameOverOneConveyor,
     LayoutClass::GameOverScreenLayout, true, true, bit(29) | bit(30) | bit(5), bit(4) | bit(8) | bit(10)},
    {"StackSearch", make<StackSearchMode>(), "stacksearch", "Stack\nSearch", 1, false, BandStage::ClickPipeConveyor,
     ConveyorStage::EmptyConveyor, FloorStage::GameOverConveyor, FloorStage::GameOverConveyor,
     LayoutClass::GameOverScreenLayout, true, true, SEARCH_BITS, bit(7)},
    {"RelaxedSearch", make<RelaxedSearchMode>(), "relaxedsearch", "Relaxed\nSearch", 1, false,
     BandStage::ClickRelaxedPipeConveyor, ConveyorStage::EmptyConveyor, FloorStage::GameOverConveyor,
     FloorStage::GameOverConveyor, LayoutClass::GameOverScreenLayout, true, true, SEARCH_BITS, bit(7)},
    {"TableSearch", make<TableSearchMode>(), "tablesearch", "Table\nSearch", 1, false, BandStage::BandConveyor,
     ConveyorStage::EmptyConveyor, FloorStage::ClickTableConveyor, FloorStage::ClickTableConveyor,
     LayoutClass::GameOverScreenLayout, false, true, bit(5) | bit(25) | bit(28) | bit(27) | bit(4),
     bit(7) | bit(8) | bit(9)},
    {"DualSearch", make<DualSearchMode>(), "dualsearch", "Dual\nSearch", 2, false, BandStage::ClickPipeConveyor,
     ConveyorStage::EmptyConveyor, FloorStage::GameOverConveyor, FloorStage::GameOverConveyor,
     LayoutClass::DualScreenLayout, true, true, SEARCH_BITS, bit(7) | bit(9)},
    {"DualRelaxed", make<DualRelaxedMode>(), "dualrelaxed", "Dual\nRelaxed", 2, false,
     BandStage::ClickRelaxedPipeConveyor, ConveyorStage::EmptyConveyor, FloorStage::GameOverConveyor,
     FloorStage::GameOverConveyor, LayoutClass::DualScreenLayout, true, true, SEARCH_BITS, bit(7) | bit(9)},
    {"FlyToCenter", make<FlyToCenterMode>(), "flytocenter", "Fly To\nCenter", 1, false,
     BandStage::FlyToCenterConveyor, ConveyorStage::EmptyConveyor, FloorStage::TimeoutConveyor,
     FloorStage::TimeoutConveyor, LayoutClass::GameOverScreenLayout, true, true,
     bit(5) | bit(25) | bit(4) | bit(26) | bit(8), bit(9)},
};

class ModeTable : public testing::TestWithParam<ModeRow> {
protected:
    // The modes are made in the test bodies, after this has run.
    ModeTable() { platform::Stores::useMemory(); }
};

TEST_P(ModeTable, DescribesTheModeAsTheTableGivesIt) {
    const ModeRow& row = GetParam();
    const auto mode = row.makeMode();
    EXPECT_EQ(mode->id(), row.id);
    EXPECT_EQ(mode->name(), row.displayName);
    EXPECT_EQ(mode->toString(), row.displayName);
    EXPECT_EQ(mode->players(), row.players);
    EXPECT_EQ(mode->redrop(), row.redrop);
    // Kinds are compared by name so that a failed check prints the class names.
    EXPECT_EQ(ModeKinds::nameOf(mode->bandStage()), ModeKinds::nameOf(row.band));
    EXPECT_EQ(ModeKinds::nameOf(mode->conveyorStage()), ModeKinds::nameOf(row.conveyor));
    EXPECT_EQ(ModeKinds::nameOf(mode->floorStage()), ModeKinds::nameOf(row.floor));
    EXPECT_EQ(ModeKinds::nameOf(mode->flatShowAllFloorStage()), ModeKinds::nameOf(row.flatShowAllFloor));
    EXPECT_EQ(ModeKinds::nameOf(mode->layoutClass()), ModeKinds::nameOf(row.layout));
    EXPECT_EQ(mode->pause(), row.pause);
    EXPECT_EQ(mode->orFlags(), row.added);
    // andFlags() is a keep mask, the inverse of the row's column. For StackSearch, which clears
    // bit 7, it is 0xFFFFFF7F.
    EXPECT_EQ(mode->andFlags(), ~row.cleared);
}

TEST_P(ModeTable, ReportsTheFiveResultLinesWhenJudged) {
    const ModeRow& row = GetParam();
    const auto mode = row.makeMode();
    const std::vector<std::string> judged{"score", "pads", "stars4", "gstars", "highscore"};
    // Modes that are not judged report no lines at all, not a shorter list.
    EXPECT_EQ(mode->getAchievements(), row.judged ? judged : std::vector<std::string>{});
}

TEST_P(ModeTable, MakesANewLayoutOfItsClassEveryGame) {
    const ModeRow& row = GetParam();
    // The mode is a temporary that is gone after this statement, so the layout kind has to work
    // without it.
    const LayoutKind kind = row.makeMode()->layout();
    ASSERT_TRUE(kind);
    const std::shared_ptr<IScreenLayout> first = kind(), second = kind();
    ASSERT_NE(first, nullptr);
    // Both layouts are still held here, so different addresses prove two objects and not reused
    // memory.
    EXPECT_NE(first, second);
    // The double negation turns the cast's pointer into a bool. The last branch covers the dual
    // layout, the one class left in the table.
    const bool rightClass = row.layout == LayoutClass::DefaultScreenLayout    ? !!dynamic_cast<DefaultScreenLayout*>(first.get())
                            : row.layout == LayoutClass::GameOverScreenLayout ? !!dynamic_cast<GameOverScreenLayout*>(first.get())
                                                                              : !!dynamic_cast<DualScreenLayout*>(first.get());
    EXPECT_TRUE(rightClass) << ModeKinds::nameOf(row.layout);
}

TEST_P(ModeTable, NamesNoTutorialMasterWithoutAGame) {
    // Holds for the teaching modes too: without a game there is no first player, and the call must
    // cope with that.
    EXPECT_EQ(GetParam().makeMode()->getTutorialMaster(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeTable, testing::ValuesIn(MODES), platform::TestNames());

// The game view's flag word once the mode is chosen, for sample objects.
struct FlagCase {
    const char* name;
    Make makeMode;
    // The flags the object brings along, before the mode has changed them.
    uint32_t objectFlags;
    bool flat;
    uint32_t expected;
};

// Neither is set in a sample's objectFlags here; both are expected as results. The first appears
// where the tutorial bit 9 survives the mode's clearing, the second in the flat samples.
constexpr uint32_t TUTORIAL_ACTIVE = bit(17), ROTATION_DISABLED = bit(1);

// Example: the flat object in MultiStack has bits 4, 7, 8 and 10. The mode clears 4, 8 and 10 and
// adds 29 and 30; bit 29 does not survive, and flatness sets bit 1, which leaves 7, 30 and 1. Bit
// 29 is missing from every expected word, also for solid objects, although many of these modes add
// it.
const FlagCase FLAG_CASES[] = {
    {"TutorialObjectInConveyorIsNoTutorial", make<ConveyorMode>(), bit(9), false, 0},
    {"TutorialObjectInStackSearchStaysATutorial", make<StackSearchMode>(), bit(9), false,
     bit(9) | TUTORIAL_ACTIVE | (SEARCH_BITS & ~bit(29))},
    {"TutorialObjectInDualRelaxedIsNoTutorial", make<DualRelaxedMode>(), bit(9), false, SEARCH_BITS & ~bit(29)},
    {"TutorialObjectInSingleStackStaysATutorial", make<GameOverOneMode>(), bit(9) | bit(4), false,
     bit(9) | TUTORIAL_ACTIVE | bit(30) | bit(5)},
    {"FlatObjectInMultiStackLosesShowAllAndFill", make<GameOverMode>(), bit(4) | bit(8) | bit(10) | bit(7), true,
     bit(7) | bit(30) | ROTATION_DISABLED},
    {"PhotoInStackDealsPadsOneByOne", make<StackMode>(), PadFlags::GENERATED_2D_FLAGS, true,
     bit(6) | ROTATION_DISABLED},
    {"PhotoInConveyorDealsAllPads", make<ConveyorMode>(), PadFlags::GENERATED_2D_FLAGS, true,
     bit(4) | bit(6) | ROTATION_DISABLED},
    {"HiddenOutlineStaysInFlyToCenter", make<FlyToCenterMode>(), bit(7), true,
     bit(7) | bit(5) | bit(25) | bit(4) | bit(26) | bit(8) | ROTATION_DISABLED},
    {"HiddenOutlineGoesInTableSearch", make<TableSearchMode>(), bit(7) | bit(8) | bit(9) | bit(0), false,
     bit(0) | bit(5) | bit(25) | bit(28) | bit(27) | bit(4)},
    {"ForwardPadsStayInRelaxedSearch", make<RelaxedSearchMode>(), bit(24) | bit(7), false,
     bit(24) | (SEARCH_BITS & ~bit(29))},
};

class ModeFlags : public testing::TestWithParam<FlagCase> {
protected:
    ModeFlags() { platform::Stores::useMemory(); }
};

TEST_P(ModeFlags, GiveTheGameFlagsOfTheSampleObject) {
    const FlagCase& c = GetParam();
    const auto mode = c.makeMode();
    // The added bits are passed before the keep mask. Both are plain words, so swapping them would
    // compile without a complaint.
    EXPECT_EQ(PadFlags::ApplyMode(c.objectFlags, mode->orFlags(), mode->andFlags(), c.flat), c.expected);
}

INSTANTIATE_TEST_SUITE_P(SampleObjects, ModeFlags, testing::ValuesIn(FLAG_CASES), platform::TestNames());

// computePadScale by mode and level, with the figure's own scale 2 and the fitting scale 3.
struct PadScaleRow {
    const char* name;
    Make makeMode;
    // Indexed by level, from 0 to 4.
    double byLevel[5];
};

const PadScaleRow PAD_SCALES[] = {
    {"Conveyor", make<ConveyorMode>(), {2, 2, 2, 2, 2}},
    {"Stack", make<StackMode>(), {2, 2, 2, 2, 2}},
    {"MultiStack", make<GameOverMode>(), {2, 2, 2, 2, 2}},
    {"SingleStack", make<GameOverOneMode>(), {2, 2, 2, 2, 2}},
    {"StackSearch", make<StackSearchMode>(), {3, 3, 2.6666, 2, 2}},
    {"RelaxedSearch", make<RelaxedSearchMode>(), {3, 3, 2.6666, 2, 2}},
    {"TableSearch", make<TableSearchMode>(), {2, 2, 2, 2, 2}},
    {"DualSearch", make<DualSearchMode>(), {2, 2, 2, 2, 2}},
    {"DualRelaxed", make<DualRelaxedMode>(), {2, 2, 2, 2, 2}},
    {"FlyToCenter", make<FlyToCenterMode>(), {2.94, 2.94, 2.94, 2.94, 2.94}},
};

class ModePadScale : public testing::TestWithParam<PadScaleRow> {
protected:
    ModePadScale() { platform::Stores::useMemory(); }
};

TEST_P(ModePadScale, ScalesThePadsByLevel) {
    const auto mode = GetParam().makeMode();
    for (uint32_t level = 0; level < 5; ++level)
        EXPECT_DOUBLE_EQ(mode->computePadScale(level, 2.0, 3.0), GetParam().byLevel[level]) << "level " << level;
}

INSTANTIATE_TEST_SUITE_P(Modes, ModePadScale, testing::ValuesIn(PAD_SCALES), platform::TestNames());

// Pins the factor to the short decimal 1.3333. An exact four thirds would look the same on screen
// but fail here and in the level 2 column of the table above. With both scales at 1 the result
// exceeds the fitting scale, so that scale does not cap it.
TEST(ModePadScaleLevelTwo, IsALittleLessThanFourThirds) {
    platform::Stores::useMemory();
    StackSearchMode mode;
    EXPECT_LT(mode.computePadScale(2, 1.0, 1.0), 4.0 / 3.0);
    EXPECT_DOUBLE_EQ(mode.computePadScale(2, 1.0, 1.0), 1.3333);
}

// End bonuses with a running figure of 25 pads (a 5 × 5 plate), so bpz is 30.
class ModeEndScore : public testing::Test {
protected:
    // The figure must be loaded and shown before a mode is asked for its score, since its pads are
    // counted from the game.
    ModeEndScore() {
        platform::Stores::useMemory();
        fig = h.figure.load(BoxGridMesh::Make(5, 5, 1), {"M"}, {std::make_shared<platform::Bitmap>(4, 4, 0xFFFFFFFF)});
        h.show(fig);
    }
    // The end score of a new mode M played in the harness's game view.
    template <class M>
    int32_t endScore(double time, int32_t bpz, int32_t scala, uint32_t player) {
        // A new mode for each call starts with no counters, so the score depends only on the
        // arguments and the figure.
        M mode;
        // Ties the mode to the game. Without this call it finds no figure and counts no pads.
        mode.playIn(h.game());
        return mode.computeEndScore(time, bpz, scala, player);
    }
    gfx::NullDevice device;
    PadHarness h{device};
    std::shared_ptr<PaddedObject> fig;
};

TEST_F(ModeEndScore, ScalaTimesPadsIsHalvedOrQuartered) {
    // The scores below are worked out for 25 pads, so a different count stops the test here.
    ASSERT_EQ(fig->countPads(), 25);
    // 7 × 25 = 175, and half of it is 87.5, rounded down to 87.
    EXPECT_EQ(endScore<GameOverMode>(0, 30, 7, 0), 87);
    EXPECT_EQ(endScore<GameOverOneMode>(0, 30, 7, 0), 87);
    EXPECT_EQ(endScore<StackSearchMode>(0, 30, 7, 0), 87);
    EXPECT_EQ(endScore<RelaxedSearchMode>(0, 30, 7, 0), 87);
    EXPECT_EQ(endScore<FlyToCenterMode>(0, 30, 7, 0), 87);
    // The two-player modes pay a quarter: 175 / 4 = 43.75 gives 43, whichever player is asked for.
    EXPECT_EQ(endScore<DualSearchMode>(0, 30, 7, 1), 43);
    EXPECT_EQ(endScore<DualRelaxedMode>(0, 30, 7, 0), 43);
}

TEST_F(ModeEndScore, ANegativeReadingRoundsDown) {
    // -3 × 25 = -75: halved -38, quartered -19 (arithmetic shifts); the game view pays neither.
    EXPECT_EQ(endScore<GameOverMode>(0, 30, -3, 0), -38);
    // Dividing by 4 would round towards zero and give -18. The shift rounds down, so replacing it
    // with a division changes negative scores.
    EXPECT_EQ(endScore<DualSearchMode>(0, 30, -3, 0), -19);
}

TEST_F(ModeEndScore, TheFreeModesPayTheTimeBonus) {
    // bpz 30: the limit is 540 s; 100.9 s counts 100 and leaves 440, a point per started 5 s.
    EXPECT_EQ(endScore<ConveyorMode>(100900, 30, 7, 0), 88);
    // 539.999 s counts as 539 whole seconds. One second is left, and a started five seconds pays a
    // full point.
    EXPECT_EQ(endScore<StackMode>(539999, 30, 7, 0), 1);
    // Exactly at the limit nothing is left, so the bonus is 0.
    EXPECT_EQ(endScore<StackMode>(540000, 30, 7, 0), 0);
}

// This mode pays by the pads counted with achieve(), not by the figure's 25, and the mode here is
// never tied to the game.
TEST_F(ModeEndScore, TableSearchPaysForThePlayersJudgedPads) {
    TableSearchMode mode;
    mode.achieve(0, "pads", 20);
    mode.achieve(1, "pads", 3);
    // (5 + 1) >> 1 = 3, and 3 × 20 pads × 4 = 240.
    EXPECT_EQ(mode.computeEndScore(0, 30, 5, 0), 240);
    EXPECT_EQ(mode.computeEndScore(0, 30, 4, 0), 160);  // (4 + 1) >> 1 = 2
    // The second player's own 3 pads count: 3 × 3 × 4 = 36.
    EXPECT_EQ(mode.computeEndScore(0, 30, 5, 1), 36);
    // (-1 + 1) >> 1 is already 0.
    EXPECT_EQ(mode.computeEndScore(0, 30, -1, 0), 0);
    // (-7 + 1) >> 1 = -3 would make -240. The score stops at 0 instead, unlike the halved and
    // quartered scores, which can go negative.
    EXPECT_EQ(mode.computeEndScore(0, 30, -7, 0), 0);
}

TEST(ModeEndScoreWithoutFigure, CountsNoPads) {
    platform::Stores::useMemory();
    // The mode was never tied to a game, so there are 0 pads to multiply by 7, and the missing
    // figure must not be touched.
    EXPECT_EQ(GameOverMode().computeEndScore(0, 10, 7, 0), 0);
}

TEST(ModeTimeBonus, PaysAPointPerStartedFiveSecondsUnderTheLimit) {
    // bpz 20: the limit is 360 s.
    EXPECT_EQ(BaseMode::TimeBonus(100900, 20), 52);
    EXPECT_EQ(BaseMode::TimeBonus(359500, 20), 1);
    EXPECT_EQ(BaseMode::TimeBonus(360000, 20), 0);
    // Far beyond the limit the bonus stays 0 and does not turn negative.
    EXPECT_EQ(BaseMode::TimeBonus(1e12, 20), 0);
    // The most this limit can pay: 360 / 5 = 72.
    EXPECT_EQ(BaseMode::TimeBonus(0, 20), 72);
    // Not a number counts as no time spent and pays the full bonus, while infinity below pays
    // nothing. In C++ neither has a defined conversion to an integer, so both need an answer that
    // does not rest on one.
    EXPECT_EQ(BaseMode::TimeBonus(std::numeric_limits<double>::quiet_NaN(), 20), 72);
    EXPECT_EQ(BaseMode::TimeBonus(std::numeric_limits<double>::infinity(), 20), 0);
}

} // namespace
} // namespace quadrel
