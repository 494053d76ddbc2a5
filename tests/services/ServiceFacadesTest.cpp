/*
 * Calls the game services, analytics and rating facades in turn and checks that they answer no and
 * leave the callbacks handed to them uncalled.
 */
#include "core/Analytics.h"
#include "services/GameServices.h"
#include "services/RateGame.h"

#include <gtest/gtest.h>

using namespace quadrel;

namespace {

TEST(ServiceFacades, AnswerNoAndNeverCallBack) {
    int calls = 0;
    // This callback and the one given to AddAchievement raise the same counter, so the check for 0
    // at the end covers both.
    GameServices::Start([&] { ++calls; });
    GameServices::AddAchievement("M_Puzzle_01", [&] { ++calls; });
    GameServices::ShowAchievements();
    EXPECT_FALSE(GameServices::HasAchievementsScreen()) << "the main menu's achievements button stays hidden";
    EXPECT_FALSE(Analytics::End()) << "the game exits without waiting for analytics";
    Analytics::Start();
    Analytics::RaiseEvent("start game", {{"game", "Cat"}});
    Analytics::RaiseEvent("start game Cat");
    Analytics::StartEvent("e");
    Analytics::StopEvent("e");
    Analytics::RaiseError("errorlog", "message");
    RateGame::Start();
    RateGame::IncrementEvent();
    RateGame::OnLaunch();
    EXPECT_EQ(calls, 0);
}

} // namespace
