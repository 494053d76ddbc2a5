#pragma once
// The tweens of a cell's wire outline: the endless pulse of an open cell and
// the one-time burst that shows a cell's wires, fades them out and hides them.
#include <cstdint>
#include <memory>

#include "tween/TweenProperties.h"

namespace quadrel {

class PadObj;
class ReusableSegmentSet;

class CellWires {
public:
    /// Tweens lines to ends over 0.5 seconds and back, for ever (yoyo, repeat -1, repeat delay 0).
    static void pulse(const std::shared_ptr<ReusableSegmentSet>& lines, const TweenProperties& ends);
    /// Marks cell's wires animated and shows them in color; thickness 0.3 over 0.5 seconds, then the plain
    /// thickness and alpha 0 over 1 second; then hidden, alpha 1 and unmarked. alive is the cell's owner:
    /// once it is gone the burst ends without touching the cell. Nothing for a cell without wires.
    static void burst(PadObj& cell, uint32_t color, std::weak_ptr<const void> alive);
};

} // namespace quadrel
