#pragma once
// The catalogue's pictures, painted by program: seven flat puzzle pictures,
// rich in colour and detail so that pieces can be told apart, and the shared
// texture of the solid objects (one painted tile per paint, laid out as
// cutter/PaintAtlas.h says). Deterministic: the same size gives the same pixels.
#include "platform/Bitmap.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quadrel {

class PictureMaker {
public:
    struct Picture {
        std::string name;
        int width, height;
    };
    /// The seven flat pictures: names and full sizes (powers of two).
    static const std::vector<Picture>& pictures();
    /// Paints the flat picture named name at width × height; an unknown name gives an empty picture.
    static platform::Bitmap paint(const std::string& name, int width, int height);
    /// Paints the solid texture, size × size.
    static platform::Bitmap solidTexture(int size);
    /// The picture as JPEG bytes at quality 1..100 (empty on failure).
    static std::vector<uint8_t> encodeJpeg(const platform::Bitmap& picture, int quality);
};

} // namespace quadrel
