#pragma once
// An axis-aligned rectangle in pixels: its top-left corner and its size.
#include "ui/Point.h"

#include <algorithm>
#include <cmath>

namespace ui {

struct Box {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    bool operator==(const Box&) const = default;
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    /// True when the box covers no area (or holds a value that is not a number).
    bool empty() const { return !(width > 0 && height > 0); }
    /// True when p lies inside: left and top edges included, right and bottom excluded.
    bool contains(Point p) const { return p.x >= x && p.x < right() && p.y >= y && p.y < bottom(); }
    /// The common part of two boxes (empty when they do not meet).
    Box intersect(const Box& o) const {
        const double l = std::max(x, o.x), t = std::max(y, o.y);
        const double r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        return {l, t, std::max(0.0, r - l), std::max(0.0, b - t)};
    }
    /// The bounding box of the box (0, 0, w, h) mapped through m.
    static Box Bounds(const platform::Affine& m, double w, double h) {
        const Point p[4] = {apply(m, {0, 0}), apply(m, {w, 0}), apply(m, {0, h}), apply(m, {w, h})};
        double l = p[0].x, r = p[0].x, t = p[0].y, b = p[0].y;
        for (const Point& q : p) {
            l = std::min(l, q.x), r = std::max(r, q.x);
            t = std::min(t, q.y), b = std::max(b, q.y);
        }
        return {l, t, r - l, b - t};
    }
};

} // namespace ui
