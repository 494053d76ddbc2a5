/*
 * Maps each draw kind to a fixed word, with "?" for a value outside the enumeration.
 */
#include "ui/DrawItem.h"

namespace ui {

const char* DrawItem::kindName() const {
    switch (kind) {
    case DrawKind::Image: return "image";
    case DrawKind::TextOutline: return "outline";
    case DrawKind::Text: return "text";
    case DrawKind::Rect: return "rect";
    case DrawKind::Line: return "line";
    }
    return "?";
}

} // namespace ui
