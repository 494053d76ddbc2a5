/*
 * Combines a tapped pipe band with the judging floor row, enlarges the pads on the easy levels and
 * lets the first player's band lead the tutorial.
 */
#include "modes/RelaxedSearchMode.h"

namespace quadrel {

std::string RelaxedSearchMode::id() const { return "relaxedsearch"; }

std::string RelaxedSearchMode::name() const { return "Relaxed\nSearch"; }

BandStage RelaxedSearchMode::bandStage() const { return BandStage::ClickRelaxedPipeConveyor; }

FloorStage RelaxedSearchMode::floorStage() const { return FloorStage::GameOverConveyor; }

LayoutClass RelaxedSearchMode::layoutClass() const { return LayoutClass::GameOverScreenLayout; }

IConveyor* RelaxedSearchMode::getTutorialMaster() { return firstPlayerBand(); }

std::vector<std::string> RelaxedSearchMode::getAchievements() { return JudgedLines(); }

int32_t RelaxedSearchMode::computeEndScore(double, int32_t, int32_t scala, uint32_t) { return scaledByPads(scala, 1); }

// Works from actScale and ignores preScale. With an actScale of 0.6, levels 0 and 1 give 0.9,
// level 2 gives 0.79998 and level 3 gives 0.6.
double RelaxedSearchMode::computePadScale(uint32_t difficulty, double actScale, double) {
    if (difficulty <= 1) return 1.5 * actScale;
    if (difficulty == 2) return 1.3333 * actScale;  // a little less than four thirds
    return actScale;
}

} // namespace quadrel
