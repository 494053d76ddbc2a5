/*
 * Combines a tapped pipe band with the judging floor row and enlarges the pads on the easy levels;
 * it names no tutorial master itself.
 */
#include "modes/StackSearchMode.h"

namespace quadrel {

std::string StackSearchMode::id() const { return "stacksearch"; }

std::string StackSearchMode::name() const { return "Stack\nSearch"; }

BandStage StackSearchMode::bandStage() const { return BandStage::ClickPipeConveyor; }

FloorStage StackSearchMode::floorStage() const { return FloorStage::GameOverConveyor; }

LayoutClass StackSearchMode::layoutClass() const { return LayoutClass::GameOverScreenLayout; }

std::vector<std::string> StackSearchMode::getAchievements() { return JudgedLines(); }

int32_t StackSearchMode::computeEndScore(double, int32_t, int32_t scala, uint32_t) { return scaledByPads(scala, 1); }

// Bigger pads on low levels, with preScale ignored: an actScale of 2.0 becomes 3.0 on level 1,
// 2.6666 on level 2 and stays 2.0 from level 3.
double StackSearchMode::computePadScale(uint32_t difficulty, double actScale, double) {
    if (difficulty <= 1) return 1.5 * actScale;
    if (difficulty == 2) return 1.3333 * actScale;  // a little less than four thirds
    return actScale;
}

} // namespace quadrel
