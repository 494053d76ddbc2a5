/*
 * Turns a timeout into a step of the search instead of its end. A timeout with two or more pads
 * that are not correct restarts the clock and drops a random one of them; a later one, with at
 * most one left, also settles the correct pad. The flag _ignoreScore carries the first timeout
 * over to the score, star and hint hooks until a correct tap or a new fill clears it.
 */
#include "stages/ClickRelaxedPipeConveyor.h"

#include "view/Quadrel3D.h"
#include "stages/IClickHost.h"
#include "stages/PlacementScoring.h"
#include "figure/PadObj.h"
#include "figure/PadObject.h"
#include "platform/Random.h"
#include "platform/World.h"

#include <algorithm>
#include <cmath>

namespace quadrel {

namespace {

// The shared line of the correct pad of the relaxed band class.
struct RelaxedLine {
    int32_t value = 0;
};

} // namespace

ClickRelaxedPipeConveyor::ClickRelaxedPipeConveyor(std::shared_ptr<IStageHost> host, std::shared_ptr<IClickHost> click,
                                                   std::shared_ptr<ITutorialHost> tutorial, const glm::dvec3& drop)
    : ClickPipeConveyor(std::move(host), std::move(click), std::move(tutorial), drop) {}

int32_t& ClickRelaxedPipeConveyor::line() const { return platform::World::Get<RelaxedLine>().value; }

// Latches on the first tick that finds pads in the pipes and none moving; from then on the timer
// runs whatever the pads do, until a fill or a correct tap resets the latch.
bool ClickRelaxedPipeConveyor::holdTimer(bool empty, bool moving) {
    if (_countdownStarted) return false;
    if (!empty && !moving) {
        _countdownStarted = true;
        return false;
    }
    return true;
}

double ClickRelaxedPipeConveyor::fourStarProgress() const {
    return _ignoreScore ? 1.1 : ClickPipeConveyor::fourStarProgress();
}

double ClickRelaxedPipeConveyor::hintBase() const { return _ignoreScore ? 1.0 : ClickPipeConveyor::hintBase(); }

int32_t ClickRelaxedPipeConveyor::correctScore() const {
    return _ignoreScore ? 0 : ClickPipeConveyor::correctScore();
}

void ClickRelaxedPipeConveyor::onSearchEnded() {
    _ignoreScore = false;
    _countdownStarted = false;
}

void ClickRelaxedPipeConveyor::onFill() {
    _ignoreScore = false;
    _countdownStarted = false;
}

void ClickRelaxedPipeConveyor::onOwnWrongTap(const std::shared_ptr<PadObject>& pad) { onWrongPad(pad, true); }

void ClickRelaxedPipeConveyor::onWrongPad(const std::shared_ptr<PadObject>& pad, bool penalty) {
    _click->playWrongPad();
    _scoring->wrongTap(pad->position(), penalty);
    letPadFall(pad);
}

void ClickRelaxedPipeConveyor::onSearchTimeout() {
    // Back to 0, so the pads that remain get another full MAX_TIME before the next one drops.
    _newPadsTime = 0;
    _ignoreScore = true;
    PadList rest;
    for (const auto& pad : pipePads())
        if (!isCorrect(pad)) rest.push_back(pad);
    dropCountdown();
    const bool penalty = _host->playerCount() == 1;
    if (rest.size() > 1) {
        const double count = double(rest.size());
        // With 5 pads a draw of 0.5 gives index 2; the clamp keeps even a draw of 1 at index 4.
        const double at = std::max(0.0, std::min(count - 1, std::floor(_host->random().next() * count)));
        onWrongPad(rest[size_t(at)], penalty);
        return;
    }
    // The last such pad falls and the search ends in the same call.
    if (!rest.empty()) onWrongPad(rest.back(), penalty);
    onTimeout();
    if (_host->playerCount() > 1) {
        // onTimeout does not notify further bands, so the calls cannot circle between players.
        for (IConveyor* band : _click->otherBands())
            if (auto* relaxed = dynamic_cast<ClickRelaxedPipeConveyor*>(band)) relaxed->onTimeout();
    }
}

void ClickRelaxedPipeConveyor::onTimeout() {
    for (const auto& pad : pipePads()) {
        if (!isCorrect(pad)) continue;
        // The score must be 0 before solve, which places the pad with the score it finds.
        pad->padObj()->scores = 0;
        const glm::dvec3 pos = pad->position();
        solve(pad);
        PlacementScoring::Penalty p;
        p.npads = true;
        p.notPerfect = true;
        _scoring->penalty(p, pos);
        playMissed();
        break;
    }
    letAllPadsFall();
}

} // namespace quadrel
