/*
 * Gives each stage operation a neutral default, so that a stage overrides only what it supports:
 * the defaults hold no pads, change nothing and report that aligning and sorting are not possible.
 * The static helpers below work on a pad list handed in by the stage, and the screen helpers go
 * through the host, which may be null.
 */
#include "stages/ConveyorBase.h"

#include "figure/PadObject.h"
#include "platform/Random.h"

#include <cmath>

namespace quadrel {

ConveyorBase::ConveyorBase(std::shared_ptr<IStageHost> host) : _host(std::move(host)) {}

void ConveyorBase::reposition(const glm::dvec4&, const glm::dvec4&) {}

// Hands the whole batch back, since this default keeps none of the pads.
PadList ConveyorBase::addPads(const PadList& pads, int32_t, PadDestination) { return pads; }

PadList ConveyorBase::getAllPads() const { return {}; }

std::shared_ptr<PadObject> ConveyorBase::choosePad(bool, bool) { return nullptr; }

bool ConveyorBase::contains(const std::shared_ptr<PadObject>&) const { return false; }

void ConveyorBase::pickPad(const std::shared_ptr<PadObject>&) {}

PadList ConveyorBase::tick(int32_t, double, bool) { return {}; }

void ConveyorBase::tutorial() {}

void ConveyorBase::replacePad(const std::shared_ptr<PadObject>&, const std::shared_ptr<PadObject>&) {}

void ConveyorBase::clear() {}

void ConveyorBase::init() {}

void ConveyorBase::setDifficultyLevel(uint32_t) {}

glm::dvec4 ConveyorBase::getRandomPosition() const { return glm::dvec4(0.0); }

void ConveyorBase::alignPads() {}

bool ConveyorBase::canAlign() const { return false; }

void ConveyorBase::sortPads() {}

bool ConveyorBase::canSort() const { return false; }

void ConveyorBase::checkPickedPad(const std::shared_ptr<PadObject>&, bool, bool) {}

std::shared_ptr<PadObject> ConveyorBase::dropNextPad() { return nullptr; }

void ConveyorBase::addClipPlanes(Rectangle&, Rectangle&) {}

void ConveyorBase::onPadClicked(const std::shared_ptr<PadObject>&) {}

void ConveyorBase::onFinished(bool) {}

glm::dvec3 ConveyorBase::destPosition() const { return glm::dvec3(0.0); }

// Compares pointers, so only the same object matches. Null is never found, even in a list that
// holds a null entry.
std::optional<size_t> ConveyorBase::IndexOf(const PadList& pads, const std::shared_ptr<PadObject>& pad) {
    if (!pad) return std::nullopt;
    const auto it = std::find(pads.begin(), pads.end(), pad);
    if (it == pads.end()) return std::nullopt;
    return static_cast<size_t>(it - pads.begin());
}

bool ConveyorBase::ReplaceIn(PadList& pads, const std::shared_ptr<PadObject>& old,
                             const std::shared_ptr<PadObject>& pad) {
    const std::optional<size_t> i = IndexOf(pads, old);
    // A null replacement is refused like a missing old pad, which keeps null entries out of the
    // list.
    if (!i || !pad) return false;
    pads[*i] = pad;
    return true;
}

std::shared_ptr<PadObject> ConveyorBase::ChooseRandom(const PadList& pads, bool ignoreExtra,
                                                      platform::Random& random) {
    PadList candidates;
    candidates.reserve(pads.size());
    for (const auto& pad : pads) {
        if (!pad || (ignoreExtra && pad->special())) continue;
        candidates.push_back(pad);
    }
    // Returns before the draw, so an empty choice uses up no random number.
    if (candidates.empty()) return nullptr;
    const double r = random.next();
    // With 10 candidates a draw of 0.5 gives 4.95 and so index 4; a draw of 1 gives 9.9 and still
    // index 9.
    const auto i = static_cast<size_t>(r * 0.99 * static_cast<double>(candidates.size()));
    return candidates[std::min(i, candidates.size() - 1)];
}

// Slides p along the line from the camera through p until it reaches depth z, so it stays at the
// same spot on the screen. With the camera at (0, 0, 100), p at (10, 0, 0) and z 50 the factor is
// 0.5 and the result (5, 0, 50).
glm::dvec3 ConveyorBase::AtDepth(const glm::dvec3& camera, const glm::dvec3& p, double z) {
    const double dz = p.z - camera.z;
    // A point at the camera's own depth would divide by zero, so it comes back unchanged.
    if (std::abs(dz) < 1e-12) return p;
    return camera + (p - camera) * ((z - camera.z) / dz);
}

glm::dvec3 ConveyorBase::screenPointAt(double x, double y, const Anchor& anchor, double z) const {
    if (!_host) return glm::dvec3(0.0, 0.0, z);
    return AtDepth(_host->cameraPosition(), _host->unproject(x, y, anchor), z);
}

void ConveyorBase::padNotFound() const {
    if (_host) _host->trace("pad not found");
}

// The list itself is left as it was, so the caller must clear it or it keeps disposed pads. Each
// pad is taken out of its parent before it is disposed.
void ConveyorBase::DisposeAll(const PadList& pads, bool leavePhysics) {
    for (const auto& pad : pads) {
        if (!pad) continue;
        if (leavePhysics) pad->onRemoveFromScene();
        pad->removeFromParent();
        pad->dispose(true);
    }
}

} // namespace quadrel
