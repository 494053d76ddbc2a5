#pragma once
// The region a mask node leaves open: its box, or for a group the box around
// all of its children (in the group's own coordinates), carried to the stage
// by the mask's global transform. Masks are taken as opaque boxes: a mask
// picture's transparent pixels do not cut.
#include "ui/ClipRegion.h"

#include <optional>

namespace ui {

class Node;

class MaskArea {
public:
    /// The stage region that mask leaves open.
    static ClipRegion Of(const Node& mask);

private:
    static std::optional<Box> content(const Node& node);
};

} // namespace ui
