#pragma once
// A game view for tests of the zoom slider: zoom limits and flags as plain
// fields, a zoom setter that clamps to the limits and tells the slider back
// when the zoom changed, and a surface filling the stage beneath the slider
// that routes touches as the game view does: a touch that begins inside the
// visible slider goes to its onTouchMove at the start and on every move.
#include "hud/IZoomView.h"
#include "ui/Rect.h"

#include <cstdint>
#include <memory>

namespace quadrel {

class TouchZoom;

class FakeZoomView : public IZoomView {
public:
    /// A view driving slider, with a surface of width x height to lay under it.
    FakeZoomView(TouchZoom& slider, double width, double height);

    double zoomMin() const override { return min; }
    double zoomMax() const override { return max; }
    void setZoomFactor(double z) override;
    uint32_t gameFlags() const override { return flags; }
    bool flatObject() const override { return flat; }
    bool boxObject() const override { return box; }

    double min = 1, max = 4, zoom = 1;
    uint32_t flags = 0;
    bool flat = false, box = true;
    /// How often the zoom was asked to change (clamped or not).
    int zoomRequests = 0;
    /// The node beneath the slider that takes the pointer.
    const std::shared_ptr<ui::Rect> surface;

private:
    TouchZoom& _slider;
    bool _sliderTouch = false;
};

} // namespace quadrel
