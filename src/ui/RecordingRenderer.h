#pragma once
// A renderer for tests: it lists what a frame would draw (the same items the
// GL renderer draws: kind, stage rectangle, alpha, colour, text, picture)
// instead of drawing it.
#include "ui/DrawItem.h"

#include <string>
#include <string_view>
#include <vector>

namespace ui {

class Node;

class RecordingRenderer {
public:
    /// Records the frame of root on a view of viewWidth x viewHeight pixels (the root stands for the stage).
    void render(const Node& root, int viewWidth, int viewHeight);
    /// The items of the last frame, in drawing order.
    const std::vector<DrawItem>& items() const { return _items; }
    /// The items of the last frame drawn for the node whose id is id.
    std::vector<const DrawItem*> itemsOf(std::string_view id) const;
    /// One line per item: kind, id, stage rectangle, alpha, colour and text.
    std::string describe() const;

private:
    std::vector<DrawItem> _items;
};

} // namespace ui
