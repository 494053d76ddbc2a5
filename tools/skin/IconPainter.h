#pragma once
// The button icons: white glyphs with a navy outline, drawn on a 256-unit
// square with a margin, so that they sit inside the round button picture at
// half its width and stay clear on the description tiles at full width.
#include "skin/Canvas.h"

#include <string_view>

namespace quadrel::skin {

class IconPainter {
public:
    /// Paints the icon called name over the whole canvas; false for a name it does not draw.
    static bool paint(std::string_view name, Canvas& c);
};

} // namespace quadrel::skin
