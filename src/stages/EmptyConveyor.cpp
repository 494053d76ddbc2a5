/*
 * Lets pads pass straight through; null entries are skipped in the loop but stay in the returned
 * list.
 */
#include "stages/EmptyConveyor.h"

#include "figure/PadObject.h"

namespace quadrel {

EmptyConveyor::EmptyConveyor() : ConveyorBase(nullptr) {}

PadList EmptyConveyor::addPads(const PadList& pads, int32_t, PadDestination) {
    for (const auto& pad : pads) {
        if (!pad) continue;
        pad->setVisible(true);
        pad->randomFall();
    }
    return pads;
}

} // namespace quadrel
