/*
 * Lets the pointer choose one of several notches on a vertical track. Notches are counted from the
 * bottom: pos turns an index into a height, and choose does the reverse for a pointer position.
 * The control reaches half its width past the first and last notch centres, so height minus width
 * is the usable span in all these sums. A new choice stores the index, has rescale place the parts
 * again and then sends the changed event.
 */
#include "hud/TouchSlider.h"

#include "hud/GFX.h"
#include "core/TraceSink.h"
#include "hud/Rounding.h"
#include "hud/SkinPictures.h"
#include "ui/Event.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace quadrel {

namespace {

// The pictures of the parts and their sizes at design scale, from which the
// parts are sized: the zoom slider's track and knob, the info bar's end cap
// as the bar, the floor gauge's pad as a notch, grey marks and gold stars.
struct PartPicture {
    // A function and not a stored path, so the path is asked for when the part is made.
    std::string_view (*path)();
    double width, height;
};
constexpr PartPicture BACKGROUND{&GFX::ZoomTrackImage, 146, 416};
constexpr PartPicture BAR{&GFX::InfoBarEndImage, GFX::InfoAchievementBarW3, GFX::InfoAchievementBarH};
constexpr PartPicture NOTCH{&GFX::FloorPadImage, 32, 32};
constexpr PartPicture KNOB{&GFX::ZoomKnobImage, 93, 51};
constexpr PartPicture MARK{&GFX::StarGreyImage, 20, 20};
constexpr PartPicture STAR{&GFX::StarGoldImage, 20, 20};

// The size of the control before its first rescale.
constexpr double MADE_HEIGHT = 600;
// The default marks are drawn this much larger than their picture.
constexpr double MARK_GROWTH = 1.59375;
// The icons' side in design units.
constexpr double ICON_SIDE = 85;

std::shared_ptr<ui::Image> part(const std::string& id, const PartPicture* picture) {
    auto image = std::make_shared<ui::Image>();
    image->setId(id);
    if (picture) image->setPicture(SkinPictures::Get(picture->path()));
    return image;
}

} // namespace

// The order in which the parts are added stacks them: bar over background, notches over the bar,
// each gold star over its grey mark, and the knob on top.
TouchSlider::TouchSlider()
    : _background(part("_background", &BACKGROUND)),
      _bar(part("_bar", &BAR)),
      _button(part("_button", &KNOB)),
      _icon1(part("_icon1", nullptr)),
      _icon2(part("_icon2", nullptr)) {
    setId("touchSlider");
    setMouseChildren(false);
    addChild(_background);
    addChild(_bar);
    for (uint32_t i = 0; i < MAX_POINTS; ++i) {
        _points[i] = part("_point" + std::to_string(i), &NOTCH);
        addChild(_points[i]);
    }
    for (size_t i = 0; i < 3; ++i) {
        _exp[i] = part("_exp" + std::to_string(i), &MARK);
        _star[i] = part("_star" + std::to_string(i), &STAR);
        addChild(_exp[i]);
        addChild(_star[i]);
    }
    _icon1->setVisible(false);
    _icon2->setVisible(false);
    addChild(_icon1);
    addChild(_icon2);
    addChild(_button);
    // The parts are sized from the control's width and height, so it needs a size before
    // layoutParts.
    ui::Node::setSize(WIDTH, MADE_HEIGHT);
    layoutParts();
    showStars();

    // A drag goes on only while the press flag, the inside flag and the event's own button state
    // all hold. Leaving the control pauses it and coming back with the button held resumes it;
    // after a release outside, the button state stops it.
    addEventListener(ui::Event::MOUSE_DOWN, [this](ui::Event& e) {
        _mouseDown = true;
        if (_mouseIn && e.buttonDown()) choose(e);
    });
    addEventListener(ui::Event::MOUSE_UP, [this](ui::Event&) { _mouseDown = false; });
    addEventListener(ui::Event::MOUSE_OUT, [this](ui::Event&) { _mouseIn = false; });
    addEventListener(ui::Event::MOUSE_OVER, [this](ui::Event&) { _mouseIn = true; });
    addEventListener(ui::Event::MOUSE_MOVE, [this](ui::Event& e) {
        if (_mouseDown && _mouseIn && e.buttonDown()) choose(e);
    });
    // A click after a press on the same notch finds it already chosen, so choose returns without a
    // second event.
    addEventListener(ui::Event::CLICK, [this](ui::Event& e) { choose(e); });
}

