#pragma once
// A point (or a vector) in pixels, and points mapped through a 2D affine
// transform of the platform layer.
#include "platform/Bitmap.h"

namespace ui {

struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

/// The point p mapped through m.
inline Point apply(const platform::Affine& m, Point p) {
    return {m.a * p.x + m.c * p.y + m.tx, m.b * p.x + m.d * p.y + m.ty};
}

} // namespace ui
