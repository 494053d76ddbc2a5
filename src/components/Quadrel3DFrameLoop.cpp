/*
 * Updates the clipping of the padded object from the view's three axes. The interval bounds, the
 * axes and the object are all state of the view, reached through _v, and the bounds have to be
 * filled before the object is clipped and checked.
 */
#include "components/Quadrel3DFrameLoop.h"

#include "TraceSink.h"
#include "components/Quadrel3D.h"
#include "pads/PaddedObject.h"
#include "scene3d/Axis.h"

namespace quadrel {

void Quadrel3DFrameLoop::onAddedToStage(platform::Stage&) {
    TraceSink::Write("not built yet: Quadrel3DFrameLoop::onAddedToStage");
}

void Quadrel3DFrameLoop::onRenderTick() { TraceSink::Write("not built yet: Quadrel3DFrameLoop::onRenderTick"); }

void Quadrel3DFrameLoop::recomputePaddedObject() {
    // Without exactly three axes and an object the call returns early, leaving the old interval
    // and clip in place.
    if (_v._axis.size() != 3 || !_v._paddedObject) return;
    for (const auto& axis : _v._axis) axis->getMinMax(_v._minInterval, _v._maxInterval);
    _v._paddedObject->setClip(_v._minInterval, _v._maxInterval);
    // Has to follow setClip, so that visibility is checked against the new interval and not the
    // previous one.
    _v._paddedObject->checkVisibilities();
}

gfx::Node* Quadrel3DFrameLoop::computeMouseOver(double, double) {
    TraceSink::Write("not built yet: Quadrel3DFrameLoop::computeMouseOver");
    return nullptr;
}

void Quadrel3DFrameLoop::updateTime() { TraceSink::Write("not built yet: Quadrel3DFrameLoop::updateTime"); }

void Quadrel3DFrameLoop::updateAchievements() {
    TraceSink::Write("not built yet: Quadrel3DFrameLoop::updateAchievements");
}

void Quadrel3DFrameLoop::updateAchievementStars(double, double) {
    TraceSink::Write("not built yet: Quadrel3DFrameLoop::updateAchievementStars");
}

void Quadrel3DFrameLoop::updateCounter() { TraceSink::Write("not built yet: Quadrel3DFrameLoop::updateCounter"); }

void Quadrel3DFrameLoop::updateFraps(double, double, double, double) {
    TraceSink::Write("not built yet: Quadrel3DFrameLoop::updateFraps");
}

} // namespace quadrel
