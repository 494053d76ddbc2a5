/*
 * Names a dragging band and a physics floor and permits redropping; layout, result lines and end
 * score stay with the base class.
 */
#include "modes/StackMode.h"

namespace quadrel {

std::string StackMode::id() const { return "stack"; }

std::string StackMode::name() const { return "Stack"; }

bool StackMode::redrop() const { return true; }

BandStage StackMode::bandStage() const { return BandStage::PipesConveyor; }

FloorStage StackMode::floorStage() const { return FloorStage::PhysicsConveyor; }

} // namespace quadrel
