#pragma once
// The stage and layout classes a game mode names for its players: one value
// per class, so a mode's description can be read and compared; ModeKinds
// turns each into the kind that makes the stage or layout.
#include <cstdint>

namespace quadrel {

/// The band stage classes (the first stage of a player's chain).
enum class BandStage : uint8_t {
    BandConveyor,
    PipesConveyor,
    SinglePipeConveyor,
    ClickPipeConveyor,
    ClickRelaxedPipeConveyor,
    FlyToCenterConveyor,
};

/// The conveyor stage classes (the middle stage).
enum class ConveyorStage : uint8_t {
    EmptyConveyor,
    FreeConveyor,
};

/// The floor stage classes (the last stage).
enum class FloorStage : uint8_t {
    PhysicsConveyor,
    TableConveyor,
    GameOverConveyor,
    GameOverOneConveyor,
    ClickTableConveyor,
    TimeoutConveyor,
};

/// The game-screen layout classes.
enum class LayoutClass : uint8_t {
    DefaultScreenLayout,
    GameOverScreenLayout,
    DualScreenLayout,
};

} // namespace quadrel
