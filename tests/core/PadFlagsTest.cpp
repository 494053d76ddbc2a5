/*
 * Computes the flag word a game runs with and compares it with values worked out by hand. An
 * object's word first passes the load mask; then the mode's added and removed bits are applied
 * together with the flat setting. A table drives this for the ten modes with an empty and a full
 * word, and two further tests cover bits without a name and the lookup of mode ids.
 */
#include "core/PadFlags.h"

#include "support/TestNames.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using quadrel::PadFlags;

namespace {

// One row gives the inputs of both steps and the word after the second. The flat input matters on
// its own: gameover on an empty word gives 0x40000000, or 0x40000002 when flat is true.
struct FlagCase {
    const char* name;
    const char* mode;
    uint32_t objectFlags;
    uint32_t loadMask;
    bool flat;
    uint32_t expected;
};

// An object word with every object-list bit, auto-rotate and two unnamed bits (11 and 31).
constexpr uint32_t FULL = 0xA1000FFF;
// Lets every bit through but the tutorial's. For a relaxedsearch tutorial the final word is then
// 0x1E000030, where the ALL mask gives 0x1E020230.
constexpr uint32_t RETRY = ~PadFlags::FLAG_TUTORIAL;
constexpr uint32_t ALL = PadFlags::ALL_FLAGS;

// Expected words worked out by hand from the modes' added and removed bits; a case's
// name says its mode and its object word (bare: 0, full: FULL).
const FlagCase CASES[] = {
    {"conveyor_bare", "conveyor", 0, ALL, false, 0x00000000},
    {"stack_bare", "stack", 0, ALL, false, 0x00000000},
    {"gameover_bare", "gameover", 0, ALL, false, 0x40000000},
    {"gameover_bare_flat", "gameover", 0, ALL, true, 0x40000002},
    {"gameoverone_bare", "gameoverone", 0, ALL, false, 0x40000020},
    {"tablesearch_bare", "tablesearch", 0, ALL, false, 0x1A000030},
    {"relaxedsearch_bare", "relaxedsearch", 0, ALL, false, 0x1E000030},
    {"stacksearch_bare", "stacksearch", 0, ALL, false, 0x1E000030},
    {"dualsearch_bare", "dualsearch", 0, ALL, false, 0x1E000030},
    {"dualrelaxed_bare", "dualrelaxed", 0, ALL, false, 0x1E000030},
    {"flytocenter_bare", "flytocenter", 0, ALL, false, 0x06000130},

    {"conveyor_full", "conveyor", FULL, ALL, false, 0x81000CFF},
    {"stack_full", "stack", FULL, ALL, false, 0x81000CEF},
    {"gameover_full", "gameover", FULL, ALL, false, 0xC1020AEF},
    {"gameoverone_full", "gameoverone", FULL, ALL, false, 0xC1020AEF},
    {"tablesearch_full", "tablesearch", FULL, ALL, false, 0x9B000C7F},
    {"relaxedsearch_full", "relaxedsearch", FULL, ALL, false, 0x9F020F7F},
    {"stacksearch_full", "stacksearch", FULL, ALL, false, 0x9F020F7F},
    {"dualsearch_full", "dualsearch", FULL, ALL, false, 0x9F000D7F},
    {"dualrelaxed_full", "dualrelaxed", FULL, ALL, false, 0x9F000D7F},
    {"flytocenter_full", "flytocenter", FULL, ALL, false, 0x87000DFF},

    // The photo object (show all pads, random start pad) is flat.
    {"stacksearch_photo", "stacksearch", PadFlags::GENERATED_2D_FLAGS, ALL, true, 0x1E000072},
    {"gameover_photo", "gameover", PadFlags::GENERATED_2D_FLAGS, ALL, true, 0x40000042},
    // A retry reloads a tutorial without its tutorial bit: no tutorial runs.
    {"gameover_tutorial_retry", "gameover", PadFlags::FLAG_TUTORIAL, RETRY, false, 0x40000000},
    {"relaxedsearch_tutorial_retry", "relaxedsearch", PadFlags::FLAG_TUTORIAL, RETRY, false, 0x1E000030},
    {"relaxedsearch_tutorial", "relaxedsearch", PadFlags::FLAG_TUTORIAL, ALL, false, 0x1E020230},
};

class GameFlagWord : public testing::TestWithParam<FlagCase> {};

TEST_P(GameFlagWord, FollowsLoadMaskThenModeMasks) {
    const FlagCase& c = GetParam();
    // An unknown id yields no masks, and they are dereferenced below, so the test has to stop at
    // the assertion.
    auto masks = PadFlags::MasksOf(c.mode);
    ASSERT_TRUE(masks) << c.mode;
    // The load mask touches the object's bits alone; what the mode adds in the next step is not
    // cut by it.
    uint32_t word = PadFlags::ApplyLoadMask(c.objectFlags, c.loadMask);
    word = PadFlags::ApplyMode(word, masks->orFlags, masks->andFlags, c.flat);
    EXPECT_EQ(word, c.expected) << std::hex << "mode " << c.mode << " object 0x" << c.objectFlags << " got 0x"
                                << word << " want 0x" << c.expected;
    // This holds for the FULL rows too, whose object word comes in with auto-rotate set.
    EXPECT_EQ(word & PadFlags::FLAG_AUTO_ROTATE, 0u) << "no running game has auto-rotate";
}

INSTANTIATE_TEST_SUITE_P(AllModes, GameFlagWord, testing::ValuesIn(CASES), platform::TestNames());

TEST(GameFlagWord, UnnamedBitsPassThroughUntouched) {
    // Bits 11 to 15, 20 to 23 and 31.
    const uint32_t unnamed = 0x0000F800u | 0x00F00000u | 0x80000000u;
    for (const auto& m : PadFlags::AllModeMasks()) {
        uint32_t plain = PadFlags::ApplyMode(0x10, m.orFlags, m.andFlags, false);
        // Both words pass the same masks and differ in the unnamed bits alone, so a mode that
        // cleared one of these bits, or changed another bit because of them, would break the
        // equality.
        uint32_t marked = PadFlags::ApplyMode(0x10 | unnamed, m.orFlags, m.andFlags, false);
        EXPECT_EQ(marked, plain | unnamed) << m.id;
    }
}

TEST(GameFlagWord, TenDistinctModesAndUnknownIdHasNoMasks) {
    // A set counts different ids, so an id listed twice adds nothing to the ten.
    std::set<std::string> ids;
    for (const auto& m : PadFlags::AllModeMasks()) ids.insert(std::string(m.id));
    EXPECT_EQ(ids.size(), 10u);
    // The lookup goes by exact spelling: "conveyor" has masks in the table test, but with a
    // capital it has none.
    EXPECT_FALSE(PadFlags::MasksOf("Conveyor"));
    EXPECT_FALSE(PadFlags::MasksOf(""));
}

} // namespace
