/*
 * Finds the box a mask covers in its own coordinates, going down through groups recursively, and
 * carries it to the stage as a clip region. A group counts by its children and not by its own
 * width and height.
 */
#include "ui/MaskArea.h"

#include "ui/Group.h"

#include <algorithm>

namespace ui {

std::optional<Box> MaskArea::content(const Node& node) {
    if (node.kind() != NodeKind::Group) return Box{0, 0, node.width(), node.height()};
    std::optional<Box> all;
    for (const auto& child : static_cast<const Group&>(node).children()) {
        const auto inner = content(*child);
        // Empty children are skipped, so one lying far away does not stretch the box.
        if (!inner || inner->empty()) continue;
        // Moves the box's corner into place first, then applies the child's transform, pulse
        // included.
        platform::Affine m = platform::Affine::translation(inner->x, inner->y).then(child->localTransform());
        const Box b = Box::Bounds(m, inner->width, inner->height);
        if (!all) {
            all = b;
            continue;
        }
        // The union covers gaps too: children spanning 0..10 and 30..50 give 0..50.
        const double l = std::min(all->x, b.x), t = std::min(all->y, b.y);
        const double r = std::max(all->right(), b.right()), bt = std::max(all->bottom(), b.bottom());
        all = Box{l, t, r - l, bt - t};
    }
    return all;
}

ClipRegion MaskArea::Of(const Node& mask) {
    const auto box = content(mask);
    if (!box || box->empty()) return {};
    return ClipRegion::Of(platform::Affine::translation(box->x, box->y).then(mask.globalTransform()), box->width,
                          box->height);
}

} // namespace ui
