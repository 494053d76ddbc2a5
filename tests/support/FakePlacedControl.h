#pragma once
// A control that Background places, for tests: it records every call in
// order and behaves like the game's controls: centring moves its box so that
// the box is centred on the point (x = R(centre - width / 2)), rescaling sizes
// the box from its design size times the factor and centres it again.
#include "hud/IPlacedNode.h"
#include "ui/Rect.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quadrel {

class FakePlacedControl : public IPlacedNode {
public:
    /// One call: "centerX", "centerY" or "rescale", with its argument.
    struct Call {
        std::string what;
        double value;
        bool operator==(const Call&) const = default;
    };

    /// A control of designWidth x designHeight, that size until the first rescale.
    FakePlacedControl(double designWidth, double designHeight);

    void setCenterX(double x) override;
    void setCenterY(double y) override;
    void rescale(double scale) override;
    ui::Node& node() override { return *_box; }

    /// The calls so far, oldest first.
    const std::vector<Call>& calls() const { return _calls; }

private:
    double _designWidth, _designHeight;
    std::optional<double> _centerX, _centerY;
    std::shared_ptr<ui::Rect> _box = std::make_shared<ui::Rect>();
    std::vector<Call> _calls;
};

} // namespace quadrel
