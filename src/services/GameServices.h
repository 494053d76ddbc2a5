#pragma once
// The game-services facade: reports of the global achievements and an
// achievement screen. No game-services backend is wired up, so every operation
// does nothing and no callback given to it is ever called.
#include <functional>
#include <string>

namespace quadrel {

class GameServices {
public:
    /// Signs in to the service at the application's initialise phase; onCached is never called.
    static void Start(std::function<void()> onCached);
    /// Reports the earned achievement id ("M_Puzzle_01"...); onSuccess is never called.
    static void AddAchievement(const std::string& id, std::function<void()> onSuccess);
    /// Whether the service has an achievement screen: always false.
    static bool HasAchievementsScreen();
    /// Shows the service's achievement screen: does nothing.
    static void ShowAchievements();
};

} // namespace quadrel
