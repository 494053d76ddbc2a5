#pragma once
// Walks a UI tree into the items of one frame: children in order, alpha
// multiplied down, invisible and fully transparent subtrees and masks left
// out, clipping groups and masks gathered into each item's clip, items
// outside the view or their clip dropped. A label gives its outlines (all
// lines) first, then its text lines.
#include "ui/DrawItem.h"

#include <vector>

namespace ui {

class Node;

class DrawListBuilder {
public:
    /// The items that root draws on a view of viewWidth x viewHeight pixels, appended to out; the root
    /// stands for the stage (whatever holds it plays no part).
    static void Build(const Node& root, int viewWidth, int viewHeight, std::vector<DrawItem>& out);

private:
    struct Walk;
};

} // namespace ui
