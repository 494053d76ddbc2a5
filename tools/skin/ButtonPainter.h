#pragma once
// The pictures of the touch button skins: the push button and its pressed
// look, the description skins' cards, the disabled overlay, the check picture,
// the more-games button, and the four stars. The three skins' pictures are
// 2:1 (a button's height is half its width).
#include "skin/Canvas.h"

#include <string_view>

namespace quadrel::skin {

class ButtonPainter {
public:
    /// Paints the picture called name over the whole canvas; false for a name it does not draw.
    static bool paint(std::string_view name, Canvas& c);
};

} // namespace quadrel::skin
