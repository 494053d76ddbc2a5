/*
 * Stores the level mask, where 5 means levels 0 and 2; switchTo does nothing.
 */
#include "screens/DifficultyScreen.h"

namespace quadrel {

DifficultyScreen::DifficultyScreen() = default;
DifficultyScreen::~DifficultyScreen() = default;

void DifficultyScreen::setGameAvailableDiffLevels(uint32_t levels) { _levels = levels; }

void DifficultyScreen::switchTo() {}

} // namespace quadrel
