#pragma once
// A picture, or a sub-rectangle of one, stretched into the node's box with
// linear filtering. Without a size of its own the box is the picture's (or
// the sub-rectangle's) pixel size. Pictures are shared and treated as fixed
// once shown: to change what an image shows, give it another picture.
#include "platform/Bitmap.h"
#include "ui/Node.h"

#include <memory>
#include <optional>

namespace ui {

class Image : public Node {
public:
    Image() = default;

    NodeKind kind() const override { return NodeKind::Image; }

    /// Shows the whole of picture (null shows nothing).
    void setPicture(std::shared_ptr<const platform::Bitmap> picture);
    /// Shows a copy of picture.
    void setPicture(platform::Bitmap picture);
    /// Shows the part source of picture (cut to the picture; an empty cut shows nothing).
    void setPicture(std::shared_ptr<const platform::Bitmap> picture, const platform::IntRect& source);
    /// The picture shown, or null.
    const std::shared_ptr<const platform::Bitmap>& picture() const { return _picture; }
    /// The shown part in picture pixels: the sub-rectangle, or the whole picture.
    platform::IntRect source() const;
    /// The pixel width of the shown part (0 without a picture).
    int sourceWidth() const { return source().width; }
    /// The pixel height of the shown part.
    int sourceHeight() const { return source().height; }

    double measuredWidth() const override { return sourceWidth(); }
    double measuredHeight() const override { return sourceHeight(); }

private:
    std::shared_ptr<const platform::Bitmap> _picture;
    std::optional<platform::IntRect> _source;
};

} // namespace ui
