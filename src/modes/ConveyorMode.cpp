/*
 * Defines a mode by its names and three stages, leaving players, result lines and end bonus to the
 * BaseMode defaults.
 */
#include "modes/ConveyorMode.h"

namespace quadrel {

std::string ConveyorMode::id() const { return "conveyor"; }

std::string ConveyorMode::name() const { return "Conveyor"; }

BandStage ConveyorMode::bandStage() const { return BandStage::BandConveyor; }

ConveyorStage ConveyorMode::conveyorStage() const { return ConveyorStage::FreeConveyor; }

// This floor makes flatShowAllFloorStage answer TableConveyor.
FloorStage ConveyorMode::floorStage() const { return FloorStage::PhysicsConveyor; }

} // namespace quadrel
