#pragma once
// What the screen coordinate system (Background) sets on a control it places:
// the centre, given in stage pixels, and the size, given as a factor of the
// control's own fixed design sizes. Touch buttons, star scales, clocks, stars,
// floor gauges, the zoom slider and the sliders implement it; each control's
// own class says what centring and rescaling do inside it.
namespace quadrel {

class IPlacedControl {
public:
    virtual ~IPlacedControl() = default;
    /// Centres the control horizontally on x (stage pixels).
    virtual void setCenterX(double x) = 0;
    /// Centres the control vertically on y (stage pixels).
    virtual void setCenterY(double y) = 0;
    /// Sizes the control from its fixed design sizes times scale.
    virtual void rescale(double scale) = 0;
};

} // namespace quadrel
