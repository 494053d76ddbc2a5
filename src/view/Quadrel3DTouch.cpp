/*
 * Turns touches into pad drags, taps, slider moves, figure rotation and two-finger zoom. Each
 * accepted finger takes one of four slots and keeps it until it lifts: a begin picks the slot,
 * moves refresh its stored point, and an end frees it. The pad finger works through the pointer's
 * press state, and a lone turn finger drives the rotation. When both turn slots are taken,
 * startTouchZoomRotate records a starting state that updateTouchZoomRotate measures the stored
 * points against.
 */
#include "view/Quadrel3DTouch.h"

#include "view/IConveyor.h"
#include "view/IFlyToCenterBand.h"
#include "figure/IPlayer.h"
#include "core/PadFlags.h"
#include "hud/IViewInputHost.h"
#include "view/Quadrel3D.h"
#include "view/Quadrel3DFrameLoop.h"
#include "view/Quadrel3DSetup.h"
#include "view/Quadrel3DPointer.h"
#include "view/Quadrel3DRotation.h"
#include "gfx/View.h"
#include "figure/PadObj.h"
#include "figure/PadObject.h"
#include "figure/PaddedObject.h"
#include "platform/Clock.h"
#include "figure/Axis.h"
#include "scene3d/ClipPlane.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace quadrel {

namespace {

// Two turn fingers closer than this many pixels give no distance to zoom by.
constexpr double MIN_PINCH_LENGTH = 1;

} // namespace

Quadrel3DTouch::Quadrel3DTouch(Quadrel3D& view) : _view(view) {}

IViewInputHost& Quadrel3DTouch::host() const { return _view.inputHost(); }

bool Quadrel3DTouch::allSlotsFree() const {
    return std::all_of(_touchEvents.begin(), _touchEvents.end(), [](int32_t id) { return id == TOUCH_STATE_NONE; });
}

// A free slot holds TOUCH_STATE_NONE, so no real finger id may equal it. A result of -1 means the
// finger was never given a slot or has already lost it.
int Quadrel3DTouch::slotOf(int id) const {
    for (int i = 0; i < 4; ++i)
        if (_touchEvents[size_t(i)] == id) return i;
    return -1;
}

void Quadrel3DTouch::take(int slot, const platform::TouchEvent& e) {
    _touchEvents[size_t(slot)] = e.id;
    _touchPointX[size_t(slot)] = e.x;
    _touchPointY[size_t(slot)] = e.y;
}

void Quadrel3DTouch::free(int slot) { _touchEvents[size_t(slot)] = TOUCH_STATE_NONE; }

double Quadrel3DTouch::now() const { return _view.clock() ? _view.clock()->nowMs() : 0.0; }

// Scales with the view: 800 by 600 gives 1400 / TAP_TOLERANCE_DIVISOR pixels. Without a view it is
// 0, and the strict comparison in onTouchMove then ends the tap on any move.
double Quadrel3DTouch::tapTolerance() const {
    const gfx::View* v = _view.view();
    return v ? (v->width() + v->height()) / TAP_TOLERANCE_DIVISOR : 0.0;
}

// The shift applies only while a pad is dragged, so callers must ask before the drag is cleared.
double Quadrel3DTouch::liftedY(double y) const {
    const gfx::View* v = _view.view();
    if (!_view.pointer().isPadDragged() || !v) return y;
    return y - (v->width() + v->height()) * Quadrel3D::FINGER_OFFSET;
}

// Pause is not tested here, so touches can begin and end in a paused game, while onTouchMove
// refuses them.
bool Quadrel3DTouch::gatePassed(bool onView) const {
    return _view.pointer().touchActive() && host().viewOnStage() && _view.frameLoop().active() && _view.playerCount() > 0 &&
           host().screenVisible() && onView;
}

