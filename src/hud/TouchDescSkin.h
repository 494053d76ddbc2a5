#pragma once
// The skin of the content browser's sub-folder item buttons: a description
// card and its pressed picture, the item's icon as wide as the card, the
// label, three experience stars along the card's top edge and a disabled
// overlay that covers the card while the button is disabled.
//
// Experience: each of the three places `_star0` to `_star2` shows a grey star;
// over it `_exp0` to `_exp2` show the earned ones, all in the colour of the
// experience: one red star for 1, two green stars for 2, three gold stars
// for 3. The stars sit at the places GFX gives as parts of the button (x and
// the side from its width, y from its height, so the stars stay square).
#include "hud/ButtonSkin.h"

#include <array>

namespace quadrel {

class TouchDescSkin : public ButtonSkin {
public:
    /// The skin with the skin's description-card pictures.
    TouchDescSkin();

    /// GFX::TouchDescIconWidth.
    double iconFraction() const override;
    /// Shows the disabled overlay while disabled; the card itself does not change.
    void setSkinState(bool enabled) override;
    /// Shows the stars of experience (held within 0 to 3) while show is true, no star otherwise.
    void showExperience(bool show, int32_t experience) override;
    /// The label, the stars and the disabled overlay for a card of width x height.
    void layout(double width, double height) override;

    const std::shared_ptr<ui::Image> _disabled;        ///< the disabled overlay
    std::array<std::shared_ptr<ui::Image>, 3> _star;  ///< `_star0` to `_star2`: the grey star of each place
    std::array<std::shared_ptr<ui::Image>, 3> _exp;   ///< `_exp0` to `_exp2`: the earned star over each place

protected:
    /// A description skin with its own card pictures; with secondLabel it has the label `_dummy` under `_text`.
    TouchDescSkin(std::string_view base, std::string_view pressed, bool secondLabel);
};

} // namespace quadrel
