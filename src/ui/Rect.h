#pragma once
// A filled rectangle over the node's box, optionally with rounded corners.
// Its colour is 0xRRGGBB ("color" as a tween property); its opacity is the
// node's alpha.
#include "ui/Node.h"

#include <cstdint>

namespace ui {

class Rect : public Node {
public:
    Rect() = default;

    NodeKind kind() const override { return NodeKind::Rect; }

    uint32_t color() const { return _color; }
    /// The fill colour 0xRRGGBB (higher bits ignored).
    void setColor(uint32_t rgb) { _color = rgb & 0xFFFFFF; }
    /// The corner radius in own pixels (0: square corners; cut to half the shorter side when drawn).
    double cornerRadius() const { return _radius; }
    void setCornerRadius(double radius) { _radius = radius; }

    std::optional<double> property(std::string_view name) const override;
    bool setProperty(std::string_view name, double value) override;

private:
    uint32_t _color = 0xFFFFFF;
    double _radius = 0;
};

} // namespace ui
