#pragma once
// The pictures of the game screen's HUD controls: the star scale (scale,
// warning, bar, skull sheet), the info panel (panels, experience bar, record),
// the floor gauge's pad icon and the slider's track and knob. Their layouts
// follow the GFX constants, so the pointer track, crown slots and bar places
// of the pictures match the code that places the parts.
#include "skin/Canvas.h"

#include <string_view>

namespace quadrel::skin {

class HudPainter {
public:
    /// Paints the picture called name over the whole canvas; false for a name it does not draw.
    static bool paint(std::string_view name, Canvas& c);
};

} // namespace quadrel::skin
