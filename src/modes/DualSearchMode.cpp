/*
 * Configures a two-player mode that differs from DualRelaxedMode just in id, name and band stage.
 */
#include "modes/DualSearchMode.h"

namespace quadrel {

std::string DualSearchMode::id() const { return "dualsearch"; }

std::string DualSearchMode::name() const { return "Dual\nSearch"; }

uint32_t DualSearchMode::players() const { return 2; }

BandStage DualSearchMode::bandStage() const { return BandStage::ClickPipeConveyor; }

FloorStage DualSearchMode::floorStage() const { return FloorStage::GameOverConveyor; }

LayoutClass DualSearchMode::layoutClass() const { return LayoutClass::DualScreenLayout; }

std::vector<std::string> DualSearchMode::getAchievements() { return JudgedLines(); }

// Ignores time and player, so both players get the same bonus for equal scala; without a running
// game it is 0.
int32_t DualSearchMode::computeEndScore(double, int32_t, int32_t scala, uint32_t) { return scaledByPads(scala, 2); }

} // namespace quadrel
