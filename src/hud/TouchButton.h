#pragma once
// The button control of every screen: a push, toggle or radio button with a
// base picture, a pressed picture that fades in and out, an optional square
// icon, an optional check picture and a label, dressed by one of three skins
// (TouchButtonSkin by default, TouchDescSkin, TouchDesc2Skin). It sizes
// itself from a design width (touchWidth) times the factor that the
// coordinate system gives to rescale, in steps of 4 pixels, and keeps its
// centre where the coordinate system put it.
//
// Pointer (nothing while disabled): a push button fades its pressed picture
// in (0.25 s) on a press and on entering it with the button held, out on
// leaving it and on a release over it, and sends "pushClicked" on a release
// over it only when the press began on it (the router's click): a press begun
// elsewhere, such as the end of a pad drag, never presses it. A toggle button flips its
// selected state on a click and sends "toggleClicked"; a radio button becomes
// selected on a click and sends "radioClicked", also when it was selected
// already, and never clears its siblings: the screen does. The events bubble
// and carry the pointer point only; listeners on the button read it from the
// event's current target, listeners further up from its target.
//
// The fades are tweens of the pressed picture's (and the check picture's)
// alpha, so the tween engine must run wherever a button fades.
#include "hud/ButtonSkin.h"
#include "hud/IPlacedNode.h"
#include "platform/Bitmap.h"
#include "ui/Group.h"

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ui {
class Event;
class Node;
} // namespace ui

namespace quadrel {

class TouchButton : public ui::Group, public IPlacedNode {
public:
    /// The control itself is the node Background moves.
    ui::Node& node() override { return *this; }
    static constexpr std::string_view PUSH_CLICKED = "pushClicked";
    static constexpr std::string_view TOGGLE_CLICKED = "toggleClicked";
    static constexpr std::string_view RADIO_CLICKED = "radioClicked";
    /// Seconds of every fade of the pressed and the check picture.
    static constexpr double FADE_SECONDS = 0.25;

    /// A push button in the default skin, TouchButtonSkin.
    TouchButton();
    /// A push button in skin (a null skin gives the default one).
    explicit TouchButton(std::shared_ptr<ButtonSkin> skin);
    ~TouchButton() override;

    /// The skin and its parts (`_img`, `_pressed`, `_icon`, `_text`, ...).
    ButtonSkin& skin() const { return *_skin; }

    /// The label's text.
    const std::string& text() const { return _textValue; }
    void setText(const std::string& text);
    /// The experience 0 to 3 that the description skins show while showExperience is set.
    int32_t experience() const { return _experience; }
    void setExperience(int32_t experience);
    bool showExperience() const { return _showExperience; }
    void setShowExperience(bool show);
    /// The caller's payload (the item, mode, level or piece count the button stands for).
    const std::any& userValue() const { return _userValue; }
    void setUserValue(std::any value) { _userValue = std::move(value); }

    /// Whether the button is a toggle button.
    bool toggle() const { return _toggleButton; }
    /// Sets the toggle mode (turning it on clears the radio mode) and shows the selected state again.
    void setToggle(bool toggle);
    /// Whether the button is a radio button.
    bool radio() const { return _radioButton; }
    /// Sets the radio mode (turning it on clears the toggle mode) and shows the selected state again.
    void setRadio(bool radio);
    /// The selected state of a toggle or radio button.
    bool selected() const { return _selected; }
    /// Stores the state and shows it: the pressed picture to alpha 1 or 0, in 0.25 s on a radio
    /// button and at once otherwise; a toggle button's check picture to the opposite alpha in 0.25 s.
    /// Sends no event.
    void setSelected(bool selected);

    /// The extra size factor of this button, used from the next rescale on.
    double globalScale() const { return _globalScale; }
    void setGlobalScale(double scale) { _globalScale = scale; }
    /// The design width (not a number until one is given).
    double touchWidth() const { return _touchWidth; }
    /// Sets the design width (150 is taken as 170) and sizes the button again with its last scale.
    void setTouchWidth(double width);
    /// The last factor given to rescale (1 until then).
    double lastScale() const { return _scale; }
    /// The height-to-width ratio of the base picture, as last read.
    double buttonRatio() const { return _buttonRatio; }

    /// Stores the centre's x and moves the button so that its box is centred there: x = R(cx - width / 2).
    void setCenterX(double x) override;
    /// The same for y.
    void setCenterY(double y) override;
    /// Sizes the button from its design width: with s = scale x globalScale, width 4 R(touchWidth s / 4),
    /// height 4 R(touchWidth s ratio / 4), centred again; the icon and check square, the font size R(20 s).
    /// Without a design width only the scale is stored.
    void rescale(double scale) override;

    /// The width.
    double size() const { return width(); }
    /// Sets the width to size and the height to size x ratio, then centres the button again.
    void setSize(double size);
    using ui::Node::setSize;

    /// Sets the icon (null: none). With an icon the label is white with a black outline, without one plain.
    void setIcon(std::shared_ptr<const platform::Bitmap> icon);
    /// Sets the check picture of a toggle button (null: none); it shows at alpha 0 while selected, 1 otherwise.
    void setCheckbox(std::shared_ptr<const platform::Bitmap> checkbox);

    /// Enables or disables the button: disabled it ignores the pointer and its skin shows "disabled".
    void setEnabled(bool enabled) override;

private:
    void listen();
    void onMouseDown(ui::Event& e);
    void onMouseOver(ui::Event& e);
    void onMouseUp(ui::Event& e);
    void onMouseOut(ui::Event& e);
    void onClick(ui::Event& e);
    void send(std::string_view type, const ui::Event& cause);
    void center();
    void readRatio();
    bool hasCheckPicture() const;
    static void fade(const std::shared_ptr<ui::Node>& part, double alpha, double seconds);

    const std::shared_ptr<ButtonSkin> _skin;
    std::string _textValue;
    int32_t _experience = 0;
    bool _showExperience = false;
    std::any _userValue;
    std::optional<double> _centerX, _centerY;
    double _touchWidth;
    double _scale = 1;
    double _globalScale = 1;
    bool _toggleButton = false, _radioButton = false;
    bool _pressBegan = false; // a push press began on the button and is not released yet
    bool _selected = false;
    double _buttonRatio = 0.5;
};

} // namespace quadrel
