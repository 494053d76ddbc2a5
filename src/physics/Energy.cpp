#include "physics/Energy.h"

#include "physics/OBB.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>

namespace quadrel {

namespace {

glm::dmat4 translated(glm::dmat4 transform, const glm::dvec3& offset) {
    transform[3] += glm::dvec4(offset, 0.0);
    return transform;
}

/// The longest way any corner went from before to after.
double largestShift(const OBB::Corners& before, const OBB::Corners& after) {
    double longest2 = 0.0;
    for (size_t i = 0; i < before.size(); ++i) {
        const glm::dvec3 d = after[i] - before[i];
        longest2 = std::max(longest2, glm::dot(d, d));
    }
    return std::sqrt(longest2);
}

} // namespace

Energy::Energy(OBB& box) : _box(&box), _collision(box) {}

void Energy::clear() {
    _velocity = glm::dvec3(0.0);
    _angularVelocity = glm::dvec3(0.0);
    _resting = false;
}

double Energy::potential() const {
    return std::abs(_velocity.y) / GRAVITY;
}

void Energy::addBodyForce(const glm::dvec3& dir, const glm::dvec3& pos) {
    _velocity += dir;
    _angularVelocity += glm::cross(pos, dir) * _box->inverseInertia() * PUSH_SPIN;
}

void Energy::updateVelocity(double dt) {
    _velocity.y -= GRAVITY * dt;
}

glm::dmat4 Energy::turned(const glm::dmat4& transform, double degrees, const glm::dvec3& unitAxis) {
    // glm turns by the right-hand rule; the negated angle gives the left-hand sense of this world.
    const glm::dmat3 rotation(glm::rotate(glm::dmat4(1.0), -degrees * std::numbers::pi / 180.0, unitAxis));
    glm::dmat4 result(rotation * glm::dmat3(transform));
    result[3] = transform[3];
    return result;
}

// Each pass moves the box up to its next hit; a hit at a part above
// MIN_MOVE_FRACTION of the move leaves the rest of the time to the next pass,
// any other hit ends the step. Damping acts only in passes with a hit, so a free
// fall is undamped.
bool Energy::update(double dt, const ObstacleList& obstacles) {
    // A box at rest (its last step met something and left it where it was) reports nothing new while its hits
    // keep it in place; any move but a slide along the face it lies on ends the rest, and so does a move from
    // outside by more than REST_TOLERANCE between steps.
    bool still = _resting;
    if (still) {
        const glm::dvec3 moved = _box->position() - _restPosition;
        if (glm::dot(moved, moved) > REST_TOLERANCE * REST_TOLERANCE) still = false;
    }
    bool hit = false;
    bool news = false;
    bool moved = false;
    // A shift of REST_TOLERANCE or less is no move, so that a turn too small to see does not wake a box at rest.
    const auto move = [&](double shift) {
        if (shift <= REST_TOLERANCE) return false;
        moved = true;
        still = false;
        return true;
    };
    // A hit that moves the box is news; one that holds it in place is news unless the box was at rest.
    const auto onHit = [&](double shift) {
        hit = true;
        if (move(shift) || !still) news = true;
    };
    for (int pass = 0; pass < MAX_PASSES && dt > 0.0; ++pass) {
        updateVelocity(dt);
        double f = _collision.testMove(translated(_box->transform(), _velocity * dt), obstacles);
        if (f < 1.0) {
            // The normal and contact of this hit; a slide test below may record another.
            const glm::dvec3 n = _collision.normal();
            const glm::dvec3 contact = _collision.position();
            if (f > MIN_MOVE_FRACTION) {
                const glm::dvec3 offset = _velocity * (f * dt);
                _box->translate(offset);
                onHit(glm::length(offset));
            } else if (_velocity.y > -GRAVITY * dt - REST_SPEED_TOLERANCE && n.y == 1.0) {
                // Lying on an upward face: no vertical speed, slow horizontal speeds stop, the rest slides.
                onHit(0.0);
                _velocity.y = 0.0;
                if (std::abs(_velocity.x) < STOP_SPEED) _velocity.x = 0.0;
                if (std::abs(_velocity.z) < STOP_SPEED) _velocity.z = 0.0;
                f = 1.0;
                if (_velocity.x != 0.0 || _velocity.z != 0.0) {
                    // Tested from REST_TOLERANCE above the face: corners lying on it would otherwise stop the
                    // slide at fraction 0.
                    const glm::dvec3 slide(_velocity.x * dt, REST_TOLERANCE, _velocity.z * dt);
                    const double g = _collision.testMove(translated(_box->transform(), slide), obstacles);
                    if (g > MIN_MOVE_FRACTION) {
                        _box->translate(glm::dvec3(_velocity.x * g * dt, 0.0, _velocity.z * g * dt));
                        f = g;
                    }
                }
            } else {
                onHit(0.0);
                f = 1.0;
            }
            _velocity *= std::pow(DAMPING, dt * f);
            _velocity -= BOUNCE * glm::dot(n, _velocity) * n;
            const glm::dvec3 r = contact - _box->position();
            _angularVelocity = glm::cross(r, n) * _box->inverseInertia() * HIT_SPIN;
        } else {
            const glm::dvec3 offset = _velocity * dt;
            _box->translate(offset);
            move(glm::length(offset));
        }

        const double rate = glm::length(_angularVelocity);
        const double degreesPerSecond = rate * 180.0 / std::numbers::pi;
        if (degreesPerSecond != 0.0) {
            const glm::dvec3 axis = _angularVelocity / rate;
            const double degrees = degreesPerSecond * dt * f;
            const double g = _collision.testMove(turned(_box->transform(), degrees, axis), obstacles);
            if (!(g < 1.0)) {
                _box->setTransform(_collision.dest());
                move(largestShift(_collision.oldPositions(), _box->worldVertices()));
            } else if (g > MIN_MOVE_FRACTION) {
                _box->setTransform(turned(_box->transform(), degrees * g * TURN_BACKOFF, axis));
                onHit(largestShift(_collision.oldPositions(), _box->worldVertices()));
            } else {
                onHit(0.0);
            }
        }
        dt *= 1.0 - f;
    }
    _collision.dispose();
    _resting = hit && !moved;
    _restPosition = _box->position();
    return news;
}

} // namespace quadrel
