/*
 * Turns the player's hand side into band geometry: an anchor found through the host, a direction
 * sign, and a clip edge projected through the camera. Nothing is stored, so a result holds only
 * for the screen, camera and hand at the time of the call.
 */
#include "stages/PipeBandLayout.h"

#include "view/IGameView.h"
#include "core/Rectangle.h"
#include "stages/ConveyorBase.h"
#include "stages/IDragHost.h"
#include "stages/IStageHost.h"
#include "gfx/View.h"

#include <glm/mat4x4.hpp>

#include <algorithm>

namespace quadrel {

glm::dvec3 PipeBandLayout::AnchorPoint(const IStageHost& host, const IDragHost& drag) {
    quadrel::Anchor a;
    a.top = true;
    (drag.leftHand() ? a.left : a.right) = true;
    return ConveyorBase::AtDepth(host.cameraPosition(), host.unproject(0, ANCHOR_TOP, a), IGameView::DIST);
}

double PipeBandLayout::Inward(const IDragHost& drag) { return drag.leftHand() ? 1.0 : -1.0; }

void PipeBandLayout::ClipAt(const IStageHost& host, const IDragHost& drag, const glm::dvec3& r, Rectangle& clip) {
    gfx::View& view = host.view();
    const glm::dmat4 camera(view.camera().sceneTransform());
    const glm::dvec3 world(camera * glm::dvec4(r, 1));
    const double x = view.project(glm::vec3(world)).x;
    if (drag.leftHand()) {
        if (clip.x < x) {
            // The old right edge is kept before x moves: from x 0 and width 800, an edge at 100
            // leaves x 100, width 700.
            const double right = clip.x + clip.width;
            clip.x = x;
            clip.width = std::max(right - x, 0.0);
        }
    } else {
        clip.width = std::max(std::min(clip.width, x - clip.x), 0.0);
    }
}

} // namespace quadrel
