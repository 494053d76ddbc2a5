/*
 * Drives wire outlines with tweens: pulse starts one that never ends, while burst chains two
 * through their completion callbacks and then restores the wires' resting state.
 */
#include "figure/CellWires.h"

#include "figure/FigureConstants.h"
#include "figure/PadObj.h"
#include "scene3d/ReusableSegmentSet.h"
#include "tween/Cubic.h"
#include "tween/Tween.h"

namespace quadrel {

void CellWires::pulse(const std::shared_ptr<ReusableSegmentSet>& lines, const TweenProperties& ends) {
    TweenProperties p = ends;
    // Set on the copy after the caller's values, so these override any yoyo or repeat settings in
    // ends.
    p.set("yoyo", true).set("repeat", -1).set("repeatDelay", 0.0);
    Tween::to(lines, 0.5, p);
}

void CellWires::burst(PadObj& cell, uint32_t color, std::weak_ptr<const void> alive) {
    std::shared_ptr<ReusableSegmentSet> lines = cell.lines;
    if (!lines) return;
    // Stays set through both tweens, about 1.5 seconds, and is cleared only in done.
    cell._linesAnimated = true;
    lines->setColor(color);
    lines->setVisible(true);
    std::weak_ptr<ReusableSegmentSet> weakLines = lines;
    PadObj* at = &cell; // owned by alive's owner, so valid while alive is
    // The callbacks hold weak references, so a running burst does not keep the wires or the owner
    // alive. An empty alive counts as expired, so callers must pass a live owner for the fade to
    // start.
    auto done = [weakLines, at, alive] {
        auto l = weakLines.lock();
        if (!l || alive.expired()) return;
        l->setVisible(false);
        // Alpha is restored once the wires are hidden, so the next showing is not transparent.
        l->setAlpha(1.0);
        at->_linesAnimated = false;
    };
    auto fade = [weakLines, alive, done] {
        auto l = weakLines.lock();
        if (!l || alive.expired()) return;
        Tween::to(l, 1.0,
                  TweenProperties()
                      .set("thickness", FigureConstants::DefaultWireThickness)
                      .set("alpha", 0.0)
                      .set("ease", EaseFunction(&Cubic::easeInOut))
                      .set("onComplete", TweenProperties::Callback(done)));
    };
    Tween::to(lines, 0.5,
              TweenProperties()
                  .set("thickness", 0.3)
                  .set("color", double(color))
                  .set("ease", EaseFunction(&Cubic::easeOut))
                  .set("onComplete", TweenProperties::Callback(fade)));
}

} // namespace quadrel