// ---- placement -----------------------------------------------------------------------------

void TouchSlider::setCenterX(double x) {
    _centerX = x;
    setX(Rounding::R(x - width() / 2));
}

void TouchSlider::setCenterY(double y) {
    // Moves the range without changing its length: the ends 100 and 500 around a new centre of 400
    // become 200 and 600.
    const double half = (_bottomY - _topY) / 2;
    setVert(y - half, y + half);
}

// top and bottom are the centres of the highest and lowest notch. With 100 and 500 at width 80 the
// control starts at 60 and is 540 - 60 = 480 high. The height is the difference of two rounded
// edges, so the lower edge also lands on a rounded position.
void TouchSlider::setVert(double top, double bottom) {
    _topY = top;
    _bottomY = bottom;
    const double y = Rounding::R(top - width() / 2);
    setY(y);
    setHeight(Rounding::R(bottom + width() / 2) - y);
}

void TouchSlider::rescale(double scale) {
    _scale = scale;
    // The width comes first, because setCenterX and setVert both work from it.
    setWidth(Rounding::Even(WIDTH * scale));
    setCenterX(_centerX);
    setVert(_topY, _bottomY);
    layoutParts();
}

void TouchSlider::layoutParts() {
    // k is the scale the rounded width really has, so it can differ slightly from _scale, which
    // sizes the background.
    const double w = width(), h = height(), k = w / WIDTH;

    const double barW = Rounding::Even(BAR.width * k);
    // The bar runs half its own width past the end notches. For w 80, h 480 and a bar 20 wide it
    // goes from 30 to 450, while the end notch centres lie at 40 and 440. The background follows
    // the same rule.
    _bar->setPosition(w / 2 - barW / 2, w / 2 - barW / 2);
    _bar->setSize(barW, h - w + barW);

    const double backW = Rounding::Even(BACKGROUND.width * _scale);
    _background->setPosition(w / 2 - backW / 2, w / 2 - backW / 2);
    _background->setSize(backW, h - w + backW);

    const double notchW = Rounding::Even(NOTCH.width * k), notchH = Rounding::Even(NOTCH.height * k);
    for (const auto& notch : _points) {
        notch->setX(w / 2 - notchW / 2);
        notch->setSize(notchW, notchH);
    }

    const double knobW = Rounding::Even(KNOB.width * k), knobH = Rounding::Even(KNOB.height * k);
    _button->setSize(knobW, knobH);
    _button->setX(w / 2 - knobW / 2);

    const double markW = Rounding::Even(MARK_GROWTH * MARK.width * k);
    const double markH = Rounding::Even(MARK_GROWTH * MARK.height * k);
    for (const auto& mark : _exp) mark->setSize(markW, markH);
    // The middle mark stands a third of a mark further left than the other two, which gives a
    // shallow curve beside the bar.
    _exp[0]->setX(_bar->x() - 1.2 * markW);
    _exp[1]->setX(_bar->x() - 1.533 * markW);
    _exp[2]->setX(_bar->x() - 1.2 * markW);

    // Sets the y of the notches, the knob and the marks from their heights, so it has to follow
    // the sizing above and come before the stars copy the marks' boxes.
    setNumPoints(_numPoints);

    for (size_t i = 0; i < 3; ++i) {
        _star[i]->setPosition(_exp[i]->x(), _exp[i]->y());
        _star[i]->setSize(_exp[i]->width(), _exp[i]->height());
    }

    const double iconW = Rounding::Even(ICON_SIDE * k);
    for (const auto& icon : {_icon1, _icon2}) {
        icon->setX(_bar->x() + _bar->width());
        icon->setSize(iconW, iconW);
    }
    // The first icon is centred on the lowest notch and the second on the highest.
    _icon1->setY(h - w / 2 - iconW / 2);
    _icon2->setY(w / 2 - iconW / 2);
}

