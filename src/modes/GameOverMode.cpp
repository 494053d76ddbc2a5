/*
 * Picks a dragging pipe band and a judging floor row, and lets the first player's band lead the
 * tutorial.
 */
#include "modes/GameOverMode.h"

namespace quadrel {

std::string GameOverMode::id() const { return "gameover"; }

std::string GameOverMode::name() const { return "Multi Stack"; }

BandStage GameOverMode::bandStage() const { return BandStage::PipesConveyor; }

FloorStage GameOverMode::floorStage() const { return FloorStage::GameOverConveyor; }

LayoutClass GameOverMode::layoutClass() const { return LayoutClass::GameOverScreenLayout; }

IConveyor* GameOverMode::getTutorialMaster() { return firstPlayerBand(); }

std::vector<std::string> GameOverMode::getAchievements() { return JudgedLines(); }

// Elapsed time, bpz and the player index are ignored, so scala is the one argument that moves the
// bonus.
int32_t GameOverMode::computeEndScore(double, int32_t, int32_t scala, uint32_t) { return scaledByPads(scala, 1); }

} // namespace quadrel
