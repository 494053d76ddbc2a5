#pragma once
// A straight line between two points of the node's own coordinates, drawn as
// a band of the given thickness centred on it, square ends. Its colour is
// 0xRRGGBB ("color" as a tween property). A line is never the pointer's target.
#include "ui/Node.h"

#include <cstdint>

namespace ui {

class Line : public Node {
public:
    Line() = default;

    NodeKind kind() const override { return NodeKind::Line; }

    Point from() const { return _from; }
    Point to() const { return _to; }
    /// Sets both end points.
    void setPoints(Point from, Point to) { _from = from, _to = to; }
    double thickness() const { return _thickness; }
    /// The stroke width in own pixels.
    void setThickness(double t) { _thickness = t; }
    uint32_t color() const { return _color; }
    /// The stroke colour 0xRRGGBB (higher bits ignored).
    void setColor(uint32_t rgb) { _color = rgb & 0xFFFFFF; }

    std::optional<double> property(std::string_view name) const override;
    bool setProperty(std::string_view name, double value) override;

private:
    Point _from, _to;
    double _thickness = 1;
    uint32_t _color = 0;
};

} // namespace ui
