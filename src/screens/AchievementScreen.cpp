/*
 * Defines the constructor and destructor, both defaulted, outside the header.
 */
#include "screens/AchievementScreen.h"

namespace quadrel {

AchievementScreen::AchievementScreen() = default;
AchievementScreen::~AchievementScreen() = default;

} // namespace quadrel
