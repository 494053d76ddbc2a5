#pragma once
// A vertical slider with a value from 0 (knob at the bottom) to 1 (knob at
// the top). So far it holds only its value, which the settings load sets on
// the options screen's volume sliders.

namespace quadrel {

class Slider {
public:
    /// The value, 0 to 1.
    double value() const { return _value; }
    /// Moves the knob to value; sends no event.
    void setValue(double value) { _value = value; }

private:
    double _value = 0;
};

} // namespace quadrel
