#pragma once
// The game view's clip planes and object position: the usable area and the
// centre area between the HUD boxes, measured in stage pixels and turned into
// planes at the camera; the point at the figure's depth in the middle of the
// centre area, where the figure stands and to which it glides when the areas
// change; and the index ranges of the figure's placed and open cells.
#include "view/Quadrel3DState.h"
#include <array>
#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

namespace quadrel {

class NodeTranslation;
class Quadrel3D;
struct Quadrel3DState;
struct HudFrame;

class Quadrel3DClipPlanes {
public:
    /// The clip-plane area of view (which owns it).
    Quadrel3DClipPlanes(Quadrel3D& view, Quadrel3DState& state) : _v(view), _s(state) {}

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

    /// The camera's up direction in world space (only its direction matters), set when the scene is made.
    const glm::dvec3& cameraY() const { return _cameraY; }
    void setCameraY(const glm::dvec3& up) { _cameraY = up; }
    /// The planes along the centre rectangle's edges (left, right, top, bottom).
    const std::vector<ClipPlane>& centerPlanes() const { return _centerPlanes; }
    /// World width and height of the centre area at the figure's depth.
    void setObjectSize(double width, double height) { _objectWidth = width, _objectHeight = height; }
    /// The clip planes along the edges of the usable area (none for a flat object).
    void setClipPlanes(std::vector<ClipPlane> planes) { _clipPlanes = std::move(planes); }
    /// The clip planes along the edges of the usable area, and the centre area's world size at the figure's depth.
    const std::vector<ClipPlane>& clipPlanes() const { return _clipPlanes; }
    double objectWidth() const { return _objectWidth; }
    double objectHeight() const { return _objectHeight; }
    /// onNewClipPlanes between the game screen's own HUD boxes (the belt asks for it when its first pads come).
    void onNewClipPlanes();

private:
    Quadrel3D& _v;
    Quadrel3DState& _s;  // the running game's record (the view owns it)
    std::shared_ptr<NodeTranslation> _figureMove;  // the tween target of the figure's glide
    std::vector<ClipPlane> _clipPlanes;    // along the edges of the usable area (none for a flat object)
    std::vector<ClipPlane> _centerPlanes;  // along the centre rectangle's edges
    double _objectWidth = 0, _objectHeight = 0;
    glm::dvec3 _cameraY{0, 1, 0};
};

} // namespace quadrel