// The order sets the priority: the zoom slider, then a pad, then turning. A touch that the slider
// consumes never reaches the pads behind it.
void Quadrel3DTouch::onTouchBegin(const platform::TouchEvent& e, bool onView) {
    if (!gatePassed(onView)) return;
    if (host().zoomSliderVisible() && host().zoomSliderConsumes(e.x, e.y)) {
        take(SLIDER_FINGER, e);
        host().zoomSliderMove(e.x, e.y);
        return;
    }
    if (!slotTaken(PAD_FINGER)) {
        if (beginPadFinger(e)) return;
        // Only the first turn finger must land in the usable area. Once one turn finger is down,
        // or the pad finger is held, a further finger may start anywhere on the view.
        if (!slotTaken(TURN_FINGER) && !slotTaken(SECOND_TURN_FINGER) && !beginInUsableArea(e.x, e.y)) return;
    }
    beginTurnFinger(e);
}

// Returns true when the touch is used up, whether or not it took the pad slot, and false when
// onTouchBegin may try it as a turn finger.
bool Quadrel3DTouch::beginPadFinger(const platform::TouchEvent& e) {
    Quadrel3DPointer& pointer = _view.pointer();
    pointer.setLastMouseMoved((_view.gameFlags() & PadFlags::FLAG_CLICK_PADS) == 0);
    pointer.setPressPoint(e.x, e.y);
    pointer.onMouseOver(host().computeMouseOver(e.x, e.y));
    pointer.setLastMousePoint(e.x, e.y);
    _touchClick = true;
    pointer.offerPress(e.x, e.y);

    const std::shared_ptr<gfx::Node> target = pointer.mouseActiveTarget();
    if (!target) {
        pointer.clearPress();
        // Right after the pad finger was lifted a touch on empty space is a slip, not a turn.
        return now() - _touchLastRelease < RELEASE_GUARD_MS;
    }
    if ((_view.gameFlags() & PadFlags::FLAG_TUTORIAL_ACTIVE) != 0) {
        pointer.onTutorialEnd();
        // The flag is read again because onTutorialEnd may have cleared it. If it has, this same
        // touch goes on as a normal press; if not, the touch is swallowed.
        if ((_view.gameFlags() & PadFlags::FLAG_TUTORIAL_ACTIVE) != 0) {
            pointer.clearPress();
            pointer.onMouseOver(nullptr);
            return true;
        }
    }
    const auto pad = std::dynamic_pointer_cast<PadObject>(target);
    // After the game has finished a pad can no longer be picked up, but other targets still take
    // the press.
    if (pad && _view.frameLoop().finished()) {
        pointer.clearPress();
        return true;
    }
    // In this mode the pad is handled on touch down, and the band and floor of every unfinished
    // player are offered it. The finger takes no slot, so its later moves drag nothing.
    if (pad && (_view.gameFlags() & PadFlags::FLAG_CLICK_PADS_ONLY) != 0) {
        for (uint32_t p = 0; p < _view.playerCount(); ++p) {
            if (host().playerFinished(p)) continue;
            if (IConveyor* band = host().band(p)) band->onPadClicked(pad);
            if (IConveyor* floor = host().floor(p)) floor->onPadClicked(pad);
        }
        pointer.clearPress();
        pointer.onMouseOver(nullptr);
        return true;
    }
    take(PAD_FINGER, e);
    if (IMouseControl* owner = pointer.mouse())
        owner->onStartMovePressed(target.get(), Quadrel3DPointer::MASK_PAD, e.x, e.y, e.altKey, e.ctrlKey,
                                  e.shiftKey);
    return true;
}

// Casts a ray from the camera through the touched point to the plane z = DIST and requires the hit
// to lie on the inner side of every clip plane; a point exactly on a plane counts as inside. If
// DIST lies 20 beyond camera.z and ray.z is 4, the ray is stretched by 5.
bool Quadrel3DTouch::beginInUsableArea(double x, double y) const {
    const gfx::View* v = _view.view();
    if (!v) return false;
    const glm::dvec3 camera(v->camera().scenePosition());
    const glm::dvec3 through(v->unproject(float(x), float(y)));
    const glm::dvec3 ray = through - camera;
    // A ray parallel to the plane never meets it, and the division below would be by zero. The
    // negated test also rejects NaN.
    if (!(std::abs(ray.z) > 0)) return false;
    const glm::dvec3 point = camera + ray * ((Quadrel3D::DIST - camera.z) / ray.z);
    for (const ClipPlane& plane : _view.clipPlanes())
        if (glm::dot(point - plane.pos, plane.normal) < 0) return false;
    return true;
}

