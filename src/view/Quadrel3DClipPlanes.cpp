/*
 * Turns the screen space left by the HUD into planes in the 3D scene and keeps the figure centred
 * in it. Control starts in onNewClipPlanes: initializeClipPlanes measures two rectangles in stage
 * pixels and fills both plane lists, computeObjectPosition reads the centre list to find the
 * figure's place, and a tween moves the figure there. The order matters, because the position
 * comes from whatever centre planes were stored last.
 */
#include "view/Quadrel3DClipPlanes.h"
#include "view/Quadrel3DState.h"

#include "services/Advertising.h"
#include "hud/Background.h"
#include "view/GameScreen.h"
#include "view/IApplication.h"
#include "hud/NodeTranslation.h"
#include "view/Quadrel3D.h"
#include "view/Quadrel3DSetup.h"
#include "hud/ViewClipPlanes.h"
#include "view/Player.h"
#include "gfx/View.h"
#include "figure/PaddedObject.h"
#include "tween/Tween.h"

namespace quadrel {

void Quadrel3DClipPlanes::initializeClipPlanes(const HudFrame& hud) {
    IApplication* app = _s.gameScreen ? _s.gameScreen->quadrel() : nullptr;
    const Background* bg = app ? &app->background() : nullptr;
    // Returning here keeps the plane lists of the previous call, so a later computeObjectPosition
    // still works from those.
    if (!_s.view || !bg) return;
    const double left = bg->transformPointX(0, true), top = bg->transformPointY(0, true);
    const double right = bg->transformPointX(0, false, true), bottom = bg->transformPointY(0, false, true);
    const Rectangle clip{left, top, right - left, bottom - top};

    Rectangle center = ViewClipPlanes::CenterBounds(hud, _v.setup().leftHand());
    // The top and height from CenterBounds are replaced here and below; only its horizontal extent
    // is kept.
    center.y = hud.pauseBottom + ViewClipPlanes::HUD_GAP;
    double centerBottom = bg->transformPointY(-Quadrel3D::CENTER_BOTTOM_MARGIN, false, true);
    if (Advertising::HasBanner("53Rora"))
        centerBottom = hud.bannerTop - bg->transformHeight(Quadrel3D::CENTER_BOTTOM_MARGIN);
    center.height = centerBottom - center.y;
    // Players get their turn before the intersection, so a change they make to either rectangle
    // still counts in the cut.
    Rectangle clipArea = clip;
    for (const auto& player : _s.players)
        if (player) player->addClipPlanes(clipArea, center);
    center = ViewClipPlanes::Intersect(center, clipArea);

    const auto clipPlanes = ViewClipPlanes::FromRectangle(*_s.view, _cameraY, clipArea, Quadrel3D::DIST);
    const auto centerPlanes = ViewClipPlanes::FromRectangle(*_s.view, _cameraY, center, Quadrel3D::DIST);
    // Only this list is emptied for a flat object; the centre planes are still needed to place it.
    _clipPlanes =
        _s.flatObject ? std::vector<ClipPlane>{} : std::vector<ClipPlane>(clipPlanes.begin(), clipPlanes.end());
    _centerPlanes.assign(centerPlanes.begin(), centerPlanes.end());
}

glm::dvec3 Quadrel3DClipPlanes::computeObjectPosition() {
    const glm::dvec3 camera = _s.view ? glm::dvec3(_s.view->camera().scenePosition()) : glm::dvec3(0.0);
    const ObjectArea area = ViewClipPlanes::ObjectPosition(_centerPlanes, camera, Quadrel3D::DIST);
    _objectWidth = area.width;
    _objectHeight = area.height;
    return area.position;
}

void Quadrel3DClipPlanes::onNewClipPlanes(const HudFrame& hud) {
    initializeClipPlanes(hud);
    const glm::dvec3 position = computeObjectPosition();
    if (!_s.paddedObject) return;
    // The tween target is reused while the figure is the same node, and a new figure gets its own.
    if (!_figureMove || _figureMove->node() != _s.paddedObject)
        _figureMove = std::make_shared<NodeTranslation>(_s.paddedObject);
    Tween::to(_figureMove, Quadrel3D::NEW_POSITION_TIME,
              TweenProperties().set("x", position.x).set("y", position.y).set("z", position.z));
}

void Quadrel3DClipPlanes::getMinMaxVisible(std::array<int32_t, 3>& min, std::array<int32_t, 3>& max) const {
    if (!_s.paddedObject) return;
    const std::vector<uint32_t> counts = _s.paddedObject->getPartition();
    // With 5 cells on an axis and matching cells at 1 to 3, min goes from 5 to 1 and max from 0 to
    // 3, then to 4.
    for (size_t i = 0; i < 3; ++i) min[i] = int32_t(counts[i]), max[i] = 0;
    _s.paddedObject->getMinMaxVisible(min, max);
    for (int32_t& m : max) ++m;
}

void Quadrel3DClipPlanes::onNewClipPlanes() { onNewClipPlanes(_v.setup().hudFrame()); }

} // namespace quadrel
