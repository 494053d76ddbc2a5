#pragma once
// The geometry of the game view's clip and centre planes: four planes through
// the camera along the edges of a screen rectangle, the centre area that the
// HUD leaves free, and the point at the figure's depth in the middle of that
// area together with the area's world size.
#include <array>
#include <vector>

#include <glm/vec3.hpp>

#include "core/Rectangle.h"
#include "scene3d/ClipPlane.h"

namespace gfx {
class View;
}

namespace quadrel {

/// Where the HUD controls that frame the centre area stand, in stage pixels.
struct HudFrame {
    Rectangle zoomSlider;  ///< the zoom slider's box
    Rectangle starScale;   ///< the first star scale's box
    double pauseBottom = 0; ///< the pause button's bottom edge (y + height)
    double bannerTop = 0;   ///< the banner's top edge (read only while a banner shows)
};

/// The middle of the centre area at the figure's depth and the area's world size there.
struct ObjectArea {
    glm::dvec3 position{0.0};
    double width = 0;
    double height = 0;
};

class ViewClipPlanes {
public:
    /// The gap in pixels between the centre area and the HUD controls beside and above it.
    static constexpr double HUD_GAP = 5.0;

    /// The horizontal bounds of the centre area between the zoom slider and the star scale (x = left,
    /// width = right - left); left-handed play mirrors the HUD, so the star scale stands on the left.
    static Rectangle CenterBounds(const HudFrame& hud, bool leftHand);
    /// The overlap of a and b; an empty overlap has width or height 0 at the nearer edge.
    static Rectangle Intersect(const Rectangle& a, const Rectangle& b);
    /// Four planes through the camera, in the order left, right, top, bottom, along the edges of rect
    /// (stage pixels), each normal of length 1 pointing into the rectangle; cameraY is the camera's
    /// up direction in world space and depth the figure's depth.
    static std::array<ClipPlane, 4> FromRectangle(const gfx::View& view, const glm::dvec3& cameraY,
                                                  const Rectangle& rect, double depth);
    /// The middle of the area between the four centre planes at depth, and its width and height there.
    /// The planes are sorted by their normals (side planes by x, horizontal planes by y); a missing side
    /// or horizontal plane gives an empty area at the camera's x and y.
    static ObjectArea ObjectPosition(const std::vector<ClipPlane>& centerPlanes, const glm::dvec3& camera,
                                     double depth);
};

} // namespace quadrel