// One finger rotates and two pinch; with both slots taken a further finger is ignored. The first
// slot can be free while the second is taken, after the first finger of a pair has lifted, and the
// new finger then completes the pair again.
void Quadrel3DTouch::beginTurnFinger(const platform::TouchEvent& e) {
    if (!slotTaken(TURN_FINGER)) {
        take(TURN_FINGER, e);
        if (slotTaken(SECOND_TURN_FINGER)) startTouchZoomRotate();
        else _view.rotation().rotateStart(e.x, e.y, Quadrel3D::ROTATE_TOUCH);
    } else if (!slotTaken(SECOND_TURN_FINGER)) {
        take(SECOND_TURN_FINGER, e);
        _view.rotation().rotateEnd(Quadrel3D::ROTATE_TOUCH);
        startTouchZoomRotate();
    }
}

// Whether the point is over the view is not asked, so a drag goes on when the finger slides off
// it.
bool Quadrel3DTouch::onTouchMove(const platform::TouchEvent& e) {
    if (!(_view.pointer().touchActive() && host().viewOnStage() && _view.frameLoop().active() && _view.playerCount() > 0 &&
          host().screenVisible() && !_view.frameLoop().paused()))
        return false;
    Quadrel3DPointer& pointer = _view.pointer();
    const double tolerance = tapTolerance();
    // This runs before the slot lookup, so a far enough move of any finger, even one without a
    // slot, ends the tap.
    if (!(std::abs(e.x - pointer.mouseLastX()) < tolerance && std::abs(e.y - pointer.mouseLastY()) < tolerance))
        _touchClick = false;
    const int slot = slotOf(e.id);
    if (slot < 0) return false;
    take(slot, e);
    // Turn fingers need nothing beyond the stored point, which the two-finger zoom reads later.
    // Only the pad finger passes its move on to the press's owner.
    if (slot == PAD_FINGER) {
        pointer.setLastMousePoint(e.x, liftedY(e.y));
        if (IMouseControl* owner = pointer.mouse()) {
            const glm::dvec2 p = pointer.lastMouse();
            owner->onMovePressed(pointer.mouseActiveTarget().get(), Quadrel3DPointer::MASK_PAD, p.x, p.y, e.altKey,
                                 e.ctrlKey, e.shiftKey);
        }
    }
    return true;
}

void Quadrel3DTouch::onTouchEnd(const platform::TouchEvent& e, bool onView) {
    const int slot = slotOf(e.id);
    // A finger lifted off the view, or after play has stopped, must still give up its slot, or
    // that slot would stay taken and block later touches.
    if (!gatePassed(onView)) {
        releasePath(slot, e);
        return;
    }
    Quadrel3DPointer& pointer = _view.pointer();
    const glm::dvec2 last = pointer.lastMouse();
    // A tap on the completed figure, with the game finished and no pads remaining, means continue.
    if (_touchClick && _view.frameLoop().finished() && host().figureUnder(last.x, last.y) && host().remainingPads() == 0) {
        // The lifted finger leaves its slot, so nothing of it stays behind the continue.
        releasePath(slot, e);
        host().clickContinue();
        return;
    }
    switch (slot) {
    case PAD_FINGER:
        endPadFinger(e);
        break;
    case TURN_FINGER:
        free(TURN_FINGER);
        // When one finger of a pair lifts, rotation starts afresh from the remaining finger's
        // stored point, so the figure does not jump by the distance between the two.
        if (slotTaken(SECOND_TURN_FINGER))
            _view.rotation().rotateStart(slotX(SECOND_TURN_FINGER), slotY(SECOND_TURN_FINGER), Quadrel3D::ROTATE_TOUCH);
        else _view.rotation().rotateEnd(Quadrel3D::ROTATE_TOUCH);
        break;
    case SLIDER_FINGER:
        free(SLIDER_FINGER);
        break;
    case SECOND_TURN_FINGER:
        free(SECOND_TURN_FINGER);
        if (slotTaken(TURN_FINGER))
            _view.rotation().rotateStart(slotX(TURN_FINGER), slotY(TURN_FINGER), Quadrel3D::ROTATE_TOUCH);
        else _view.rotation().rotateEnd(Quadrel3D::ROTATE_TOUCH);
        break;
    default:
        break;
    }
}

