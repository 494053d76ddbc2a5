/*
 * Filters the fixed mode and level tables down to what can be offered and builds folder names from
 * the result. Modes travel between these functions as indices into Modes(), so table order decides
 * which come first, which are cut and how names are joined. Levels travel as a bit mask in which
 * bit i stands for entry i of Levels().
 */
#include "shell/ChoiceOffer.h"

#include "core/TraceSink.h"

#include <algorithm>

namespace quadrel {

const std::vector<ChoiceOffer::Mode>& ChoiceOffer::Modes() {
    static const std::vector<Mode> modes = {
        {"conveyor", "Conveyor", 1},           {"stack", "Stack", 1},
        {"gameover", "Multi Stack", 1},        {"gameoverone", "Single Stack", 1},
        {"stacksearch", "Stack\nSearch", 1},   {"relaxedsearch", "Relaxed\nSearch", 1},
        {"tablesearch", "Table\nSearch", 1},   {"dualsearch", "Dual\nSearch", 2},
        {"dualrelaxed", "Dual\nRelaxed", 2},   {"flytocenter", "Fly To\nCenter", 1},
    };
    return modes;
}

const std::vector<ChoiceOffer::Level>& ChoiceOffer::Levels() {
    static const std::vector<Level> levels = {
        {"Very Easy", 0, "verysimple"}, {"Easy", 1, "simple"},           {"Normal", 2, "normal"},
        {"Difficult", 3, "hard"},       {"Very Difficult", 4, "veryhard"},
    };
    return levels;
}

std::vector<size_t> ChoiceOffer::offerModes(const std::vector<std::string>& ids, bool touch) {
    std::vector<size_t> offered;
    const auto& modes = Modes();
    for (size_t i = 0; i < modes.size(); ++i) {
        const bool listed = std::find(ids.begin(), ids.end(), modes[i].id) != ids.end();
        if (listed && (modes[i].players == 1 || touch)) offered.push_back(i);
    }
    // With all ten ids listed and touch input, entries 8 and 9 are dropped. Without touch the
    // two-player modes are already gone, which leaves eight and cuts nothing.
    if (offered.size() > MODE_BUTTONS) {
        TraceSink::Write("mode choice: " + std::to_string(offered.size()) + " modes offered, only the first " +
                         std::to_string(MODE_BUTTONS) + " have a button");
        offered.resize(MODE_BUTTONS);
    }
    return offered;
}

std::vector<size_t> ChoiceOffer::keepSinglePlayerDefault(const std::vector<size_t>& offered,
                                                         const std::string& defaultId) {
    std::vector<size_t> kept;
    // A defaultId that matches no offered one-player mode removes them all, so the result can be
    // empty.
    for (const size_t i : offered)
        if (Modes()[i].players != 1 || defaultId == Modes()[i].id) kept.push_back(i);
    return kept;
}

int32_t ChoiceOffer::passThroughMode(const std::vector<size_t>& offered, bool touch) {
    for (const size_t i : offered)
        if (Modes()[i].players == 1 || touch) return int32_t(i);
    return -1;
}

std::vector<std::string> ChoiceOffer::modesFolderNames(const std::vector<size_t>& offered) {
    std::string joined;
    // Offered indices 0 and 1 give "modes.ini-conveyor-stack", so the name depends on the order of
    // the list.
    for (const size_t i : offered) joined += (joined.empty() ? "" : "-") + std::string(Modes()[i].id);
    return {"modes.ini-" + joined, "modes.ini"};
}

int32_t ChoiceOffer::levelCount(uint32_t mask) {
    int32_t c = 0;
    for (int32_t i = 0; i < LEVEL_COUNT; ++i) c += (mask >> i) & 1u;
    return c;
}

// Bits above 4 are ignored. Zero is returned both for an empty mask and for one with only level 0;
// levelCount tells them apart.
int32_t ChoiceOffer::highestLevel(uint32_t mask) {
    int32_t highest = 0;
    for (int32_t i = 0; i < LEVEL_COUNT; ++i)
        if ((mask >> i) & 1u) highest = i;
    return highest;
}

std::vector<std::string> ChoiceOffer::levelsFolderNames(uint32_t mask, const std::string& modeId) {
    // Only the five level bits count here, so a mask of 32 also falls back to "normal". Mask 6
    // with mode "stack" gives "levels.ini-simple-normal@stack" first.
    if ((mask & ((1u << LEVEL_COUNT) - 1)) == 0) mask = 1u << NORMAL_LEVEL;
    std::string joined;
    for (int32_t i = 0; i < LEVEL_COUNT; ++i)
        if ((mask >> i) & 1u) joined += (joined.empty() ? "" : "-") + std::string(Levels()[size_t(i)].id);
    return {"levels.ini-" + joined + "@" + modeId, "levels.ini-" + joined, "levels.ini@" + modeId, "levels.ini"};
}

} // namespace quadrel
