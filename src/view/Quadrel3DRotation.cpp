/*
 * Turns the figure by changing its transform, either from pointer input once per frame or in timed
 * steps. Running turning sources are bits in _rotating; rotateAction turns by the pointer's travel
 * since the anchor and then moves the anchor along. A flip instead keeps a base transform and
 * rebuilds the figure's rotation from it at each step, so it overrides turns made meanwhile. The
 * presence of that base is what marks a flip as running.
 */
#include "view/Quadrel3DRotation.h"
#include "view/Quadrel3DState.h"

#include "core/PadFlags.h"
#include "hud/IViewInputHost.h"
#include "view/Quadrel3D.h"
#include "view/Quadrel3DFrameLoop.h"
#include "view/Quadrel3DSetup.h"
#include "view/Quadrel3DTouch.h"
#include "gfx/View.h"
#include "figure/PaddedObject.h"
#include "figure/Axis.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <numbers>

namespace quadrel {

namespace {

constexpr double DEGREES = 180.0 / std::numbers::pi;
const glm::vec3 WORLD_X{1, 0, 0}, WORLD_Y{0, 1, 0}, WORLD_Z{0, 0, 1};

// The transform with its translation removed.
glm::mat4 withoutTranslation(glm::mat4 m) {
    m[3] = glm::vec4(0, 0, 0, 1);
    return m;
}

// A rotation by degrees about a world axis through the origin.
glm::mat4 rotationAbout(double degrees, const glm::vec3& axis) {
    return glm::rotate(glm::mat4(1.0f), float(degrees / DEGREES), axis);
}

} // namespace

Quadrel3DRotation::Quadrel3DRotation(Quadrel3D& view, Quadrel3DState& state) : _view(view), _s(state) {}

void Quadrel3DRotation::rotateStart(double x, double y, uint32_t flag) {
    if (flag > Quadrel3D::ROTATE_SHIFT) return;
    if (_view.flatObject() && flipping()) return;
    // Only the first source sets the anchor, so adding a second one in mid-turn does not make the
    // figure jump.
    if (_rotating == 0) {
        _mouseRotateX = int32_t(x);
        _mouseRotateY = int32_t(y);
        updateAxesVisible();
    }
    _rotating |= 1u << flag;
}

void Quadrel3DRotation::rotateEnd(uint32_t flag) {
    if (flag > Quadrel3D::ROTATE_SHIFT) return;
    _rotating &= ~(1u << flag);
    if (_rotating != 0) return;
    updateAxesVisible();
    if (_view.flatObject()) _flipFixed = false;
}

void Quadrel3DRotation::updateAxesVisible() {
    for (const auto& axis : _view.setup().axes())
        if (axis) axis->updateVisible(false);
}

void Quadrel3DRotation::rotateAction(double x, double y) {
    Quadrel3DTouch& touch = _view.touch();
    if (touch.slotTaken(Quadrel3DTouch::SLIDER_FINGER))
        _view.inputHost().zoomSliderMove(touch.slotX(Quadrel3DTouch::SLIDER_FINGER),
                                         touch.slotY(Quadrel3DTouch::SLIDER_FINGER));
    // The slider and the pinch come before the early returns, so they also serve a flat figure or
    // one with rotation disabled.
    if (touch.slotTaken(Quadrel3DTouch::TURN_FINGER) && touch.slotTaken(Quadrel3DTouch::SECOND_TURN_FINGER))
        touch.updateTouchZoomRotate();
    if (_view.flatObject()) return;
    if ((_view.gameFlags() & PadFlags::FLAG_ROTATION_DISABLED) != 0) return;
    if (touch.slotTaken(Quadrel3DTouch::SECOND_TURN_FINGER) || _rotating == 0) return;

    double px = x, py = y;
    if (touch.slotTaken(Quadrel3DTouch::TURN_FINGER)) {
        px = touch.slotX(Quadrel3DTouch::TURN_FINGER);
        py = touch.slotY(Quadrel3DTouch::TURN_FINGER);
    }
    if ((_rotating & (1u << Quadrel3D::ROTATE_SHIFT)) != 0) {
        twist(px, py);
    } else {
        // A move of 10 pixels to the right gives dx = 10 and a turn of -5 degrees about the world
        // y axis.
        const int32_t dx = int32_t(px - _mouseRotateX), dy = int32_t(py - _mouseRotateY);
        turnAbout(-dx * DEGREES_PER_PIXEL, WORLD_Y);
        turnAbout(-dy * DEGREES_PER_PIXEL, WORLD_X);
    }
    // The anchor moves even when twist refuses the step, so leaving the dead zone brings no sudden
    // turn.
    _mouseRotateX = int32_t(px);
    _mouseRotateY = int32_t(py);
    for (const auto& axis : _view.setup().axes())
        if (axis) axis->updateVisibleAxis();
}

void Quadrel3DRotation::twist(double px, double py) {
    const auto& figure = _view.setup().paddedObject();
    if (!figure || !_view.view()) return;
    const glm::vec3 c = _view.view()->project(figure->position());
    const double ax = _mouseRotateX - c.x, ay = _mouseRotateY - c.y;
    const double bx = px - c.x, by = py - c.y;
    // Within 10 pixels of the projected centre a tiny move would swing the angle widely. The
    // negated comparisons also reject NaN.
    if (!(ax * ax + ay * ay > TWIST_DEAD_ZONE2) || !(bx * bx + by * by > TWIST_DEAD_ZONE2)) return;
    // The angle swept around the centre: from offset (20, 0) to (0, 20) it is 90. When atan2 jumps
    // from 179 to -179 the result is -358, which turns the figure just as 2 would.
    const double alpha = (std::atan2(by, bx) - std::atan2(ay, ax)) * DEGREES;
    turnAbout(-alpha, WORLD_Z);
}

void Quadrel3DRotation::turnAbout(double degrees, const glm::vec3& axis) {
    const auto& figure = _view.setup().paddedObject();
    // A NaN angle would spoil the transform for good, because later turns build on it.
    if (!figure || degrees == 0 || !std::isfinite(degrees)) return;
    figure->appendRotation(float(degrees), axis, figure->position());
}

void Quadrel3DRotation::resetOrientation() {
    const auto& figure = _view.setup().paddedObject();
    const double zoom = _view.zoomMin();
    if (figure) {
        const glm::dvec4 start = _view.setup().startRotation();
        const glm::vec3 axis(start.x, start.y, start.z);
        // A start rotation without an axis (or without an angle) is no rotation at all.
        const bool turns = glm::dot(axis, axis) > 0 && std::isfinite(start.w) && start.w != 0;
        // Applied to a point, the scale comes first, then the rotation, then the move. start.w is
        // taken in radians.
        glm::mat4 m = glm::translate(glm::mat4(1.0f), figure->position());
        if (turns) m = glm::rotate(m, float(start.w), glm::normalize(axis));
        m = glm::scale(m, glm::vec3(float(zoom)));
        figure->setTransform(m);
    }
    _s.zoomFactor = zoom;
    _view.inputHost().zoomSliderChanged(zoom);
}

void Quadrel3DRotation::startFlip(double maxTime, int32_t direction) {
    const auto& figure = _view.setup().paddedObject();
    if (!figure) return;
    // flipAnim puts the current position back at each step, so the base holds only rotation and
    // scale.
    _flipOriginalTransform = withoutTranslation(figure->transform());
    _flipTime = 0;
    _flipMaxTime = maxTime;
    _flipDirection = direction;
    _flipFixed = false;
}

void Quadrel3DRotation::flipOrientationHalf() {
    endAutoRotate();
    if (!flipping()) {
        startFlip(FLIP_TIME * 0.5, 1);
    } else if (_flipMaxTime == FLIP_TIME * 0.5) {
        // Reverses without a jump by making the far end the new base. At 0.2 s in direction 1 the
        // figure stands at 30 degrees; afterwards it is 90 from the new base minus 60 for 0.4 s,
        // again 30. A full flip has another _flipMaxTime and runs on.
        _flipOriginalTransform = rotationAbout(90.0 * _flipDirection, WORLD_Y) * *_flipOriginalTransform;
        _flipDirection = -_flipDirection;
        _flipTime = FLIP_TIME * 0.5 - _flipTime;
    }
}

void Quadrel3DRotation::flipOrientationHalfBack() {
    endAutoRotate();
    if (!flipping()) {
        startFlip(FLIP_TIME * 0.5, -1);
    } else if (_flipMaxTime == FLIP_TIME * 0.5) {
        // The same reversal as in flipOrientationHalf; it does not matter which of the two started
        // the flip.
        _flipOriginalTransform = rotationAbout(90.0 * _flipDirection, WORLD_Y) * *_flipOriginalTransform;
        _flipDirection = -_flipDirection;
        _flipTime = FLIP_TIME * 0.5 - _flipTime;
    }
}

void Quadrel3DRotation::flipOrientation() {
    endAutoRotate();
    if (!flipping()) startFlip(FLIP_TIME, 1);
}

void Quadrel3DRotation::flipAnim(double dt) {
    if (!flipping()) return;
    const auto& figure = _view.setup().paddedObject();
    // The end pose is set by the step that reaches _flipMaxTime; only the next call clears the
    // base, so flipping() holds until then.
    if (!figure || !(_flipTime < _flipMaxTime)) {
        _flipOriginalTransform.reset();
        _flipMaxTime = 0;
        return;
    }
    if (!_flipFixed && std::isfinite(dt)) _flipTime = std::min(_flipTime + dt, _flipMaxTime);
    const double degrees = _flipDirection * _flipTime / FLIP_TIME * 180.0;
    figure->setTransform(glm::translate(glm::mat4(1.0f), figure->position()) * rotationAbout(degrees, WORLD_Y) *
                         *_flipOriginalTransform);
}

void Quadrel3DRotation::rotateAnim(double dt, bool stop) {
    const bool flat = _view.flatObject();
    if (flat && (_view.gameFlags() & PadFlags::FLAG_FLIP_WHEN_PAUSE) != 0 && _view.frameLoop().paused()) return;
    if (!stop) {
        turnAbout(dt * _s.rotationSpeed, WORLD_Z);
        return;
    }
    const auto& figure = _view.setup().paddedObject();
    if (!flat || !figure) return;
    const glm::mat4 m = withoutTranslation(figure->transform());
    const glm::vec3 ex(m * glm::vec4(1, 0, 0, 0)), ez(m * glm::vec4(0, 0, 1, 0));
    // The angle that brings the figure's own x axis back to world x: a figure turned by 30 degrees
    // gives -30. Seen from behind, that axis points the other way when upright, hence the extra
    // half-turn. Wrapping then picks the shorter way round.
    double a = -std::atan2(double(ex.y), double(ex.x));
    if (ez.z < 0) a += std::numbers::pi;
    while (a > std::numbers::pi) a -= 2 * std::numbers::pi;
    while (a < -std::numbers::pi) a += 2 * std::numbers::pi;
    a *= DEGREES;
    const double step = UPRIGHT_SPEED * dt;
    // At 0.016 s a step is 1.2 degrees. A smaller remainder is turned exactly, so the figure does
    // not swing past upright.
    if (a > step) turnAbout(step, WORLD_Z);
    else if (-a > step) turnAbout(-step, WORLD_Z);
    else turnAbout(a, WORLD_Z);
}

void Quadrel3DRotation::reset() {
    _rotating = 0;
    _mouseRotateX = _mouseRotateY = 0;
    _flipOriginalTransform.reset();
    _flipTime = FLIP_TIME_IDLE;
    _flipMaxTime = 0;
    _flipDirection = 1;
    _flipFixed = false;
}

void Quadrel3DRotation::setRotationSpeed(double degreesPerSecond) {
    if (std::isfinite(degreesPerSecond)) _s.rotationSpeed = degreesPerSecond;
}

} // namespace quadrel
