#pragma once
// The pass-through stage: the conveyor stage of every mode but Conveyor. It
// keeps nothing; the pads it is offered come back at once, visible and with a
// random push that takes effect when a floor stage puts them into the
// physics world.
#include "stages/ConveyorBase.h"

namespace quadrel {

class EmptyConveyor final : public ConveyorBase {
public:
    /// The stage needs nothing of its game.
    EmptyConveyor();

    /// Makes every pad visible and gives it a random fall, in list order; returns the same list.
    PadList addPads(const PadList& pads, int32_t scores, PadDestination dest) override;
};

} // namespace quadrel
