#pragma once
// The game screen's small sprites and marks: the results lines' pictures, the
// switch icon, the border marker, the score gradient, the four firework
// sprites, the four-star indicator's nine stages and success picture, the
// tutorial finger and the second-finger hint.
#include "skin/Canvas.h"

#include <string_view>

namespace quadrel::skin {

class MarkerPainter {
public:
    /// Paints the picture called name over the whole canvas; false for a name it does not draw.
    static bool paint(std::string_view name, Canvas& c);
};

} // namespace quadrel::skin
