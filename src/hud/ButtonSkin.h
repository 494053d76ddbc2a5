#pragma once
// What every skin of the touch button gives it: a group filling the button
// that holds the base picture `_img`, the pressed picture `_pressed` over it,
// the square icon `_icon` and the label `_text` above both, and optionally the
// check picture `_checkbox` and the second label `_dummy`. The button sizes
// and fades these parts itself (TouchButton); a skin adds how it shows the
// "disabled" state, the experience stars and the parts of its own.
//
// The parts carry their part names as node ids. Callers may give `_img` and
// `_pressed` other pictures (the credits screen's store button does).
#include "ui/Group.h"
#include "ui/Image.h"
#include "ui/Label.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace quadrel {

class ButtonSkin : public ui::Group {
public:
    ~ButtonSkin() override;

    /// The side of the icon square as a part of the button's width.
    virtual double iconFraction() const = 0;
    /// Shows the "normal" state (enabled) or the "disabled" one.
    virtual void setSkinState(bool enabled) = 0;
    /// Shows experience 0 to 3 while show is true and no star while it is false (nothing on a skin without stars).
    virtual void showExperience(bool show, int32_t experience);
    /// Lays out the parts the button does not size itself, for a button of width x height:
    /// the label across the button, centred vertically, and the skin's own parts.
    virtual void layout(double width, double height);

    /// Sets the text of the label (and of the second label).
    void setText(const std::string& text);
    /// Sets the font size of the label (and of the second label) in pixels.
    void setFontSize(double pixels);

    const std::shared_ptr<ui::Image> _img;      ///< the base picture; its source size gives the height-to-width ratio
    const std::shared_ptr<ui::Image> _pressed;  ///< the pressed picture; its alpha shows the pressed or selected look
    const std::shared_ptr<ui::Image> _icon;     ///< the square icon, hidden while none is set
    const std::shared_ptr<ui::Label> _text;     ///< the label
    std::shared_ptr<ui::Image> _checkbox;       ///< the check picture of a toggle button, or null on skins without one
    std::shared_ptr<ui::Label> _dummy;          ///< the second label, or null on skins without one

protected:
    /// A skin showing the base and pressed pictures at these package paths; the parts are made
    /// and `_img`, `_pressed` and `_icon` are added, bottom first; the skin adds the rest.
    ButtonSkin(std::string_view base, std::string_view pressed);
};

} // namespace quadrel