// ---- notches -------------------------------------------------------------------------------

double TouchSlider::pos(uint32_t i) const {
    // Gives the distance from the highest notch centre down to notch i. With 5 notches and a span
    // of 400, index 0 gives 400, index 3 gives 100 and index 4 gives 0. A single notch, or none,
    // sits in the middle. The signed 64-bit type lets a count of 0 become -1 instead of wrapping
    // round.
    const double span = height() - width();
    const int64_t last = int64_t(_numPoints) - 1;
    if (last <= 0) return Rounding::R(span / 2);
    return Rounding::R(double(last - int64_t(i)) * span / double(last));
}

// Also serves as the general update of heights, so it is called with an unchanged count when only
// the chosen or default notch moved. Counts above MAX_POINTS are cut to it.
void TouchSlider::setNumPoints(uint32_t num) {
    _numPoints = std::min(num, MAX_POINTS);
    const double w = width();
    for (uint32_t i = 0; i < MAX_POINTS; ++i) {
        const auto& notch = _points[i];
        notch->setVisible(i < _numPoints);
        if (i < _numPoints) notch->setY(pos(i) + w / 2 - notch->height() / 2);
    }
    _button->setY(pos(_actPoint) + w / 2 - _button->height() / 2);
    // The marks belong to the default notch and not to the chosen one, so they stay put while the
    // knob moves. Their tops lie 0.83 of a mark's height apart.
    const double y0 = pos(_defaultPoint) + w / 2, markH = _exp[0]->height();
    _exp[0]->setY(y0 - 0.33 * markH);
    _exp[1]->setY(y0 + 0.5 * markH);
    _exp[2]->setY(y0 + 1.33 * markH);
}

void TouchSlider::setDefault(uint32_t index) {
    if (index >= MAX_POINTS) {
        TraceSink::Write("touch slider: no notch " + std::to_string(index) + ", the top one is the default");
        index = MAX_POINTS - 1;
    }
    _defaultPoint = _actPoint = index;
    // Raises the count when the default lies beyond it: index 7 with 5 notches makes 8. It never
    // lowers the count, and no event is sent.
    setNumPoints(std::max(_numPoints, index + 1));
    showStars();
}

void TouchSlider::showStars() {
    for (const auto& star : _star) star->setVisible(_actPoint == _defaultPoint);
}

void TouchSlider::choose(const ui::Event& e) {
    const uint32_t n = _numPoints;
    if (n == 0) return;
    const double ly = globalToLocal(e.stage()).y;
    const double span = height() - width();
    // The inverse of pos. At height 480, width 80 and 5 notches, a pointer at y 130 gives (480 -
    // 130 - 40) x 4 / 400 = 3.1, so notch 3. Without a span the result is 0.
    const double v = span > 0 ? (height() - ly - width() / 2) * double(n - 1) / span : 0;
    if (!std::isfinite(v)) return;
    // Clamped before the conversion, since a negative or too large double has no defined unsigned
    // value; the test above keeps out a value that is not a number.
    const auto i = uint32_t(std::clamp(Rounding::R(v), 0.0, double(n - 1)));
    // Moving within one notch's reach therefore sends nothing.
    if (i == _actPoint) return;
    _actPoint = i;
    showStars();
    // Places the knob on the new notch before listeners hear of it.
    rescale(_scale);
    ui::Event changed(CHANGED, true);
    dispatchEvent(changed);
}

void TouchSlider::setIcon1(std::shared_ptr<const platform::Bitmap> icon) {
    // Read before the move on the next line, which leaves icon null.
    _icon1->setVisible(icon != nullptr);
    _icon1->setPicture(std::move(icon));
}

void TouchSlider::setIcon2(std::shared_ptr<const platform::Bitmap> icon) {
    _icon2->setVisible(icon != nullptr);
    _icon2->setPicture(std::move(icon));
}

} // namespace quadrel