// Frees the finger's slot without judging a tap or sending onEndMovePressed. Rotation ends only
// when the other turn finger is up too.
void Quadrel3DTouch::releasePath(int slot, const platform::TouchEvent& e) {
    Quadrel3DPointer& pointer = _view.pointer();
    if (slot == PAD_FINGER) {
        free(PAD_FINGER);
        _touchLastRelease = now();
        pointer.setLastMousePoint(e.x, liftedY(e.y));
        pointer.setLastMouseMoved(false);
        pointer.clearPress();
    } else if (slot == TURN_FINGER || slot == SECOND_TURN_FINGER) {
        free(slot);
        const int other = slot == TURN_FINGER ? SECOND_TURN_FINGER : TURN_FINGER;
        if (!slotTaken(other)) _view.rotation().rotateEnd(Quadrel3D::ROTATE_TOUCH);
    } else if (slot == SLIDER_FINGER) {
        free(SLIDER_FINGER);
    }
}

void Quadrel3DTouch::endPadFinger(const platform::TouchEvent& e) {
    Quadrel3DPointer& pointer = _view.pointer();
    free(PAD_FINGER);
    // Starts the guard time in which beginPadFinger swallows a touch on empty space.
    _touchLastRelease = now();
    pointer.setLastMousePoint(e.x, liftedY(e.y));
    pointer.setLastMouseMoved(false);
    // Owner and target are copied before clearPress, so the release below still works with the
    // press as it was; the shared pointer keeps the target alive.
    IMouseControl* owner = pointer.mouse();
    const std::shared_ptr<gfx::Node> target = pointer.mouseActiveTarget();
    pointer.clearPress();

    const uint32_t flags = _view.gameFlags();
    // A tap in the tap-and-drag mode places the first player's active pad. Any other release,
    // including the end of a real drag, goes to the press's owner.
    if (_touchClick && host().activePad(0) && (flags & PadFlags::FLAG_CLICK_PADS) != 0 &&
        (flags & PadFlags::FLAG_CLICK_PADS_ONLY) == 0) {
        tapInTapAndDragMode();
    } else if (owner) {
        const glm::dvec2 p = pointer.lastMouse();
        owner->onEndMovePressed(target.get(), Quadrel3DPointer::MASK_PAD, p.x, p.y, e.altKey, e.ctrlKey, e.shiftKey);
    }
    pointer.deliverPendingHover();
    pointer.onMouseOver(nullptr);
}

// Takes the active pad out of player 0's hand, then solves it if its cell is open and it is no
// dummy. Otherwise, also for a pad without a cell, it is hidden and reported as wrong.
void Quadrel3DTouch::tapInTapAndDragMode() {
    Quadrel3DPointer& pointer = _view.pointer();
    const glm::dvec2 p = pointer.lastMouse();
    const std::shared_ptr<PadObject> pad = host().deactivatePad(0, p.x, p.y, true);
    pointer.clearPadDragged();
    host().hideDragHints();
    auto* band = dynamic_cast<IFlyToCenterBand*>(host().band(0));
    // With no such band or no active pad, ending the drag and hiding the hints is all that
    // happens.
    if (!band || !pad) return;
    const glm::dvec3 position(pad->position());
    const std::shared_ptr<PadObj> cell = pad->padObj();
    if (cell && cell->isOpen() && !host().isDummy(0, pad)) {
        // The score and the position above are read before solvePad, so the band is told the
        // values from before the solving.
        const int32_t scores = cell->scores;
        host().solvePad(0, pad);
        band->onCorrectPad(position, scores);
    } else {
        pad->setVisible(false);
        band->onWrongPadClicked(position);
    }
}

