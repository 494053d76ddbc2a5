#pragma once
// The screens' big pictures: the backdrops (built-in pictures 0 and 1, the
// content browser's and the choice screens' own pictures), the start picture,
// the continue offer's layer, the scale picture of built-in picture 2, and the
// pause layer, game-over, loading and credits pictures.
#include "skin/Canvas.h"

#include <string_view>

namespace quadrel::skin {

class ScreenPainter {
public:
    /// Paints the picture called name over the whole canvas; false for a name it does not draw.
    static bool paint(std::string_view name, Canvas& c);
};

} // namespace quadrel::skin
