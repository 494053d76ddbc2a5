#pragma once
// A vertical slider with a value from 0 (knob at the bottom) to 1 (knob at
// the top): the track filling the control and the knob on it (the control
// 127 x 416 design units, the knob 93 x 51 at x 18, a margin of 30 at each
// end). The options screen's volume sliders are of this kind.
//
// Pointer, on the control itself and only while it is enabled: a press
// starts a drag (the value does not change yet), a release on it ends the
// drag, and every move with the button held during a drag puts the knob's
// centre under the pointer, sets the value (held within 0 and 1) and sends
// "valueChanged", which bubbles; listeners read value. A release outside the
// control leaves the drag under way. The coordinate system places the slider
// by its top-left corner and rescales it.
#include "hud/KnobTrack.h"

#include <string_view>

namespace quadrel {

class Slider : public KnobTrack {
public:
    static constexpr std::string_view VALUE_CHANGED = "valueChanged";

    /// A slider of 127 x 416 pixels at value 0, in the skin's track and knob pictures.
    Slider();

    /// The value, 0 to 1.
    double value() const { return _value; }
    /// Stores value unchanged and moves the knob at once: y = R((1 - value) L + m), with m = 30 x scale
    /// and L = height - 2 m - knob height. Sends no event.
    void setValue(double value);
    /// Takes the stage point as the knob's new centre: sets the value, held within 0 and 1, and sends "valueChanged".
    void onPositionChanged(double x, double y);
    /// Whether a drag is under way.
    bool active() const { return _active; }

    /// Sizes the control R(127 s) x R(416 s) and the knob R(93 s) x R(51 s) at x R(18 s), ends a drag
    /// and puts the knob at the value again.
    void rescale(double scale) override;

private:
    bool _active = false;
    double _value = 0;
};

} // namespace quadrel
