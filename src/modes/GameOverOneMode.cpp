/*
 * Pairs the single-pipe band with its own floor row class, while layout, result lines and end
 * bonus follow the other judged modes.
 */
#include "modes/GameOverOneMode.h"

namespace quadrel {

std::string GameOverOneMode::id() const { return "gameoverone"; }

std::string GameOverOneMode::name() const { return "Single Stack"; }

BandStage GameOverOneMode::bandStage() const { return BandStage::SinglePipeConveyor; }

FloorStage GameOverOneMode::floorStage() const { return FloorStage::GameOverOneConveyor; }

LayoutClass GameOverOneMode::layoutClass() const { return LayoutClass::GameOverScreenLayout; }

IConveyor* GameOverOneMode::getTutorialMaster() { return firstPlayerBand(); }

std::vector<std::string> GameOverOneMode::getAchievements() { return JudgedLines(); }

// Scala is the one argument that counts; time, bpz and player are left unnamed because they don't
// enter the bonus.
int32_t GameOverOneMode::computeEndScore(double, int32_t, int32_t scala, uint32_t) { return scaledByPads(scala, 1); }

} // namespace quadrel
