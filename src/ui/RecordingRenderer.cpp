/*
 * Has DrawListBuilder list a frame's items and keeps them for lookup by node id or as text.
 */
#include "ui/RecordingRenderer.h"

#include "ui/Color.h"
#include "ui/DrawListBuilder.h"
#include "ui/Node.h"

#include <cstdio>

namespace ui {

void RecordingRenderer::render(const Node& root, int viewWidth, int viewHeight) {
    _items.clear();
    DrawListBuilder::Build(root, viewWidth, viewHeight, _items);
}

// The pointers lead into _items and hold only until the next render. Items without a node never
// match.
std::vector<const DrawItem*> RecordingRenderer::itemsOf(std::string_view id) const {
    std::vector<const DrawItem*> found;
    for (const DrawItem& item : _items)
        if (item.node && item.node->id() == id) found.push_back(&item);
    return found;
}

std::string RecordingRenderer::describe() const {
    std::string out;
    char buf[160];
    for (const DrawItem& item : _items) {
        // The fixed part is cut at 159 characters; the text is appended separately and so stays
        // whole.
        std::snprintf(buf, sizeof buf, "%s %s (%.1f, %.1f, %.1f x %.1f) alpha %.3f %s", item.kindName(),
                      item.node ? item.node->id().c_str() : "-", item.bounds.x, item.bounds.y, item.bounds.width,
                      item.bounds.height, item.alpha, Color::Format(item.color).c_str());
        out += buf;
        if (!item.text.empty()) out += " \"" + item.text + "\"";
        out += '\n';
    }
    return out;
}

} // namespace ui
