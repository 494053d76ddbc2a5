#pragma once
// Where the drag pipe bands stand: at the usable area's edge on the player's
// hand side, 100 design units below its top, at the figure's depth, the
// pipes standing inward from there; and the clip edge they move off the
// pipes. Shared by the multi-pipe and the single-pipe band.
#include <glm/vec3.hpp>

namespace quadrel {

class IDragHost;
class IStageHost;
struct Rectangle;

class PipeBandLayout {
public:
    /// Design units from the usable area's top to the anchor.
    static constexpr double ANCHOR_TOP = 100;

    /// The anchor point: the right edge (the left one for left-handed play), ANCHOR_TOP below the top, moved
    /// along the camera ray to the figure's depth.
    static glm::dvec3 AnchorPoint(const IStageHost& host, const IDragHost& drag);
    /// +1 (towards higher x) for left-handed play, -1 otherwise: the way from the edge into the screen.
    static double Inward(const IDragHost& drag);
    /// Narrows clip so that it ends before r: r is carried through the camera's transform (as a point given
    /// relative to the camera) and projected; for the right hand the right edge moves left to it, for the left
    /// hand the left edge moves right to it, each only when it lies beyond.
    static void ClipAt(const IStageHost& host, const IDragHost& drag, const glm::dvec3& r, Rectangle& clip);
};

} // namespace quadrel
