/*
 * Touch and knob are tied by two inverse linear maps over travel() and margin(): onTouchMove turns
 * a stage point into a zoom, onZoomChanged turns a zoom into the knob's y.
 */
#include "hud/TouchZoom.h"

#include "core/PadFlags.h"
#include "hud/IZoomView.h"
#include "hud/Rounding.h"

namespace quadrel {

namespace {

// Written as a negation so that a limit that is not a number also counts as empty.
bool emptyRange(const IZoomView& view) { return !(view.zoomMax() > view.zoomMin()); }

} // namespace

TouchZoom::TouchZoom(bool touchEvents) : KnobTrack({146, 416, 80, 44, 32, 20}), _touchEvents(touchEvents) {
    setId("touchZoom");
    _background->setMouseEnabled(false);
    _slider->setMouseEnabled(false);
    // The base version is called because the override would hide the slider here, while _view is
    // still null.
    ui::Group::setVisible(_touchEvents);
}

void TouchZoom::setVisible(bool visible) {
    const bool autoRotatingBox =
        _view && (_view->gameFlags() & PadFlags::FLAG_AUTO_ROTATE) && _view->boxObject() && !_view->flatObject();
    ui::Group::setVisible(visible && _touchEvents && _view && !emptyRange(*_view) && !autoRotatingBox);
}

bool TouchZoom::consumesTouch(double x, double y) const {
    const ui::Point local = globalToLocal({x, y});
    return local.x >= 0 && local.x < width() && local.y >= 0 && local.y < height();
}

void TouchZoom::onTouchMove(IZoomView& view, double x, double y) {
    if (emptyRange(view) || !(travel() > 0)) return;
    const double ly = globalToLocal({x, y}).y;
    // With margin 20, travel 200 and limits 1 to 3, ly = 120 gives 100 * 2 / 200 + 1 = 2.
    view.setZoomFactor((ly - margin()) * (view.zoomMax() - view.zoomMin()) / travel() + view.zoomMin());
}

void TouchZoom::onZoomChanged(IZoomView& view, double zoom) {
    if (emptyRange(view)) return;
    _slider->setY(Rounding::R((zoom - view.zoomMin()) * travel() / (view.zoomMax() - view.zoomMin()) + margin()));
}

} // namespace quadrel
