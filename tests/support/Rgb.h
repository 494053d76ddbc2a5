#pragma once
// The colour of one pixel of a frame read back in a rendering test, alpha left out.
#include "platform/Bitmap.h"

#include <string>

namespace platform {

struct Rgb {
    int r, g, b;

    /// The colour of the pixel at (x, y) of picture.
    static Rgb at(const Bitmap& picture, int x, int y);
    /// Whether every channel lies within tolerance of other's.
    bool near(const Rgb& other, int tolerance) const;
    /// "(r,g,b)", for failure messages.
    std::string text() const;
};

} // namespace platform
