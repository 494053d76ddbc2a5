#pragma once
// What the volume slider (Slider) and the zoom slider (TouchZoom) share: a
// vertical track `_background` filling the control and a knob `_slider` on
// it, both in the skin's slider pictures, sized from design sizes times the
// layout scale (rounded), with a margin at each end of the track that the
// knob does not enter.
#include "hud/IPlacedNode.h"
#include "ui/Group.h"
#include "ui/Image.h"

#include <memory>

namespace quadrel {

class KnobTrack : public ui::Group, public IPlacedNode {
public:
    /// The control itself is the node Background moves.
    ui::Node& node() override { return *this; }
    /// Design sizes of a control and its knob.
    struct Design {
        double width, height;
        double knobWidth, knobHeight, knobX;
        double margin; ///< at the top and at the bottom of the track
    };

    /// Sizes the control R(width s) x R(height s) and the knob R(knobWidth s) x R(knobHeight s)
    /// at x R(knobX s); the knob keeps its y.
    void rescale(double scale) override;
    /// Moves the control so that its box is centred on x: x = R(cx - width / 2).
    void setCenterX(double x) override;
    /// The same for y.
    void setCenterY(double y) override;

    const std::shared_ptr<ui::Image> _background; ///< the track, filling the control
    const std::shared_ptr<ui::Image> _slider;     ///< the knob

protected:
    /// A control of the design sizes at scale 1, its knob at the top margin.
    explicit KnobTrack(const Design& design);

    /// The margin in pixels: design margin x scale.
    double margin() const { return _design.margin * _scale; }
    /// The knob's free travel in pixels: height - 2 margin - knob height.
    double travel() const { return height() - 2 * margin() - _slider->height(); }

private:
    const Design _design;
    double _scale = 1;
};

} // namespace quadrel
