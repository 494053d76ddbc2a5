/*
 * Keeps a row of pads at the bottom of the screen: added pads fall onto it, then slide towards the
 * corner on the player's hand side and push apart when too close. Each frame, tick moves the pads,
 * collects those that reached a penalised end or outlived their time, and has the host solve them
 * at the cost of a penalty. It then feeds in leftover pads through addPads. A falling pad is in
 * _pads and also in _fallingPads, whose entries share their index with _speed, so those two lists
 * must change together.
 */
#include "stages/FloorRow.h"

#include "core/PadFlags.h"
#include "core/Rectangle.h"
#include "stages/IDragHost.h"
#include "view/Quadrel3D.h"
#include "view/Quadrel3DSetup.h"
#include "gfx/View.h"
#include "figure/PadObj.h"
#include "figure/PadObject.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quadrel {

namespace {
/// The row lies this many pad distances above the corner, and moves half a pad distance in from it.
constexpr double ROW_RISE = 0.6, ROW_INSET = 0.5;
/// Pads this many pad distances above the row or more are no resting neighbours.
constexpr double NEIGHBOUR_HEIGHT = 1.5;
/// A pad dropped back more than this many pad distances upstream of where it was taken costs a star.
constexpr double REDROP_DISTANCE = 3;
/// The centre area ends this many pad distances above the row.
constexpr double CLIP_RISE = 0.5;
/// Stars a pad dropped back far upstream costs.
constexpr int32_t REDROP_STARS = 1;
} // namespace

FloorRow::FloorRow(const Rules& rules, std::shared_ptr<IStageHost> host, std::shared_ptr<IDragHost> drag,
                   const glm::dvec4& dropPosition)
    : ConveyorBase(std::move(host)), _rules(rules), _drag(std::move(drag)), _scoring(_host) {
    // The layout reads both _host and _drag, so it can run only once the members are set.
    layout(dropPosition.z);
}

FloorRow::~FloorRow() = default;

double FloorRow::upstream() const { return _drag->leftHand() ? -1.0 : 1.0; }

void FloorRow::reposition(const glm::dvec4& dropPosition, const glm::dvec4&) { layout(dropPosition.z); }

void FloorRow::layout(double depth) {
    const bool left = _drag->leftHand();
    quadrel::Anchor corner;
    corner.bottom = true;
    (left ? corner.right : corner.left) = true;
    // The banner placement of the floor never has a banner, so the corner is always the usable area's.
    const glm::dvec3 p = AtDepth(_host->cameraPosition(), _host->unproject(0, 0, corner), depth);
    const double up = upstream(); // the way into the screen from the corner
    // For the left hand the corner is on the right and upstream is -1, so x0 lies half a pad
    // distance left of the corner. The start mirrors it at -x0, and finalEndOffset shifts the
    // final end back towards the corner.
    const double x0 = p.x + up * ROW_INSET * PAD_DISTANCE;
    const double y0 = p.y + ROW_RISE * PAD_DISTANCE;
    _moveEnd = {x0, y0, depth};
    _moveStart = {-x0, y0, depth};
    _finalEnd = {x0 - up * _rules.finalEndOffset, y0, depth};
}

PadList FloorRow::addPads(const PadList& pads, int32_t, PadDestination) {
    const double now = _drag->now();
    for (const auto& pad : pads) {
        const std::shared_ptr<PadObj> cell = pad->padObj();
        if (_rules.timeLimit && cell) {
            // Only a first drop sets the stamp; a pad that comes back with one keeps its running
            // time.
            if (cell->dropTime == 0) {
                cell->dropTime = now;
                _stamped.push_back(cell);
            }
            pad->setSpecial(cell);
        }
        // pickPad writes the same time into the cell and into _lastPickTime, so equal values mark
        // the pad taken last. The stored x already includes the three pad distances of tolerance.
        if (_rules.redrop && cell && cell->dropTime == _lastPickTime &&
            (pad->x() - _lastPickPositionX) * upstream() > 0) {
            PlacementScoring::Penalty redrop;
            redrop.stars = REDROP_STARS;
            redrop.resetChain = false;
            _scoring.penalty(redrop, pad->position());
        }
        _pads.push_back(pad);
        _fallingPads.push_back(pad);
        _speed.push_back(0);
    }
    return {};
}

PadList FloorRow::getAllPads() const { return _pads; }

std::shared_ptr<PadObject> FloorRow::choosePad(bool pick, bool ignoreExtra) {
    std::shared_ptr<PadObject> best;
    for (const auto& pad : _pads) {
        if (ignoreExtra && pad->special()) continue;
        // The smallest x wins, and of equal ones the pad earlier in the row, so the choice is not
        // random.
        if (!best || pad->x() < best->x()) best = pad;
    }
    if (best && pick) pickPad(best);
    return best;
}

