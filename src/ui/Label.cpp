/*
 * Stores a text and its style and measures it lazily. layout() fills _layout on first use, and the
 * setters that affect size drop it; colour and alignment leave it alone.
 */
#include "ui/Label.h"

#include "platform/Log.h"
#include "ui/Color.h"

namespace ui {

void Label::setText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    _layout.reset();
}

void Label::setFontSize(double pixels) {
    // Compares the rounded sizes, so going from 12.2 to 12.4 keeps the layout while the exact
    // value is still stored for fontSize().
    if (FontFace::Pixels(pixels) != FontFace::Pixels(_fontSize)) _layout.reset();
    _fontSize = pixels;
}

bool Label::setColor(std::string_view text) {
    const auto rgb = Color::Parse(text);
    if (!rgb) {
        platform::Log::error("ui: label %s: colour \"%.*s\" is not #rrggbb", id().c_str(), int(text.size()),
                             text.data());
        return false;
    }
    _color = *rgb;
    return true;
}

int Label::outlinePixels() const {
    // The negated comparison also treats a NaN alpha as no glow.
    if (!_glow || !(_glow->alpha > 0)) return 0;
    return _glow->size > 0 ? _glow->size : 0;
}

void Label::setGlow(const Glow& glow) {
    // Taken before the glow is replaced, as outlinePixels() reads _glow. A change of glow colour
    // alone needs no new measurement.
    const int before = outlinePixels();
    _glow = glow;
    if (outlinePixels() != before) _layout.reset();
}

void Label::clearGlow() {
    if (outlinePixels() != 0) _layout.reset();
    _glow.reset();
}

// The reference points into the cache, so it holds only until a setter drops the layout.
const TextMeasure::Layout& Label::layout() const {
    if (!_layout) _layout = TextMeasure::Measure(_text, _fontSize, outlinePixels());
    return *_layout;
}

Point Label::pulsePivot() const {
    switch (_align) {
    case TextAlign::Left: return {0, height() / 2};
    case TextAlign::Right: return {width(), height() / 2};
    case TextAlign::Center: break;
    }
    return Node::pulsePivot();
}

std::optional<double> Label::property(std::string_view name) const {
    if (name == "color") return _color;
    return Node::property(name);
}

bool Label::setProperty(std::string_view name, double value) {
    if (name != "color") return Node::setProperty(name, value);
    // Negative, NaN and too large values become 0, because converting them to uint32_t would be
    // undefined. Fractions are cut off.
    setColor(uint32_t(value >= 0 && value < 4294967296.0 ? value : 0));
    return true;
}

} // namespace ui
