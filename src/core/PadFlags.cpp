/*
 * Works out the running flag word in two steps: ApplyLoadMask cuts down the object's own word,
 * then ApplyMode puts one mode's masks on the result. The masks come from a constant table
 * searched by mode id, and nothing here keeps state.
 */
#include "core/PadFlags.h"

#include <array>

namespace quadrel {

namespace {

using F = PadFlags;

constexpr uint32_t SEARCH_ADDS = F::FLAG_AUTO_ROTATE | F::FLAG_SET_INNER_PADS | F::FLAG_CLICK_PADS |
                                 F::FLAG_CLICK_PADS_ONLY | F::FLAG_SINGLE_NEIGHBOUR | F::FLAG_SHOW_ALL_PADS |
                                 F::FLAG_FLIP_WHEN_PAUSE;

// The complement leaves unnamed bits alone, so run-time bits such as FLAG_OUTLINE_ENABLED pass
// through a mode's AND.
constexpr uint32_t keepAllBut(uint32_t removed) { return ~removed; }

constexpr std::array<PadFlags::ModeMasks, 10> MODES{{
    {"conveyor", 0, keepAllBut(F::FLAG_USE_MULTIPLE_IMAGES | F::FLAG_TUTORIAL)},
    {"stack", 0, keepAllBut(F::FLAG_SHOW_ALL_PADS | F::FLAG_USE_MULTIPLE_IMAGES | F::FLAG_TUTORIAL)},
    {"gameover", F::FLAG_AUTO_ROTATE | F::FLAG_HIDE_DESTINATION_OUTLINE2D,
     keepAllBut(F::FLAG_SHOW_ALL_PADS | F::FLAG_USE_MULTIPLE_IMAGES | F::FLAG_FILL_EMPTY_PADS)},
    {"gameoverone", F::FLAG_AUTO_ROTATE | F::FLAG_HIDE_DESTINATION_OUTLINE2D | F::FLAG_SET_INNER_PADS,
     keepAllBut(F::FLAG_SHOW_ALL_PADS | F::FLAG_USE_MULTIPLE_IMAGES | F::FLAG_FILL_EMPTY_PADS)},
    {"tablesearch",
     F::FLAG_SET_INNER_PADS | F::FLAG_CLICK_PADS | F::FLAG_CLICK_PADS_ONLY | F::FLAG_SINGLE_NEIGHBOUR |
         F::FLAG_SHOW_ALL_PADS,
     keepAllBut(F::FLAG_HIDE_DESTINATION_OUTLINE | F::FLAG_USE_MULTIPLE_IMAGES | F::FLAG_TUTORIAL)},
    {"relaxedsearch", SEARCH_ADDS, keepAllBut(F::FLAG_HIDE_DESTINATION_OUTLINE)},
    {"stacksearch", SEARCH_ADDS, keepAllBut(F::FLAG_HIDE_DESTINATION_OUTLINE)},
    {"dualsearch", SEARCH_ADDS, keepAllBut(F::FLAG_HIDE_DESTINATION_OUTLINE | F::FLAG_TUTORIAL)},
    {"dualrelaxed", SEARCH_ADDS, keepAllBut(F::FLAG_HIDE_DESTINATION_OUTLINE | F::FLAG_TUTORIAL)},
    {"flytocenter",
     F::FLAG_SET_INNER_PADS | F::FLAG_CLICK_PADS | F::FLAG_SHOW_ALL_PADS | F::FLAG_FLIP_WHEN_PAUSE |
         F::FLAG_USE_MULTIPLE_IMAGES,
     keepAllBut(F::FLAG_TUTORIAL)},
}};

} // namespace

std::span<const PadFlags::ModeMasks> PadFlags::AllModeMasks() { return MODES; }

std::optional<PadFlags::ModeMasks> PadFlags::MasksOf(std::string_view modeId) {
    for (const auto& m : MODES)
        if (m.id == modeId) return m;
    return std::nullopt;
}

uint32_t PadFlags::ApplyLoadMask(uint32_t objectFlags, uint32_t andFlags) { return objectFlags & andFlags; }

uint32_t PadFlags::ApplyMode(uint32_t word, uint32_t orFlags, uint32_t andFlags, bool flatObject) {
    // OR comes before AND, so a bit both added and removed ends up off. A word of 0x280 under
    // tablesearch becomes 0x1A000030: five bits gained, 0x80 and 0x200 lost.
    word = (word | orFlags) & andFlags;
    // Set after the AND, so no mode's masks can take it away.
    if (flatObject) word |= FLAG_ROTATION_DISABLED;
    if (word & FLAG_TUTORIAL) word |= FLAG_TUTORIAL_ACTIVE;
    // A mode's auto-rotate bit therefore never shows in the result; it can be read only from the
    // mode's orFlags.
    word &= ~FLAG_AUTO_ROTATE;
    return word;
}

} // namespace quadrel
