/*
 * Turns a score into the text, font size and colour of one label, then centres it again because
 * text and font change its extent.
 */
#include "hud/OverlayScore.h"

#include "hud/GFX.h"
#include "hud/Rounding.h"
#include "hud/SkinPictures.h"

#include <algorithm>
#include <string>

namespace quadrel {

OverlayScore::OverlayScore(std::string id) : OverlaySprite(std::move(id)), _label(std::make_shared<ui::Label>()) {
    _label->setId(this->id() + "Label");
    _label->setColor(0xFFFFFF);
    addChild(_label);
}

void OverlayScore::setScore(int32_t score) {
    _score = score;
    // A score of 50 gives m = 0.5, font 60 and column 50 of a gradient 101 wide; negative scores
    // count as 0.
    const double m = std::clamp(score * 0.01, 0.0, 1.0);
    _label->setText(std::to_string(score));
    _label->setFontSize(Rounding::R(40 + 40 * m));
    if (const auto gradient = SkinPictures::Get(GFX::ScoreGradientImage()); gradient && gradient->width() > 0) {
        const int column = int(Rounding::R(m * (gradient->width() - 1)));
        // Drops the low byte, leaving a 24-bit colour.
        _label->setColor(gradient->pixel(column, 0) >> 8);
    }
    centreLabel();
}

void OverlayScore::setColor(std::string_view color) {
    _label->setColor(color);
}

void OverlayScore::centreLabel() { _label->setPosition(-_label->width() / 2, -_label->height() / 2); }

} // namespace quadrel
