#pragma once
// What the mode and level screens offer for the chosen object: the modes of the
// mode table that the object allows (two-player ones only with touch input),
// at most as many as the mode screen has buttons; the levels of a bit mask; the
// choice taken without showing a screen; and the names of the special folders
// that dress the buttons.
#include <cstdint>
#include <string>
#include <vector>

namespace quadrel {

class ChoiceOffer {
public:
    /// Choice buttons of the mode screen.
    static constexpr size_t MODE_BUTTONS = 8;
    /// Choice buttons of the level screen (one per level).
    static constexpr int32_t LEVEL_COUNT = 5;
    /// The level "normal", whose folder names serve when no level is offered.
    static constexpr int32_t NORMAL_LEVEL = 2;

    /// One entry of the mode table.
    struct Mode {
        const char* id;
        const char* caption;
        uint32_t players;
    };
    /// One difficulty level.
    struct Level {
        const char* caption;
        int32_t level;
        const char* id;
    };

    /// The ten modes in table order.
    static const std::vector<Mode>& Modes();
    /// The five levels in level order.
    static const std::vector<Level>& Levels();
    /// Table indices of the offered modes, in table order: id listed and one player or touch input;
    /// more than MODE_BUTTONS are cut to the first MODE_BUTTONS with an error-log line.
    static std::vector<size_t> offerModes(const std::vector<std::string>& ids, bool touch);
    /// Of the offered one-player modes only the one with defaultId stays; two-player modes all stay.
    static std::vector<size_t> keepSinglePlayerDefault(const std::vector<size_t>& offered, const std::string& defaultId);
    /// The mode set up when the screen passes through: the first offered one-player mode (any offered
    /// mode with touch input); -1 when none is offered.
    static int32_t passThroughMode(const std::vector<size_t>& offered, bool touch);
    /// Special-folder names for the offered modes, the more specific first.
    static std::vector<std::string> modesFolderNames(const std::vector<size_t>& offered);
    /// Number of levels offered by mask (bits 0 to 4).
    static int32_t levelCount(uint32_t mask);
    /// The highest offered level; 0 when none is offered.
    static int32_t highestLevel(uint32_t mask);
    /// Special-folder names for the offered levels and the chosen mode, in the order they are tried; with no
    /// level offered the names are those of "normal".
    static std::vector<std::string> levelsFolderNames(uint32_t mask, const std::string& modeId);
};

} // namespace quadrel
