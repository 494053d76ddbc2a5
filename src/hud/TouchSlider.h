#pragma once
// A vertical notched selector of up to 10 positions, index 0 at the bottom:
// a track `_background` with its bar `_bar`, the notch marks `_point0` to
// `_point9`, the knob `_button` on the selected notch, three marks `_exp0` to
// `_exp2` beside the default notch with three stars `_star0` to `_star2` over
// them while the default notch is selected, and two icons beside the bottom
// (`_icon1`) and the top end (`_icon2`). Its design width is 170; the
// coordinate system places it by its centre line and the stage y of its top
// and bottom notch centres (setCenterX, setVert) and rescales it, and the
// control reaches half its width beyond both end notches.
//
// Pointer: a press (and a move with the button held while the pointer is
// over the control after a press on it) and a click choose the notch nearest
// the pointer; choosing another notch than the selected one selects it, lays
// the control out again and sends "changed", which bubbles.
#include "hud/INotchedSlider.h"
#include "platform/Bitmap.h"
#include "ui/Group.h"
#include "ui/Image.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

namespace ui {
class Event;
}

namespace quadrel {

class TouchSlider : public ui::Group, public INotchedSlider {
public:
    static constexpr std::string_view CHANGED = "changed";
    /// The design width.
    static constexpr double WIDTH = 170;
    /// The number of notches there are.
    static constexpr uint32_t MAX_POINTS = 10;

    /// A slider of 170 x 600 pixels with 5 notches, the default and selected one 0.
    TouchSlider();

    /// The selected notch, 0 at the bottom.
    uint32_t value() const { return _actPoint; }
    /// The default notch.
    uint32_t defaultValue() const { return _defaultPoint; }
    /// The number of notches shown.
    uint32_t numPoints() const { return _numPoints; }

    /// Stores the stage x of the centre line and moves the control there: x = R(cx - width / 2).
    void setCenterX(double x) override;
    /// Moves the control vertically so that its box is centred on y, keeping the distance of its end notches.
    void setCenterY(double y) override;
    /// Stores the stage y of the top and bottom notch centres: y = R(top - width / 2),
    /// height = R(bottom + width / 2) - y.
    void setVert(double top, double bottom) override;
    /// Sizes the control (width even(170 x scale)), places it again and lays out every part.
    void rescale(double scale) override;

    /// The picture beside the bottom end (null: none).
    void setIcon1(std::shared_ptr<const platform::Bitmap> icon);
    /// The picture beside the top end (null: none).
    void setIcon2(std::shared_ptr<const platform::Bitmap> icon);
    /// Shows num notches (at most 10) and places the notches, the knob and the default marks.
    void setNumPoints(uint32_t num);
    /// Makes index (at most 9) the default and the selected notch, shows at least index + 1 notches and the stars.
    void setDefault(uint32_t index);

    const std::shared_ptr<ui::Image> _background;                 ///< the track's background
    const std::shared_ptr<ui::Image> _bar;                        ///< the track's bar
    const std::shared_ptr<ui::Image> _button;                     ///< the knob
    std::array<std::shared_ptr<ui::Image>, MAX_POINTS> _points;   ///< `_point0` to `_point9`
    std::array<std::shared_ptr<ui::Image>, 3> _exp;               ///< the marks beside the default notch
    std::array<std::shared_ptr<ui::Image>, 3> _star;              ///< the stars over those marks
    const std::shared_ptr<ui::Image> _icon1;                      ///< beside the bottom notch
    const std::shared_ptr<ui::Image> _icon2;                      ///< beside the top notch

private:
    void layoutParts();
    double pos(uint32_t i) const;
    void choose(const ui::Event& e);
    void showStars();

    double _scale = 1;
    double _centerX = 0, _topY = 0, _bottomY = 0;
    uint32_t _numPoints = 5;
    uint32_t _defaultPoint = 0;
    uint32_t _actPoint = 0;
    bool _mouseDown = false, _mouseIn = false;
};

} // namespace quadrel