bool FloorRow::contains(const std::shared_ptr<PadObject>& pad) const { return IndexOf(_pads, pad).has_value(); }

void FloorRow::pickPad(const std::shared_ptr<PadObject>& pad) {
    const auto i = IndexOf(_pads, pad);
    if (!i) return padNotFound();
    // Only a pad still upstream of the final end is recorded for the redrop check.
    if (_rules.redrop && (pad->x() - _finalEnd.x) * upstream() > 0) {
        _lastPickTime = _drag->now();
        if (const std::shared_ptr<PadObj> cell = pad->padObj()) cell->dropTime = _lastPickTime;
        _lastPickPositionX = pad->x() + upstream() * REDROP_DISTANCE * PAD_DISTANCE;
    }
    EraseAt(*i, _pads);
    // A landed pad is no longer in the falling lists, so its absence there is normal.
    if (const auto f = IndexOf(_fallingPads, pad)) EraseAt(*f, _fallingPads, _speed);
    pad->resetCollisions();
    pad->setSpecial(nullptr);
}

void FloorRow::holdStamps(double ms) {
    // Expired and placed cells go first, which is why the loop below can use lock without a test.
    std::erase_if(_stamped, [](const std::weak_ptr<PadObj>& c) {
        const auto cell = c.lock();
        return !cell || cell->placed;
    });
    // Stamps move along with the pause, so no lifetime is lost: a pad dropped at 1000 with 20 s to
    // live expires after 21000, or after 21500 once a pause of 500 ms has passed.
    for (const auto& c : _stamped) c.lock()->dropTime += ms;
}

bool FloorRow::move(size_t i, double dt, double gap) {
    PadObject& pad = *_pads[i];
    const double depthStep = DEPTH_SPEED * dt;
    if (pad.z() != _moveEnd.z) {
        const double dz = std::clamp(_moveEnd.z - pad.z(), -depthStep, depthStep);
        // Moving along the camera ray keeps the pad at the same place on the screen while its
        // depth changes.
        pad.setPosition(AtDepth(_host->cameraPosition(), pad.position(), pad.z() + dz));
    }
    if (const auto f = IndexOf(_fallingPads, _pads[i])) {
        const double lo = std::min(_moveEnd.x, _moveStart.x), hi = std::max(_moveEnd.x, _moveStart.x);
        pad.setX(std::clamp(pad.x(), lo, hi));
        pad.setY(pad.y() - _speed[*f] * dt);
        _speed[*f] += MAX_ACCEL * dt;
        if (pad.y() < _moveEnd.y) {
            pad.setY(_moveEnd.y);
            // The index f is invalid after this, so the speed must be used before it. The pad
            // starts to slide in the next frame.
            EraseAt(*f, _fallingPads, _speed);
            pad.onCollision(glm::dvec3(0));
            _drag->playLandingSound();
        }
        return false;
    }
    // The nearest low pad on the upstream side; at the same x the one earlier in row order is upstream.
    const double up = upstream();
    // Infinity stands for no neighbour and leaves the push out.
    double nearest = std::numeric_limits<double>::infinity();
    for (size_t j = 0; j < _pads.size(); ++j) {
        if (j == i || _pads[j]->y() >= _moveEnd.y + NEIGHBOUR_HEIGHT * PAD_DISTANCE) continue;
        const double ahead = (_pads[j]->x() - pad.x()) * up;
        // For two pads at the same x, only the later one sees the other ahead and gets pushed; if
        // both were pushed alike they would stay on top of each other.
        if (ahead > 0 || (ahead == 0 && j < i)) nearest = std::min(nearest, ahead);
    }
    double step = _rules.moveSpeed * dt;
    // The push grows with the square root of the missing distance: with a gap of 100, a neighbour
    // at 64 adds 6 x dt x PUSH_SPEED and one at 0 adds 10 x dt x PUSH_SPEED.
    if (nearest < gap) step += std::sqrt(gap - nearest) * dt * PUSH_SPEED;
    double x = pad.x() - up * step;
    bool atEnd = false;
    // A step past the end is cut back to it. With upstream 1 and the end at -300, a pad at -299
    // with a step of 2 would reach -301 and is set to -300. A pad that takes no step does not
    // count as arriving.
    if ((x - _finalEnd.x) * up <= 0 && step > 0) {
        x = _finalEnd.x;
        atEnd = _rules.endPenalty;
    }
    pad.setX(x);
    return atEnd;
}

