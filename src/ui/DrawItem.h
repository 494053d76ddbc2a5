#pragma once
// One thing a frame draws, in drawing order: a box of width x height in the
// item's own pixels, carried to the stage by its transform, filled by its
// kind. Both renderers take the same items, so what the recording renderer
// lists is what the GL renderer draws.
#include "platform/Bitmap.h"
#include "ui/Box.h"
#include "ui/ClipSet.h"

#include <cstdint>
#include <memory>
#include <string>

namespace ui {

class Node;

enum class DrawKind {
    Image,       ///< a picture's part stretched over the box
    TextOutline, ///< one line of text grown by the outline, in the glow colour, behind the text
    Text,        ///< one line of text, one text pixel per box pixel
    Rect,        ///< the box filled, with rounded corners when cornerRadius > 0
    Line,        ///< a line as a band: the box runs along it, its height is the thickness
};

struct DrawItem {
    DrawKind kind = DrawKind::Rect;
    const Node* node = nullptr;     ///< the node drawn (valid while the tree stands)
    platform::Affine transform;     ///< item pixels to stage pixels
    double width = 0, height = 0;   ///< the box
    double alpha = 1;               ///< opacity after multiplying down the tree, 0 to 1
    uint32_t color = 0xFFFFFF;      ///< 0xRRGGBB; white for pictures
    std::shared_ptr<const platform::Bitmap> picture; ///< Image: the picture
    platform::IntRect source;       ///< Image: the part of the picture
    std::string text;               ///< Text, TextOutline: the line
    int pixels = 0;                 ///< Text, TextOutline: the font size in pixels
    int outline = 0;                ///< TextOutline: the outline in pixels
    double cornerRadius = 0;        ///< Rect
    ClipSet clip;                   ///< what cuts the item
    Box bounds;                     ///< the stage rectangle around the box
    Box visible;                    ///< the part of bounds that the clip and the view leave

    /// The item's kind as a word ("image", "text", "outline", "rect", "line").
    const char* kindName() const;
};

} // namespace ui
