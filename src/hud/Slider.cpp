/*
 * Maps a vertical pointer drag to a value, and a value back to the knob's height. The pointer
 * handlers keep the drag state and call onPositionChanged, which goes through setValue, so a drag
 * and a value set from code move the knob the same way. Only onPositionChanged sends the event.
 */
#include "hud/Slider.h"

#include "hud/Rounding.h"
#include "ui/Event.h"

#include <algorithm>
#include <cmath>

namespace quadrel {

Slider::Slider() : KnobTrack({127, 416, 93, 51, 18, 30}) {
    setId("slider");
    setMouseChildren(false);
    setValue(0);
    addEventListener(ui::Event::MOUSE_DOWN, [this](ui::Event& e) {
        if (enabled() && e.buttonDown()) _active = true;
    });
    addEventListener(ui::Event::MOUSE_UP, [this](ui::Event&) {
        if (enabled()) _active = false;
    });
    addEventListener(ui::Event::MOUSE_MOVE, [this](ui::Event& e) {
        if (enabled() && e.buttonDown() && _active) onPositionChanged(e.stage().x, e.stage().y);
    });
}

void Slider::rescale(double scale) {
    KnobTrack::rescale(scale);
    _active = false;
    setValue(_value);
}

void Slider::setValue(double value) {
    _value = value;
    // At scale 1 the travel is 416 - 60 - 51 = 305, so value 0.2 puts the knob's top at 244 + 30 =
    // 274 and value 1 puts it at 30.
    _slider->setY(Rounding::R((1 - value) * travel() + margin()));
}

void Slider::onPositionChanged(double x, double y) {
    const double ly = globalToLocal({x, y - _slider->height() / 2}).y;
    const double v = 1 - (ly - margin()) / travel();
    // A track with no length left (or a control that cannot be mapped) keeps its value.
    if (std::isfinite(v)) setValue(std::clamp(v, 0.0, 1.0));
    // Goes out even when the value came out the same as before.
    ui::Event changed(VALUE_CHANGED, true);
    dispatchEvent(changed);
}

} // namespace quadrel