PadList FloorRow::tick(int32_t delay, double now, bool paused) {
    if (paused) {
        holdStamps(delay);
        return {};
    }
    const double dt = delay / 1000.0;
    const double gap = PUSH_DISTANCE * std::max(1.0, _host->padScale());
    const glm::dmat4 rotation = _host->getRotation(false);
    // Pads are judged after the loop, because taking them out of _pads during it would shift the
    // indexes.
    PadList judged;
    for (size_t i = 0; i < _pads.size(); ++i) {
        PadObject& pad = *_pads[i];
        pad.setOrientation(rotation);
        pad.unzoom(now);
        const bool atEnd = move(i, dt, gap);
        const std::shared_ptr<PadObj> cell = pad.padObj();
        // Stamps and now are in milliseconds, the lifetime in seconds.
        const bool expired = _rules.timeLimit && cell && cell->dropTime + cell->lifeTime() * 1000 < now;
        if (atEnd || expired) judged.push_back(_pads[i]);
    }
    for (const auto& pad : judged) {
        // Copied before the pad is solved, so the penalty belongs to the place where it stood in
        // the row.
        const glm::dvec3 pos = pad->position();
        _host->solvePad(pad);
        // Solving may already have taken the pad out; picking it again would log "pad not found".
        if (contains(pad)) pickPad(pad);
        PlacementScoring::Penalty penalty;
        penalty.stars = _rules.penaltyStars;
        penalty.nstars = _rules.penaltyStars;
        penalty.nstars3 = _rules.timeLimit;
        penalty.nstars6 = _rules.endPenalty;
        penalty.npads = true;
        penalty.resetChain = false; // the pad's automatic connection ends the chain
        _scoring.penalty(penalty, pos);
    }
    dropLastPads(dt);
    return {};
}

void FloorRow::dropLastPads(double dt) {
    if (_drag->remainingPads() != _drag->neighbouredPads()) return;
    if (_host->gameFlags() & PadFlags::FLAG_TUTORIAL) return;
    _drag->setPadDroppedFixed(true);
    _dropLastPadsTime += dt;
    if (_dropLastPadsTime < _dropLastPadsDelay) return;
    std::shared_ptr<PadObject> pad;
    // The conveyor is asked before the band, and the pick flag asks for the pad to be taken, not
    // just named.
    if (IPadHolder* conveyor = _drag->conveyor()) pad = conveyor->choosePad(true, false);
    if (!pad)
        if (IPadHolder* band = _host->band()) pad = band->choosePad(true, false);
    if (pad) {
        addPads({pad}, 0, std::monostate{});
        // Subtracting keeps the surplus: with a delay of 9 s, a clock at 9.1 s goes on from 0.1 s.
        _dropLastPadsTime -= _dropLastPadsDelay;
    } else {
        // With no pad to take, the clock is held at the delay: the next eligible frame tries again
        // at once, and no waiting time piles up for a burst of drops.
        _dropLastPadsTime = _dropLastPadsDelay;
    }
}

void FloorRow::replacePad(const std::shared_ptr<PadObject>& old, const std::shared_ptr<PadObject>& pad) {
    ReplaceIn(_pads, old, pad);
    // The new pad takes over the index and with it the fall speed, so _speed needs no change.
    ReplaceIn(_fallingPads, old, pad);
}

void FloorRow::clear() {
    // The pads must be disposed while the list still holds them.
    DisposeAll(_pads, true);
    _pads.clear();
    _fallingPads.clear();
    _speed.clear();
}

void FloorRow::setDifficultyLevel(uint32_t level) {
    // Level 0 waits 15 s, level 2 waits 9 s and level 4 or higher 3 s; the cap also keeps the
    // unsigned subtraction from wrapping.
    _dropLastPadsDelay = 3.0 * (5 - std::min<uint32_t>(level, 4));
}

void FloorRow::addClipPlanes(Rectangle&, Rectangle& center) {
    const glm::dvec3 top = _moveStart + glm::dvec3(0, CLIP_RISE * PAD_DISTANCE, 0);
    const double y = _host->view().project(glm::vec3(top)).y;
    // The height only shrinks, so a tighter limit set earlier stays.
    center.height = std::min(center.height, y - center.y);
}

int32_t FloorRow::addAchivements(bool solvedByUser, int32_t timeScore, Player&,
                                 const std::shared_ptr<PadObject>& pad) {
    if (!solvedByUser) {
        _scoring.reset4StarChain();
        return 0;
    }
    const int32_t stars = PlacementScoring::Stars(timeScore);
    // Read before judge runs, so it tells whether a four-star chain stood before this placement.
    const bool chain = stars == 4 && _scoring.count4Stars() > 0;
    const glm::dvec3 pos = pad ? pad->position() : glm::dvec3(0);
    const PlacementScoring::Judgement j = _scoring.judge(timeScore, pos, true, true);
    if (stars == 4) _host->add4Stars(chain);
    return j.goldPoints + j.chainPoints + j.padPoints;
}

double FloorRow::fallSpeed(const std::shared_ptr<PadObject>& pad) const {
    const auto f = IndexOf(_fallingPads, pad);
    // A pad that has landed or is not in the row gives 0.
    return f ? _speed[*f] : 0.0;
}

} // namespace quadrel
