/*
 * Shuffles the caller's pad list in place, then walks a cursor through the box and sets each pad
 * down where it stands, so the new list order is also the order of the places.
 */
#include "stages/TableLayout.h"

#include "stages/ClickPipeConveyor.h"
#include "figure/PadObj.h"
#include "figure/PadObject.h"
#include "physics/OBB.h"
#include "platform/Random.h"

#include <cmath>

namespace quadrel {

double TableLayout::Lay(PadList& pads, const glm::dvec3& box1, const glm::dvec3& box2, platform::Random& random,
                        bool storePlace) {
    if (pads.empty()) return 0;
    const size_t n = pads.size();
    const std::vector<size_t> order = ClickPipeConveyor::TextOrder(
        n, [&] { return static_cast<int64_t>(std::fmod(random.next() * 123456789, 123456)); });
    PadList shuffled(n);
    for (size_t i = 0; i < n; ++i) shuffled[i] = pads[order[i]];
    pads = std::move(shuffled);

    const double step = 3 * pads.front()->box().outerRadius();
    const glm::dvec3 low = box1 + glm::dvec3(0.75 * step);
    const double right = box2.x - 0.75 * step;
    glm::dvec3 cursor = low;
    for (const auto& pad : pads) {
        pad->setPosition(cursor);
        if (storePlace)
            if (const std::shared_ptr<PadObj> cell = pad->padObj()) cell->tablePos = cursor;
        cursor.x += step;
        // The test follows the placing, so a row takes at least one pad even in a narrow box. With
        // step 2 and x from 0 to 10, low is 1.5 and right is 8.5, so the pads of a row stand at
        // 1.5, 3.5, 5.5 and 7.5.
        if (cursor.x > right) {
            cursor.x = low.x;
            cursor.z += 3 * step;
            if (cursor.z > box2.z) {
                cursor.z = low.z;
                cursor.y += step;
            }
        }
    }
    return step;
}

} // namespace quadrel
