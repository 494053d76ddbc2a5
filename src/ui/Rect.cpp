/*
 * Offers the fill colour as the numeric property "color" and leaves other names to Node.
 */
#include "ui/Rect.h"

namespace ui {

std::optional<double> Rect::property(std::string_view name) const {
    if (name == "color") return _color;
    return Node::property(name);
}

bool Rect::setProperty(std::string_view name, double value) {
    if (name != "color") return Node::setProperty(name, value);
    // Tested before the cast, which is undefined for NaN and values out of range; those give
    // black.
    setColor(value >= 0 && value < 4294967296.0 ? uint32_t(value) : 0);
    return true;
}

} // namespace ui
