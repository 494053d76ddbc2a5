#pragma once
// The cut figure's scale and the game view's zoom limits: the scale that a
// newly built figure takes (flat, box and other figures each by their own
// rule), the flat figure's new fit after the object area changes, and the
// end-of-game zoom of an auto-rotating box figure. Sizes are those of the
// figure's bounding box and the largest extents of its cells. The figure
// (PaddedObject) owns one and hands it the boxes.
#include <array>
#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

#include "tween/ITweenTarget.h"

namespace quadrel {

class IFigureView;
class IRunningGame;

class FigureZoom {
public:
    /// A scale for the figure's vertices and the zoom limits that go with it.
    struct Fit {
        double scale;
        double zoomMin;
        double zoomMax;
    };

    /// The fit of a newly built figure of box size, largest cell extents, cell counts and the descriptor's
    /// scale; the scale is not finite or not positive when the figure has no extent. Writes nothing.
    static Fit atLoad(const IRunningGame& game, const IFigureView& view, const glm::dvec3& size,
                      const glm::dvec3& cellExtents, const std::array<uint32_t, 3>& counts, double scale);
    /// Fits a flat figure of the present (scaled) sizes to the object area again: both zoom limits and the
    /// zoom factor become the fit; a fit that is no positive number is logged and changes nothing.
    static void refitFlat(const IRunningGame& game, IFigureView& view, const glm::dvec3& size,
                          const glm::dvec3& cellExtents);
    /// Tweens the game view's zoom over 0.7 seconds to 0.98 of the fit of a box of size; both limits
    /// become that zoom at the end.
    void zoomBoxToMax(IFigureView& view, const glm::dvec3& size);

private:
    std::shared_ptr<ITweenTarget> _zoomTarget; // the game view's zoom, for the end-of-game tween (made once)
};

} // namespace quadrel
