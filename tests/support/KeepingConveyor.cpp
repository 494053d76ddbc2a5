/*
 * Stands in for a stage by splitting each batch: addPads() moves the first pads into held and
 * returns the rest, and the other methods look up, remove or swap pads in held by pointer
 * identity.
 */
#include "support/KeepingConveyor.h"

#include <algorithm>

namespace quadrel {

PadList KeepingConveyor::addPads(const PadList& pads, int32_t scores, PadDestination) {
    offers.push_back({pads.size(), scores});
    // The limit counts per batch, not for held as a whole: with keep 2, a batch of 3 keeps two
    // pads and returns one, and the next batch may add two more.
    const size_t kept = std::min(keep, pads.size());
    held.insert(held.end(), pads.begin(), pads.begin() + ptrdiff_t(kept));
    return PadList(pads.begin() + ptrdiff_t(kept), pads.end());
}

bool KeepingConveyor::contains(const std::shared_ptr<PadObject>& pad) const {
    return std::find(held.begin(), held.end(), pad) != held.end();
}

void KeepingConveyor::pickPad(const std::shared_ptr<PadObject>& pad) { std::erase(held, pad); }

void KeepingConveyor::replacePad(const std::shared_ptr<PadObject>& old, const std::shared_ptr<PadObject>& pad) {
    // The swap is made in place, so the new pad takes the old one's position in the order.
    std::replace(held.begin(), held.end(), old, pad);
}

} // namespace quadrel
