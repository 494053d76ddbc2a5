#pragma once
// Conveyor: pads come along a band and a belt onto the physics tray; free play, no star judgement.
#include "modes/BaseMode.h"

namespace quadrel {

class ConveyorMode final : public BaseMode {
public:
    /// "conveyor".
    std::string id() const override;
    /// "Conveyor".
    std::string name() const override;
    /// BandConveyor.
    BandStage bandStage() const override;
    /// FreeConveyor.
    ConveyorStage conveyorStage() const override;
    /// PhysicsConveyor.
    FloorStage floorStage() const override;
};

} // namespace quadrel
