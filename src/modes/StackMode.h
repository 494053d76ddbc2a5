#pragma once
// Stack: pads drop from the pipe band onto the physics tray, and a held pad can be put back into a pipe; free play.
#include "modes/BaseMode.h"

namespace quadrel {

class StackMode final : public BaseMode {
public:
    /// "stack".
    std::string id() const override;
    /// "Stack".
    std::string name() const override;
    /// A click on a pipe puts the held pad back.
    bool redrop() const override;
    /// PipesConveyor.
    BandStage bandStage() const override;
    /// PhysicsConveyor.
    FloorStage floorStage() const override;
};

} // namespace quadrel
