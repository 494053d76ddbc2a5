/*
 * Links a stage-wide surface and a zoom slider in both directions: pointer events go to the
 * slider, and zoom changes are reported back to it. The listeners capture this, so the surface
 * must get no events once the view is gone.
 */
#include "support/FakeZoomView.h"

#include "hud/TouchZoom.h"
#include "ui/Event.h"

#include <algorithm>

namespace quadrel {

FakeZoomView::FakeZoomView(TouchZoom& slider, double width, double height)
    : surface(std::make_shared<ui::Rect>()), _slider(slider) {
    surface->setId("view");
    surface->setSize(width, height);
    surface->addEventListener(ui::Event::MOUSE_DOWN, [this](ui::Event& e) {
        // Decided once per press, so a drag begun in the slider continues outside it.
        _sliderTouch = _slider.visible() && _slider.consumesTouch(e.stage().x, e.stage().y);
        if (_sliderTouch) _slider.onTouchMove(*this, e.stage().x, e.stage().y);
    });
    surface->addEventListener(ui::Event::MOUSE_MOVE, [this](ui::Event& e) {
        if (_sliderTouch) _slider.onTouchMove(*this, e.stage().x, e.stage().y);
    });
    surface->addEventListener(ui::Event::MOUSE_UP, [this](ui::Event&) { _sliderTouch = false; });
}

void FakeZoomView::setZoomFactor(double z) {
    ++zoomRequests;
    const double clamped = std::clamp(z, min, max);
    // With zoom and max both 4, a request for 6 is counted but not reported.
    if (clamped == zoom) return;
    zoom = clamped;
    _slider.onZoomChanged(*this, zoom);
}

} // namespace quadrel
