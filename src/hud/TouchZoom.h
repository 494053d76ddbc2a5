#pragma once
// The vertical zoom slider of the game screen for touch devices: the track
// filling the control (146 x 416 design units) and the knob (80 x 44 at x 32)
// whose place stands for the game view's zoom between its lower limit (knob
// at the top, a margin m = 20 x scale below the top edge) and its upper one
// (knob at the bottom, m above the bottom edge).
//
// The slider takes no pointer itself: touches pass to the game view beneath,
// which routes a touch that begins inside it (consumesTouch) to onTouchMove
// at its start and on every move, and calls onZoomChanged whenever its zoom
// changes. It shows only on a device with touch events, once it knows the
// game view, while the zoom range is not empty and no box figure turns by
// itself. The coordinate system rescales it and then places its top-left.
#include "hud/KnobTrack.h"

namespace quadrel {

class IZoomView;

class TouchZoom : public KnobTrack {
public:
    /// A slider of 146 x 416 pixels, shown only when touchEvents (the device delivers touch events).
    explicit TouchZoom(bool touchEvents);

    /// The game view that the slider asks when it is to show (null: none yet).
    void setView(IZoomView* view) { _view = view; }
    /// Shows the slider when visible is true, the device delivers touch events, the game view is known,
    /// its zoomMax lies above its zoomMin and it is not turning a box figure by itself; else hides it.
    void setVisible(bool visible) override;

    /// Whether the stage point lies inside the slider's box (0 <= x < width, 0 <= y < height in its own coordinates).
    bool consumesTouch(double x, double y) const;
    /// When the zoom range is not empty, sets the view's zoom from the stage point: the knob's top edge follows it.
    void onTouchMove(IZoomView& view, double x, double y);
    /// When the zoom range is not empty, moves the knob to the place of zoom.
    void onZoomChanged(IZoomView& view, double zoom);

private:
    const bool _touchEvents;
    IZoomView* _view = nullptr;
};

} // namespace quadrel
