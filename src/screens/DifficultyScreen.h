#pragma once
// The difficulty choice "difficulty".
#include "screens/ShellScreen.h"

#include <cstdint>

namespace quadrel {

class DifficultyScreen : public ShellScreen {
public:
    DifficultyScreen();
    ~DifficultyScreen() override;

    /// The default difficulty level of the coming game (negative: none).
    void setGameAvailableDiffDefault(int32_t level) { _defaultLevel = level; }
    /// The offered levels as a bit mask (bit i = level i): stores it and dresses the buttons.
    void setGameAvailableDiffLevels(uint32_t levels);
    /// Shows the screen, or passes through when one level is offered.
    void switchTo();

private:
    int32_t _defaultLevel = -1;
    uint32_t _levels = 0;
};

} // namespace quadrel
