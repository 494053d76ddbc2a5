#pragma once
// The game view's clip planes and object position: the usable area and the
// centre area between the HUD boxes, measured in stage pixels and turned into
// planes at the camera; the point at the figure's depth in the middle of the
// centre area, where the figure stands and to which it glides when the areas
// change; and the index ranges of the figure's placed and open cells.
#include <array>
#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

namespace quadrel {

class NodeTranslation;
class Quadrel3D;
struct HudFrame;

class Quadrel3DClipPlanes {
public:
    /// The clip-plane area of view (which owns it).
    explicit Quadrel3DClipPlanes(Quadrel3D& view) : _v(view) {}

    /// Measures the clip rectangle (the usable area) and the centre rectangle (between the HUD boxes of hud,
    /// below the pause button, 70 design units above the usable area's bottom or the banner's top), cuts the
    /// centre to the clip rectangle and builds both plane lists; a flat object gets no clip planes. Nothing
    /// changes while the view, the game screen or the background is missing.
    void initializeClipPlanes(const HudFrame& hud);
    /// The point at the figure's depth in the middle of the centre area; sets objectWidth and objectHeight.
    glm::dvec3 computeObjectPosition();
    /// Recomputes both plane lists and the object position, then glides the figure there over
    /// NEW_POSITION_TIME seconds with the default easing; its scale stays.
    void onNewClipPlanes(const HudFrame& hud);
    /// Per axis the index range, upper bound exclusive, of the figure's placed and open cells: min starts at
    /// the cell count and max at 0 and the cells widen them; max then grows by 1. Untouched without a figure.
    void getMinMaxVisible(std::array<int32_t, 3>& min, std::array<int32_t, 3>& max) const;

private:
    Quadrel3D& _v;
    std::shared_ptr<NodeTranslation> _figureMove;  // the tween target of the figure's glide
};

} // namespace quadrel
