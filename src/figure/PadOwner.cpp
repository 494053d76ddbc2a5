#include "figure/PadOwner.h"

#include <algorithm>

#include "figure/PadObject.h"

namespace quadrel {

bool PadOwner::contains(const PadObject* pad) const {
    return std::any_of(_pads.begin(), _pads.end(), [&](const auto& p) { return p.get() == pad; });
}

MouseOverResult PadOwner::getMouseOver(const gfx::View& view, double viewX, double viewY) const {
    MouseOverResult best;
    for (const auto& pad : _pads)
        if (pad->visible() && !pad->marks().ignoreMouse) best.offer(pad->getMouseDistance(view, viewX, viewY), pad);
    return best;
}

void PadOwner::animate(double timeElapsed) const {
    // A pad's animation touches only the pad, so the list stays as it is while it runs.
    for (const auto& pad : _pads) pad->animate(timeElapsed);
}

void PadOwner::remove(const PadObject* pad) {
    const auto at = std::find_if(_pads.begin(), _pads.end(), [&](const auto& p) { return p.get() == pad; });
    if (at != _pads.end()) _pads.erase(at);
}

void PadOwner::replacePad(const PadObject* old, std::shared_ptr<PadObject> pad) {
    const auto at = std::find_if(_pads.begin(), _pads.end(), [&](const auto& p) { return p.get() == old; });
    if (at != _pads.end()) *at = std::move(pad);
}

PadOwner::Pads PadOwner::removeCollided() {
    // Every flag is read once, in group order; a pad standing twice is taken out once (its first entry).
    Pads hit;
    for (const auto& pad : _pads)
        if (pad->collided()) hit.push_back(pad);
    for (const auto& pad : hit) remove(pad.get());
    return hit;
}

PadOwner::Pads PadOwner::removeVisible() {
    Pads shown, hidden;
    for (auto& pad : _pads) (pad->visible() ? shown : hidden).push_back(std::move(pad));
    _pads = std::move(hidden);
    return shown;
}

PadOwner::Pads PadOwner::removeAll() {
    Pads all = std::move(_pads);
    _pads = Pads();
    return all;
}

} // namespace quadrel