// Records the angle, distance, figure transform and zoom that later moves are compared with.
// Without a figure an identity matrix stands in, so zooming alone still works.
void Quadrel3DTouch::startTouchZoomRotate() {
    if (_view.rotation().flipping()) return;
    const double dx = slotX(SECOND_TURN_FINGER) - slotX(TURN_FINGER);
    const double dy = slotY(SECOND_TURN_FINGER) - slotY(TURN_FINGER);
    _touchStartAlpha = std::atan2(dy, dx);
    _touchStartLen = std::sqrt(dx * dx + dy * dy);
    const auto& figure = _view.setup().paddedObject();
    _touchStartRotation = figure ? figure->transform() : glm::mat4(1.0f);
    _touchStartZoom = _view.zoomFactor();
}

// Works from the recorded start each time rather than from the last move, so rounding errors and
// scales do not pile up.
void Quadrel3DTouch::updateTouchZoomRotate() {
    if (_view.rotation().flipping() || !_touchStartRotation) return;
    const double dx = slotX(SECOND_TURN_FINGER) - slotX(TURN_FINGER);
    const double dy = slotY(SECOND_TURN_FINGER) - slotY(TURN_FINGER);
    const double length = std::sqrt(dx * dx + dy * dy);
    if (!(_touchStartLen >= MIN_PINCH_LENGTH)) {
        // Fingers that began at one point have no distance to measure the zoom by: the pinch starts
        // once they have parted.
        if (length >= MIN_PINCH_LENGTH) startTouchZoomRotate();
        return;
    }
    // atan2 wraps at half a turn, but the difference is only used as a rotation: going from 170 to
    // -170 degrees gives -340, the same turn as 20.
    const double angle =
        (_view.gameFlags() & PadFlags::FLAG_ROTATION_DISABLED) != 0 ? 0.0 : std::atan2(dy, dx) - _touchStartAlpha;
    // Fingers parting from 100 to 150 pixels at a starting zoom of 2 ask for 150 * 2 / 100 = 3.
    // The division relies on the length check above.
    _view.setZoomFactor(length * _touchStartZoom / _touchStartLen);
    const auto& figure = _view.setup().paddedObject();
    if (!figure) return;
    glm::mat4 start = *_touchStartRotation;
    // Dropping the translation makes the figure turn about its own origin instead of swinging
    // around the scene's; its current position is put back afterwards.
    start[3] = glm::vec4(0, 0, 0, 1);
    const glm::mat4 placed = glm::translate(glm::mat4(1.0f), figure->position()) *
                             glm::rotate(glm::mat4(1.0f), float(-angle), glm::vec3(0, 0, 1)) * start;
    figure->setTransform(placed);
    // The factor is read back from the view, so the figure follows the zoom actually in effect: 3
    // against a start of 2 scales by 1.5.
    if (_touchStartZoom > 0) figure->prependScale(glm::vec3(float(_view.zoomFactor() / _touchStartZoom)));
    for (const auto& axis : _view.setup().axes())
        if (axis) axis->updateVisibleAxis();
}

// Emptying _touchStartRotation stops updateTouchZoomRotate until a new pair is measured.
// _touchLastRelease is kept, so the guard time after a lifted pad finger runs on across a reset.
void Quadrel3DTouch::reset() {
    _touchEvents.fill(TOUCH_STATE_NONE);
    _touchClick = false;
    _touchStartRotation.reset();
    _touchStartAlpha = _touchStartLen = 0;
    _touchStartZoom = 1;
}

} // namespace quadrel
