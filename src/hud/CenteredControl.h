#pragma once
// A HUD control placed by its centre: it stores the centre point that the
// coordinate system gives it and puts its edges at R(centre - size / 2) with
// its current pixel size, so that a rescale can centre it again on the same
// point. The clock, the stars and the floor gauges are such controls.
#include "hud/IPlacedNode.h"
#include "ui/Group.h"

namespace quadrel {

class CenteredControl : public ui::Group, public IPlacedNode {
public:
    /// The control itself is the node Background moves.
    ui::Node& node() override { return *this; }
    /// Stores the centre x and puts the left edge at R(x - width / 2).
    void setCenterX(double x) override;
    /// Stores the centre y and puts the top edge at R(y - height / 2).
    void setCenterY(double y) override;
    /// The stored centre.
    double centerX() const { return _centerX; }
    double centerY() const { return _centerY; }
    /// The layout scale of the last rescale (1 until then).
    double layoutScale() const { return _scale; }

protected:
    /// Takes scale as the layout scale, sizes the control w x h pixels and centres it again on the stored centre.
    void resizeCentred(double scale, double w, double h);

private:
    double _centerX = 0, _centerY = 0;
    double _scale = 1;
};

} // namespace quadrel
