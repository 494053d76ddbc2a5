/*
 * Implements the game services as empty operations that drop their callbacks uncalled and report
 * no achievement screen.
 */
#include "services/GameServices.h"

namespace quadrel {

void GameServices::Start(std::function<void()>) {}

void GameServices::AddAchievement(const std::string&, std::function<void()>) {}

bool GameServices::HasAchievementsScreen() { return false; }

void GameServices::ShowAchievements() {}

} // namespace quadrel
