#pragma once
// The rows of the tables: every pad of the object laid out at once in a
// shuffled order on the tray's box, row after row in x, rows 3 steps apart in
// depth, layers one step apart in height; the step is 3 x the outer radius of
// the first pad's physics box. Shared by the drag table and the search table.
#include "view/IConveyor.h"

#include <glm/vec3.hpp>

namespace platform {
class Random;
}

namespace quadrel {

class TableLayout {
public:
    /// Shuffles pads (the decimal-text order of the keys i + k x n, k = trunc(r x 123456789) mod 123456 with a fresh
    /// uniform r for every pad) and puts
    /// each at its place in the box (box1 lower-left-near, box2 upper-right-far); with storePlace the place is kept
    /// as the cell's table place. Gives the step R (0 for no pads).
    static double Lay(PadList& pads, const glm::dvec3& box1, const glm::dvec3& box2, platform::Random& random,
                      bool storePlace);
};

} // namespace quadrel
