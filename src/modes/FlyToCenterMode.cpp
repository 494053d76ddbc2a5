/*
 * Describes the mode to the base class through constants and two small formulas; none of these
 * methods changes any state of its own.
 */
#include "modes/FlyToCenterMode.h"

namespace quadrel {

std::string FlyToCenterMode::id() const { return "flytocenter"; }

std::string FlyToCenterMode::name() const { return "Fly To\nCenter"; }

BandStage FlyToCenterMode::bandStage() const { return BandStage::FlyToCenterConveyor; }

FloorStage FlyToCenterMode::floorStage() const { return FloorStage::TimeoutConveyor; }

LayoutClass FlyToCenterMode::layoutClass() const { return LayoutClass::GameOverScreenLayout; }

std::vector<std::string> FlyToCenterMode::getAchievements() { return JudgedLines(); }

int32_t FlyToCenterMode::computeEndScore(double, int32_t, int32_t scala, uint32_t) { return scaledByPads(scala, 1); }

// Level and actScale have no influence here: a preScale of 2.0 gives 1.96 on every level.
double FlyToCenterMode::computePadScale(uint32_t, double, double preScale) { return 0.98 * preScale; }

} // namespace quadrel
