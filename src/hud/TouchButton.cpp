/*
 * Turns pointer events into the looks and the click events of a push, toggle or radio button. Two
 * mode flags choose the behaviour: the press handlers serve push buttons, while toggle and radio
 * buttons change in onClick. Geometry runs through rescale, which derives the box from the design
 * width and the base picture's ratio, centres it again and hands the size to the skin. The pressed
 * picture changes through fade, which either tweens its alpha or sets it at once.
 */
#include "hud/TouchButton.h"

#include "hud/Rounding.h"
#include "hud/TouchButtonSkin.h"
#include "tween/Tween.h"
#include "tween/UiTweenTarget.h"
#include "ui/Event.h"

#include <cmath>
#include <limits>

namespace quadrel {

namespace {

// The design width that older layouts give and that stands for the standard 170.
constexpr double OLD_STANDARD_WIDTH = 150;
constexpr double STANDARD_WIDTH = 170;
// The label's font size in pixels at scale 1.
constexpr double FONT_SIZE = 20;
// The outline of a label over an icon: black, opaque, 2 pixels.
constexpr ui::Label::Glow ICON_GLOW{0x000000, 1, 2};
constexpr uint32_t WHITE = 0xFFFFFF;

} // namespace

TouchButton::TouchButton() : TouchButton(nullptr) {}

TouchButton::TouchButton(std::shared_ptr<ButtonSkin> skin)
    : _skin(skin ? std::move(skin) : std::make_shared<TouchButtonSkin>()),
      _touchWidth(std::numeric_limits<double>::quiet_NaN()) {
    setId("button");
    setMouseChildren(false);
    addChild(_skin);
    listen();
    // The width is still not a number here, so rescale returns early and sizes nothing. That is
    // why the ratio and the skin's layout get calls of their own below.
    setTouchWidth(_touchWidth);
    _skin->_text->setColor(WHITE);
    readRatio();
    _skin->layout(width(), height());
}

TouchButton::~TouchButton() = default;

void TouchButton::listen() {
    addEventListener(ui::Event::MOUSE_DOWN, [this](ui::Event& e) { onMouseDown(e); });
    addEventListener(ui::Event::MOUSE_OVER, [this](ui::Event& e) { onMouseOver(e); });
    addEventListener(ui::Event::MOUSE_UP, [this](ui::Event& e) { onMouseUp(e); });
    addEventListener(ui::Event::MOUSE_OUT, [this](ui::Event& e) { onMouseOut(e); });
    addEventListener(ui::Event::CLICK, [this](ui::Event& e) { onClick(e); });
}

// ---- fields --------------------------------------------------------------------------------

void TouchButton::setText(const std::string& text) {
    _textValue = text;
    _skin->setText(text);
    _skin->layout(width(), height());
}

// The skin takes the flag and the number together, so each of the two setters passes the stored
// other one, and they can be called in either order.
void TouchButton::setExperience(int32_t experience) {
    _experience = experience;
    _skin->showExperience(_showExperience, _experience);
}

void TouchButton::setShowExperience(bool show) {
    _showExperience = show;
    _skin->showExperience(_showExperience, _experience);
}

void TouchButton::setToggle(bool toggle) {
    _toggleButton = toggle;
    // The modes exclude each other. Both flags must be settled before setSelected runs, because it
    // takes the fade time and the treatment of the check picture from them.
    if (toggle) _radioButton = false;
    setSelected(_selected);
}

void TouchButton::setRadio(bool radio) {
    _radioButton = radio;
    if (radio) _toggleButton = false;
    setSelected(_selected);
}

// Does not look at enabled, and works on a push button too: its pressed picture then stays shown
// until a pointer handler fades it out.
void TouchButton::setSelected(bool selected) {
    _selected = selected;
    fade(_skin->_pressed, selected ? 1 : 0, _radioButton ? FADE_SECONDS : 0);
    if (_toggleButton && hasCheckPicture()) fade(_skin->_checkbox, selected ? 0 : 1, FADE_SECONDS);
}

void TouchButton::setTouchWidth(double width) {
    _touchWidth = width == OLD_STANDARD_WIDTH ? STANDARD_WIDTH : width;
    rescale(_scale);
}

void TouchButton::setIcon(std::shared_ptr<const platform::Bitmap> icon) {
    // Read before the move below, which leaves icon null.
    const bool shown = icon != nullptr;
    _skin->_icon->setPicture(std::move(icon));
    _skin->_icon->setVisible(shown);
    if (shown) {
        _skin->_text->setColor(WHITE);
        _skin->_text->setGlow(ICON_GLOW);
    } else {
        _skin->_text->clearGlow();
    }
    _skin->layout(width(), height());
}

void TouchButton::setCheckbox(std::shared_ptr<const platform::Bitmap> checkbox) {
    // The check picture is optional in a skin; without one the call has no effect.
    if (!_skin->_checkbox) return;
    const bool shown = checkbox != nullptr;
    _skin->_checkbox->setPicture(std::move(checkbox));
    _skin->_checkbox->setVisible(shown);
    _skin->_checkbox->setAlpha(_selected ? 0 : 1);
}

// Tests the part before its bitmap, since a skin may have no check picture at all, and one that
// has it may hold no bitmap yet.
bool TouchButton::hasCheckPicture() const { return _skin->_checkbox && _skin->_checkbox->picture(); }

void TouchButton::setEnabled(bool enabled) {
    ui::Group::setEnabled(enabled);
    _skin->setSkinState(enabled);
}

// ---- size and place ------------------------------------------------------------------------

void TouchButton::setCenterX(double x) {
    _centerX = x;
    setX(Rounding::R(x - width() / 2));
}

void TouchButton::setCenterY(double y) {
    _centerY = y;
    setY(Rounding::R(y - height() / 2));
}

// Needed after a size change, because x and y hold the top-left corner: a centre of 400 gives x
// 306 at width 188. An axis whose centre was never given keeps its position.
void TouchButton::center() {
    if (_centerX) setX(Rounding::R(*_centerX - width() / 2));
    if (_centerY) setY(Rounding::R(*_centerY - height() / 2));
}

void TouchButton::readRatio() {
    const int w = _skin->_img->sourceWidth(), h = _skin->_img->sourceHeight();
    // A picture without a size keeps the last ratio, 0.5 at first, which also avoids a division by
    // zero.
    if (w > 0 && h > 0) _buttonRatio = double(h) / w;
}

void TouchButton::rescale(double scale) {
    _scale = scale;
    // The scale is stored before this return, so that a later setTouchWidth can size the button
    // with it.
    if (!std::isfinite(_touchWidth)) return;
    const double s = scale * _globalScale;
    readRatio();
    // Rounding a quarter of the length and multiplying by 4 keeps both sides multiples of 4. Width
    // 170 at s 1.1 is 187, a quarter is 46.75, rounded 47, so 188; with ratio 0.5 the height is 4
    // x 23 = 92.
    const double w = 4 * Rounding::R(_touchWidth * s * 0.25);
    const double h = 4 * Rounding::R(_touchWidth * s * _buttonRatio * 0.25);
    ui::Node::setSize(w, h);
    center();

    const double f = _skin->iconFraction();
    // p is the share of the width left free on either side of the icon, and the icon's square is
    // centred in the box. With w 200, h 100 and f 0.5, p is 0.25, the side 100, x 50 and y 50 -
    // 200 x 0.25 = 0. A larger f makes y negative in such a box, so the square then reaches past
    // its top and bottom.
    const double p = (1 - f) / 2;
    const double side = Rounding::R(w * f);
    const double iconX = Rounding::R(w * p), iconY = Rounding::R(h / 2 - w * (0.5 - p));
    _skin->_icon->setPosition(iconX, iconY);
    _skin->_icon->setSize(side, side);
    if (_skin->_checkbox) {
        _skin->_checkbox->setPosition(iconX, iconY);
        _skin->_checkbox->setSize(side, side);
    }
    _skin->setFontSize(Rounding::R(FONT_SIZE * s));
    _skin->layout(w, h);
}

void TouchButton::setSize(double size) {
    // Leaves the design width and the stored scale as they are, so the next rescale with a finite
    // design width replaces this size.
    setWidth(size);
    setHeight(size * _buttonRatio);
    center();
}

// ---- pointer -------------------------------------------------------------------------------

void TouchButton::fade(const std::shared_ptr<ui::Node>& part, double alpha, double seconds) {
    const auto target = UiTweenTarget::Of(part);
    if (seconds <= 0) {
        // At once: whatever fade runs stops where it is and the new alpha holds.
        Tween::killTweensOf(target, false);
        part->setAlpha(alpha);
        return;
    }
    Tween::to(target, seconds, TweenProperties().set("alpha", alpha));
}

void TouchButton::send(std::string_view type, const ui::Event& cause) {
    ui::Event e(type, true);
    e.setPointer(cause.stage(), cause.buttonDown(), cause.altKey(), cause.ctrlKey(), cause.shiftKey());
    dispatchEvent(e);
}

void TouchButton::onMouseDown(ui::Event& e) {
    // Toggle and radio buttons show their selected state with the same pressed picture, so the
    // press handlers must leave it alone for them.
    if (!enabled() || _toggleButton || _radioButton || !e.buttonDown()) return;
    _pressBegan = true;
    fade(_skin->_pressed, 1, FADE_SECONDS);
}

void TouchButton::onMouseOver(ui::Event& e) {
    // Without the button held any earlier press is over; a press begun elsewhere never shows.
    if (!e.buttonDown()) _pressBegan = false;
    if (!enabled() || _toggleButton || _radioButton || !e.buttonDown() || !_pressBegan) return;
    fade(_skin->_pressed, 1, FADE_SECONDS);
}

void TouchButton::onMouseUp(ui::Event&) {
    // Cleared ahead of the mode and enabled tests, so a button disabled during a press does not
    // remember that press afterwards.
    _pressBegan = false;
    if (!enabled() || _toggleButton || _radioButton) return;
    fade(_skin->_pressed, 0, FADE_SECONDS);
}

// Leaves _pressBegan set, so that coming back with the button still held shows the press again.
void TouchButton::onMouseOut(ui::Event&) {
    if (!enabled() || _toggleButton || _radioButton) return;
    fade(_skin->_pressed, 0, FADE_SECONDS);
}

void TouchButton::onClick(ui::Event& e) {
    if (!enabled()) return;
    if (_toggleButton) {
        // Changed here and not through setSelected, which would switch a toggle button's pressed
        // picture without a fade. The state is stored before the event is sent, so listeners
        // already read the new one.
        _selected = !_selected;
        fade(_skin->_pressed, _selected ? 1 : 0, FADE_SECONDS);
        if (hasCheckPicture()) fade(_skin->_checkbox, _selected ? 0 : 1, FADE_SECONDS);
        send(TOGGLE_CLICKED, e);
    } else if (_radioButton) {
        _selected = true;
        fade(_skin->_pressed, 1, FADE_SECONDS);
        send(RADIO_CLICKED, e);
    } else {
        // The router clicks only where press and release hit the button: a drag begun
        // elsewhere (a pad's) that ends over it sends nothing.
        send(PUSH_CLICKED, e);
    }
}

} // namespace quadrel
