#pragma once
// The pictures of the touch button skins: the round button and its pressed
// look, the description skins' tiles, the disabled overlay, the check picture,
// the more-games button, and the four stars.
#include "skin/Canvas.h"

#include <string_view>

namespace quadrel::skin {

class ButtonPainter {
public:
    /// Paints the picture called name over the whole canvas; false for a name it does not draw.
    static bool paint(std::string_view name, Canvas& c);
};

} // namespace quadrel::skin
