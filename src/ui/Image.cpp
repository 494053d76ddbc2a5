/*
 * Holds a shared picture and, optionally, the part of it to show. The part is cut to the picture
 * when it is set, so source() and the measured size built on it can return it without further
 * checks.
 */
#include "ui/Image.h"

#include "platform/Log.h"

#include <algorithm>

namespace ui {

// Drops an earlier part, since it was cut to the former picture's size.
void Image::setPicture(std::shared_ptr<const platform::Bitmap> picture) {
    _picture = std::move(picture);
    _source.reset();
}

void Image::setPicture(platform::Bitmap picture) {
    setPicture(std::make_shared<const platform::Bitmap>(std::move(picture)));
}

void Image::setPicture(std::shared_ptr<const platform::Bitmap> picture, const platform::IntRect& source) {
    _picture = std::move(picture);
    const int w = _picture ? _picture->width() : 0, h = _picture ? _picture->height() : 0;
    // Left and top are clamped first and then bound right and bottom from below, so sizes never go
    // negative. In a picture 100 wide, x = -10 with width 50 gives left 0, right 40 and width 40.
    const int l = std::clamp(source.x, 0, w), t = std::clamp(source.y, 0, h);
    // 64-bit sums: a huge width or height must not wrap around.
    const int r = int(std::clamp<int64_t>(int64_t(source.x) + std::max(0, source.width), l, w));
    const int b = int(std::clamp<int64_t>(int64_t(source.y) + std::max(0, source.height), t, h));
    _source = platform::IntRect{l, t, r - l, b - t};
    // An empty part is logged but kept, so source() reports it as empty and does not fall back to
    // the whole picture.
    if (_source->width == 0 || _source->height == 0)
        platform::Log::error("ui: image %s: part %d,%d %dx%d lies outside its %dx%d picture", id().c_str(), source.x,
                             source.y, source.width, source.height, w, h);
}

platform::IntRect Image::source() const {
    if (!_picture) return {};
    return _source ? *_source : platform::IntRect{0, 0, _picture->width(), _picture->height()};
}

} // namespace ui
