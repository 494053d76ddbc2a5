/*
 * Converts between screen rectangles and planes through the camera, without keeping any state.
 * CenterBounds and Intersect work out a rectangle in stage pixels, FromRectangle turns one into
 * four planes, and ObjectPosition goes from such planes back to a middle point and a size at a
 * given depth.
 */
#include "hud/ViewClipPlanes.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <glm/geometric.hpp>

#include "gfx/View.h"

namespace quadrel {

namespace {

// The direction from the camera to the point at depth on the ray through the stage point (x, y).
glm::dvec3 RayToDepth(const gfx::View& view, const glm::dvec3& camera, double x, double y, double depth) {
    const glm::dvec3 onRay(view.unproject(float(x), float(y)));
    const glm::dvec3 dir = onRay - camera;
    // A ray running parallel to the depth plane never meets it, so the direction is returned
    // unscaled instead of being divided by nearly 0.
    if (std::abs(dir.z) < 1e-12) return dir;
    return dir * ((depth - camera.z) / dir.z);
}

glm::dvec3 Unit(const glm::dvec3& v) {
    const double len = glm::length(v);
    return len > 0 ? v / len : glm::dvec3(0.0);
}

// Keeps plane in slot unless slot already holds one with a smaller normal z.
void Keep(std::optional<glm::dvec3>& slot, const glm::dvec3& normal) {
    if (!slot || normal.z < slot->z) slot = normal;
}

} // namespace

Rectangle ViewClipPlanes::CenterBounds(const HudFrame& hud, bool leftHand) {
    double left = hud.zoomSlider.x + hud.zoomSlider.width + HUD_GAP;
    double right = hud.starScale.x - HUD_GAP;
    if (leftHand) {
        right = hud.zoomSlider.x - HUD_GAP;
        left = hud.starScale.x + hud.starScale.width + HUD_GAP;
    }
    // Only x and width carry a result. With height 0, this rectangle would make Intersect return
    // height 0 too, so the vertical bounds must be filled in first.
    return Rectangle{left, 0, right - left, 0};
}

Rectangle ViewClipPlanes::Intersect(const Rectangle& a, const Rectangle& b) {
    const double left = std::max(a.x, b.x);
    const double top = std::max(a.y, b.y);
    // Never lets right fall below left: spans 0 to 10 and 20 to 25 give left = right = 20, so
    // width 0.
    const double right = std::max(left, std::min(a.x + a.width, b.x + b.width));
    const double bottom = std::max(top, std::min(a.y + a.height, b.y + b.height));
    return Rectangle{left, top, right - left, bottom - top};
}

std::array<ClipPlane, 4> ViewClipPlanes::FromRectangle(const gfx::View& view, const glm::dvec3& cameraY,
                                                       const Rectangle& rect, double depth) {
    const glm::dvec3 camera(view.camera().scenePosition());
    const glm::dvec3 lt = RayToDepth(view, camera, rect.x, rect.y, depth);
    const glm::dvec3 rb = RayToDepth(view, camera, rect.x + rect.width, rect.y + rect.height, depth);
    const glm::dvec3 xAxis(1, 0, 0);
    // Two opposite corners are enough, as each plane is spanned by one corner ray and one axis.
    // The swapped operands for right and bottom turn those normals inward.
    return {ClipPlane{camera, Unit(glm::cross(cameraY, lt))}, ClipPlane{camera, Unit(glm::cross(rb, cameraY))},
            ClipPlane{camera, Unit(glm::cross(xAxis, lt))}, ClipPlane{camera, Unit(glm::cross(rb, xAxis))}};
}

ObjectArea ViewClipPlanes::ObjectPosition(const std::vector<ClipPlane>& centerPlanes, const glm::dvec3& camera,
                                          double depth) {
    std::optional<glm::dvec3> left, right, top, bottom;
    for (const ClipPlane& plane : centerPlanes) {
        const glm::dvec3 n = Unit(plane.normal);
        const glm::dvec3 a = glm::abs(n);
        // A plane whose normal fits neither test is ignored.
        if (a.x > a.y && a.x > a.z)
            Keep(n.x < 0 ? right : left, n);
        else if (a.y > a.x && a.y > a.z * 0.5)
            Keep(n.y < 0 ? top : bottom, n);
    }
    ObjectArea area;
    area.position = glm::dvec3(camera.x, camera.y, depth);
    if (!left || !right || !top || !bottom) return area;
    const double reach = depth - camera.z;
    const auto scaledToDepth = [reach](const glm::dvec3& v) {
        return std::abs(v.z) < 1e-12 ? glm::dvec3(0.0) : v * (reach / v.z);
    };
    // The sum of two inward unit normals runs along the middle between their planes. Normals (0.8,
    // 0, 0.6) and (-0.8, 0, 0.6) with reach 10 give h = (0, 0, 10), which lies 6 from the right
    // plane, so width = 12.
    const glm::dvec3 h = scaledToDepth(*left + *right);
    const glm::dvec3 v = scaledToDepth(*top + *bottom);
    area.width = 2 * std::abs(glm::dot(h, *right));
    area.height = 2 * std::abs(glm::dot(v, *top));
    area.position = glm::dvec3(camera.x + h.x, camera.y + v.y, depth);
    return area;
}

} // namespace quadrel
