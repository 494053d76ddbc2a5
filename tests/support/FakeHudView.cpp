#include "support/FakeHudView.h"

#include "ui/Node.h"

#include <cmath>

namespace quadrel {

void FakeHudView::transformObjectPure(ui::Node& obj, double x, double y, double w, double h) {
    // The coordinate system's rule: edges rounded apart, so adjacent boxes share their pixel edges.
    const auto R = [](double v) { return std::floor(v + 0.5); };
    const double X = x * sx, Y = y * sy;
    obj.setPosition(R(X), R(Y));
    obj.setSize(R(X + w * sx) - R(X), R(Y + h * sy) - R(Y));
}

} // namespace quadrel
