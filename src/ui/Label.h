#pragma once
// Plain text (never markup) in one typeface: a font size in pixels, a colour
// (0xRRGGBB, or a "#rrggbb" text), an alignment across the box and an
// optional outline glow drawn behind the text. Line breaks ("\n") start new
// lines; nothing wraps. Without a size of its own the box is the measured
// text. The pulse of a left or right aligned label scales about the middle of
// that edge.
#include "ui/Node.h"
#include "ui/TextAlign.h"
#include "ui/TextMeasure.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ui {

class Label : public Node {
public:
    /// An outline of size pixels around the glyphs in color (0xRRGGBB) at alpha.
    struct Glow {
        uint32_t color = 0;
        double alpha = 1;
        int size = 2;
        bool operator==(const Glow&) const = default;
    };

    Label() = default;
    /// A label showing text.
    explicit Label(std::string text) : _text(std::move(text)) {}

    NodeKind kind() const override { return NodeKind::Label; }

    const std::string& text() const { return _text; }
    void setText(std::string text);
    /// The font size in pixels (rounded to whole pixels when measured and drawn).
    double fontSize() const { return _fontSize; }
    void setFontSize(double pixels);
    uint32_t color() const { return _color; }
    /// The text colour 0xRRGGBB (higher bits ignored).
    void setColor(uint32_t rgb) { _color = rgb & 0xFFFFFF; }
    /// The text colour from "#rrggbb"; any other text is refused (false, error log) and the colour kept.
    bool setColor(std::string_view text);
    TextAlign textAlign() const { return _align; }
    void setTextAlign(TextAlign align) { _align = align; }
    /// The glow, when one is set.
    const std::optional<Glow>& glow() const { return _glow; }
    /// Sets the glow (a size of 0 or an alpha of 0 draws none).
    void setGlow(const Glow& glow);
    /// Removes the glow.
    void clearGlow();

    /// The text measured with the current font size and glow.
    const TextMeasure::Layout& layout() const;
    double measuredWidth() const override { return layout().width; }
    double measuredHeight() const override { return layout().height; }

    std::optional<double> property(std::string_view name) const override;
    bool setProperty(std::string_view name, double value) override;

protected:
    Point pulsePivot() const override;

private:
    int outlinePixels() const;

    std::string _text;
    double _fontSize = 12;
    uint32_t _color = 0;
    TextAlign _align = TextAlign::Left;
    std::optional<Glow> _glow;
    mutable std::optional<TextMeasure::Layout> _layout;
};

} // namespace ui
