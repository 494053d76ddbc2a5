#pragma once
// The figure's cell container: a scene node that the tween engine can move.
// Its "x", "y" and "z" properties are the node's translation, so the figure's
// re-centring tweens it like any other target.
#include <string_view>

#include "gfx/Node.h"
#include "tween/ITweenTarget.h"

namespace quadrel {

class CellContainer : public gfx::Node, public ITweenTarget {
public:
    /// "x", "y" or "z" of the translation; 0 for any other name.
    double getProperty(std::string_view name) const override;
    /// Writes "x", "y" or "z" of the translation; other names are ignored.
    void setProperty(std::string_view name, double value) override;
};

} // namespace quadrel
