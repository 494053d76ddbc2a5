/*
 * Configures a two-player mode with judged result lines, and replaces the time bonus of BaseMode
 * with one based on pads.
 */
#include "modes/DualRelaxedMode.h"

namespace quadrel {

std::string DualRelaxedMode::id() const { return "dualrelaxed"; }

// The line feed is also part of the key of the stored totals.
std::string DualRelaxedMode::name() const { return "Dual\nRelaxed"; }

uint32_t DualRelaxedMode::players() const { return 2; }

BandStage DualRelaxedMode::bandStage() const { return BandStage::ClickRelaxedPipeConveyor; }

FloorStage DualRelaxedMode::floorStage() const { return FloorStage::GameOverConveyor; }

LayoutClass DualRelaxedMode::layoutClass() const { return LayoutClass::DualScreenLayout; }

std::vector<std::string> DualRelaxedMode::getAchievements() { return JudgedLines(); }

// With scala 30 and 10 pads, 300 >> 2 gives 75.
int32_t DualRelaxedMode::computeEndScore(double, int32_t, int32_t scala, uint32_t) { return scaledByPads(scala, 2); }

} // namespace quadrel
