/*
 * Launches hidden pads one at a time from a rectangular frame and flies them in a straight line to
 * the centre, mixing the player's pads with cloned dummies. addPads fills the two pools, tick runs
 * the launch timer and moves the flights, and a flight ends by a tap, a pick or its arrival.
 * _movingPads, _startPos and _time share one index, so entries must be added and removed in all
 * three together. A flying pad also stays in its pool; being visible is what keeps it from being
 * launched twice.
 */
#include "stages/FlyToCenterConveyor.h"

#include "view/Quadrel3D.h"
#include "gfx/View.h"
#include "figure/PadObj.h"
#include "figure/PadObject.h"
#include "figure/PaddedObject.h"
#include "platform/Random.h"

#include <algorithm>
#include <cmath>

namespace quadrel {

namespace {

// A whole index below n from a uniform draw in [0, 1).
size_t uniformIndex(platform::Random& random, size_t n) {
    // n must be at least 1, since n - 1 wraps around for 0. The cap covers a product that rounds
    // up to n itself.
    const auto i = static_cast<size_t>(random.next() * static_cast<double>(n));
    return std::min(i, n - 1);
}

} // namespace

// The base takes its copy of host before the argument is moved into _scoring, so both end up
// holding it.
FlyToCenterConveyor::FlyToCenterConveyor(std::shared_ptr<IStageHost> host)
    : ConveyorBase(host), _scoring(std::move(host)) {
    layOut(Quadrel3D::DROP_POSITION.z);
}

void FlyToCenterConveyor::reposition(const glm::dvec4& dropPosition, const glm::dvec4&) {
    layOut(dropPosition.z);
}

// _center is a point, while the other four are offsets from it, so it has to be computed first.
void FlyToCenterConveyor::layOut(double z) {
    _center = screenPointAt(0, 0, {true, true, true, true}, z);
    _left = screenPointAt(FRAME_INSET, 0, {true, true, false, true}, z) - _center;
    _right = screenPointAt(-FRAME_INSET, 0, {false, true, true, true}, z) - _center;
    _up = screenPointAt(0, FRAME_INSET, {true, true, true, false}, z) - _center;
    _down = screenPointAt(0, -FRAME_INSET, {true, false, true, true}, z) - _center;
}

void FlyToCenterConveyor::setDifficultyLevel(uint32_t level) {
    // The level is widened to a signed type before the subtraction, or a level above 6 would wrap
    // to a huge interval. Level 1 gives 5 s, level 9 gives max(-3, 2) = 2 s.
    _intervalTime = static_cast<double>(std::max<int64_t>(6 - static_cast<int64_t>(level), 2));
}

PadList FlyToCenterConveyor::addPads(const PadList& pads, int32_t, PadDestination) {
    // Dummies are made again only after clear has emptied their list. With 30 pads that all clone,
    // three passes give 90 of them.
    if (!pads.empty() && _dummies.empty() && _host) {
        // Whole passes over the batch until there are enough; a pass that makes none (no figure) ends it.
        while (_dummies.size() < MIN_DUMMIES) {
            const size_t before = _dummies.size();
            for (const auto& pad : pads) {
                if (!pad) continue;
                auto dummy = _host->cloneDummyFrom(pad->padObj());
                if (!dummy) continue;
                dummy->setTransform(pad->transform());
                dummy->setVisible(false);
                _host->view().scene().addChild(dummy);
                _dummies.push_back(dummy);
            }
            if (_dummies.size() == before) break;
        }
    }
    for (const auto& pad : pads) {
        if (!pad) continue;
        pad->setVisible(false);
        // A dummy handed back is only hidden, which can make it a launch candidate again; it must
        // not enter the real pads. A pad already held is not added twice.
        const bool dummy = IndexOf(_dummies, pad) || (_host && _host->isDummy(pad));
        if (!dummy && !IndexOf(_pads, pad)) _pads.push_back(pad);
    }
    return {};
}

PadList FlyToCenterConveyor::getAllPads() const { return _pads; }

bool FlyToCenterConveyor::contains(const std::shared_ptr<PadObject>& pad) const {
    return IndexOf(_pads, pad).has_value() || IndexOf(_dummies, pad).has_value();
}

void FlyToCenterConveyor::pickPad(const std::shared_ptr<PadObject>& pad) {
    if (const auto i = IndexOf(_pads, pad)) _pads.erase(_pads.begin() + static_cast<std::ptrdiff_t>(*i));
    if (const auto f = IndexOf(_movingPads, pad)) {
        // The score depends on this flight's time, so it is taken before endFlight erases the
        // entry.
        if (const auto cell = pad->padObj()) cell->scores = flightScore(*f);
        endFlight(*f);
    }
}

int32_t FlyToCenterConveyor::flightScore(size_t flight) const {
    return PlacementScoring::TimeScore(_time[flight], _minTime, _padTime, _maxScores);
}

void FlyToCenterConveyor::endFlight(size_t flight) { EraseAt(flight, _movingPads, _startPos, _time); }

glm::dvec3 FlyToCenterConveyor::startOffset(double a) const {
    // The rounded draw picks the side and the fraction picks the place along it. a = 0.3 gives the
    // right edge, 30 % of the way from down to up; a = 3.6 rounds to 4, wraps to side 0 and gives
    // 60 % on the same edge. The two half ranges of a side thus cover its whole length.
    const int side = static_cast<int>(std::floor(a + 0.5)) % 4;
    const double f = a - std::floor(a);
    switch (side) {
    case 0: return _right + _up * f + _down * (1 - f);
    case 1: return _left + _up * f + _down * (1 - f);
    case 2: return _up + _left * f + _right * (1 - f);
    default: return _down + _left * f + _right * (1 - f);
    }
}

bool FlyToCenterConveyor::PicksCorrect(double u, double now) {
    // At now = 0, u = 0.1 gives round(134.7) = 135, remainder 0, so a correct pad; u = 0.5 gives
    // 674, remainder 4, so a dummy.
    const auto r = static_cast<int64_t>(std::floor(1347 * (u + now * 1e-7) + 0.5)) % 5;
    return r == 0 || r == 1;
}

void FlyToCenterConveyor::launch(double now) {
    platform::Random& random = _host->random();
    const glm::dvec3 offset = startOffset(random.next() * 4);

    PadList validPads, validDummies;
    for (const auto& pad : _pads) {
        const auto cell = pad->padObj();
        if (!pad->visible() && cell && cell->isOpen()) validPads.push_back(pad);
    }
    for (const auto& dummy : _dummies) {
        const auto cell = dummy->padObj();
        if (!dummy->visible() && ((cell && cell->distance == 0) || dummy->isDifferent())) validDummies.push_back(dummy);
    }
    if (validPads.empty() && validDummies.empty()) return;

    // An empty pool overrides the draw: without dummies a real pad flies, without open real pads a
    // dummy does. The chosen list is therefore never empty, as uniformIndex requires.
    const bool correct = (PicksCorrect(random.next(), now) && !validPads.empty()) || validDummies.empty();
    const PadList& from = correct ? validPads : validDummies;
    const auto& pad = from[uniformIndex(random, from.size())];
    pad->setVisible(true);
    _movingPads.push_back(pad);
    _startPos.push_back(offset);
    _time.push_back(0);
}

PadList FlyToCenterConveyor::tick(int32_t delay, double now, bool paused) {
    if (paused || !_host) return {};
    const double dt = delay / 1000.0;

    _intervalTimer += dt;
    // With nothing in flight the launch comes early, and the cap at 0 then starts a full interval.
    // A late launch carries its excess over: 4.02 s at an interval of 4 s leaves 0.02 s.
    if (_intervalTimer >= _intervalTime || (_movingPads.empty() && !_pads.empty())) {
        _intervalTimer = std::max(_intervalTimer - _intervalTime, 0.0);
        launch(now);
    }

    const PaddedObject* figure = _host->paddedObject();
    if (figure && figure->countRemainingPads() == 0) {
        // With no pads remaining in the figure, running flights are dropped without scoring or
        // arriving, including one launched in this tick. The pads stay in their pools.
        for (const auto& pad : _movingPads) pad->setVisible(false);
        _movingPads.clear();
        _startPos.clear();
        _time.clear();
        return {};
    }

    const glm::dmat4 rotation = _host->getRotation(false);
    for (size_t i = 0; i < _movingPads.size(); ++i) {
        // The cap lets a long frame end exactly on the centre instead of flying past it.
        _time[i] = std::min(_padTime, _time[i] + dt);
        glm::dvec3 at = _center + (1 - _time[i] / _padTime) * _startPos[i];
        // Each later flight lies one unit lower in z, so pads meeting near the centre do not share
        // a depth.
        at.z -= static_cast<double>(i);
        glm::dmat4 m = rotation;
        m[3] = glm::dvec4(at, 1.0);
        _movingPads[i]->setTransform(m);
    }

    PadList arrived;
    for (size_t i = 0; i < _movingPads.size();) {
        if (_time[i] < _padTime) {
            ++i;
            continue;
        }
        const auto pad = _movingPads[i];
        if (const auto cell = pad->padObj()) cell->scores = flightScore(i);
        // Erasing moves the next flight into slot i, so i does not advance here. pad is a copied
        // pointer and outlives the erased entry.
        endFlight(i);
        if (const auto p = IndexOf(_pads, pad)) _pads.erase(_pads.begin() + static_cast<std::ptrdiff_t>(*p));
        arrived.push_back(pad);
    }
    return arrived;
}

void FlyToCenterConveyor::replacePad(const std::shared_ptr<PadObject>& old, const std::shared_ptr<PadObject>& pad) {
    // The start offset and time stay at the same index, so the new pad carries on the old one's
    // flight. Dummies are not replaced.
    if (ReplaceIn(_pads, old, pad)) ReplaceIn(_movingPads, old, pad);
}

void FlyToCenterConveyor::clear() {
    DisposeAll(_pads, false);
    DisposeAll(_dummies, true);
    _pads.clear();
    _dummies.clear();
    // Flying pads are also in one of the two pools disposed above, so their list only needs
    // emptying.
    _movingPads.clear();
    _startPos.clear();
    _time.clear();
}

void FlyToCenterConveyor::onPadClicked(const std::shared_ptr<PadObject>& pad) {
    const auto f = IndexOf(_movingPads, pad);
    if (!f || !_host) return;
    const glm::dvec3 position = pad->position();
    const auto cell = pad->padObj();
    const bool dummy = IndexOf(_dummies, pad) || _host->isDummy(pad);
    if (cell && cell->isOpen() && !dummy) {
        // Score and position are taken before solvePad, because the host may move the pad or
        // change the flight lists during that call.
        const int32_t score = flightScore(*f);
        cell->scores = score;
        _host->solvePad(pad);
        onCorrectPad(position, score);
        return;
    }
    // A wrongly tapped pad stays in its pool, and hiding it lets a later launch choose it again.
    pad->setVisible(false);
    onWrongPadClicked(position);
    endFlight(*f);
}

void FlyToCenterConveyor::onScoredPad(const glm::dvec3& position, int32_t score, bool achievePads) {
    const PlacementScoring::Judgement j = _scoring.judge(score, position, achievePads, false);
    if (_host) _host->addScore3D(j.total, position);
}

void FlyToCenterConveyor::onCorrectPad(const glm::dvec3& position, int32_t score) {
    onScoredPad(position, score, true);
    if (_host) _host->achieve("pads", 1);
}

void FlyToCenterConveyor::onWrongPadClicked(const glm::dvec3& position) {
    _scoring.penalty({.stars = 3, .nstars = 3, .npads = true, .notPerfect = true}, position);
}

void FlyToCenterConveyor::reset4StarChain() { _scoring.reset4StarChain(); }

} // namespace quadrel
