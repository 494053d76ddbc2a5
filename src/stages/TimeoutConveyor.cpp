/*
 * Holds pads from their arrival until the next unpaused tick, which sorts them by two questions:
 * does the pad fit an open cell, and was the player holding it when it arrived. The second answer
 * is taken in addPads, because the hold may be over by the time tick runs. Pads and flags sit in
 * two parallel lists, so a pad that leaves must be erased from both at the same index.
 */
#include "stages/TimeoutConveyor.h"

#include "stages/FlyToCenterConveyor.h"
#include "stages/PlacementScoring.h"
#include "figure/PadObj.h"
#include "figure/PadObject.h"

namespace quadrel {

TimeoutConveyor::TimeoutConveyor(std::shared_ptr<IStageHost> host) : ConveyorBase(std::move(host)) {}

PadList TimeoutConveyor::addPads(const PadList& pads, int32_t, PadDestination) {
    const std::shared_ptr<PadObject> held = _host ? _host->activePad() : nullptr;
    for (const auto& pad : pads) {
        // Null pads and pads already waiting are skipped, so a waiting pad keeps its first flag.
        if (!pad || IndexOf(_pads, pad)) continue;
        _pads.push_back(pad);
        _dropped.push_back(held && pad == held);
    }
    return {};
}

PadList TimeoutConveyor::getAllPads() const { return _pads; }

bool TimeoutConveyor::contains(const std::shared_ptr<PadObject>& pad) const { return IndexOf(_pads, pad).has_value(); }

void TimeoutConveyor::pickPad(const std::shared_ptr<PadObject>& pad) {
    const auto i = IndexOf(_pads, pad);
    if (!i) {
        padNotFound();
        return;
    }
    EraseAt(*i, _pads, _dropped);
    pad->resetCollisions();
    pad->setSpecial(nullptr);
}

void TimeoutConveyor::resetBandChain() const {
    if (auto* band = dynamic_cast<FlyToCenterConveyor*>(_host->band())) band->reset4StarChain();
}

// Unlike pickPad, this leaves the pad's own state alone and stays silent when the pad is not here,
// so it also fits if a host call has already taken the pad off.
void TimeoutConveyor::forget(const std::shared_ptr<PadObject>& pad) {
    if (const auto i = IndexOf(_pads, pad)) EraseAt(*i, _pads, _dropped);
}

PadList TimeoutConveyor::tick(int32_t, double, bool paused) {
    if (paused || !_host) return {};
    // The verdicts are collected first because the steps below erase from _pads, which would shift
    // the indexes of this loop. The lists also keep a pad alive after forget has dropped it.
    PadList toRedrop, toSolve, toRemove, toDrop;
    for (size_t i = 0; i < _pads.size(); ++i) {
        const auto& pad = _pads[i];
        const auto cell = pad->padObj();
        const bool correct = cell && cell->isOpen() && !_host->isDummy(pad);
        (correct ? (_dropped[i] ? toRedrop : toSolve) : (_dropped[i] ? toDrop : toRemove)).push_back(pad);
    }

    PlacementScoring scoring(_host);
    const auto judge = [&](const std::shared_ptr<PadObject>& pad, int32_t stars) {
        if (const auto cell = pad->padObj()) cell->scores = 0;
        scoring.penalty({.stars = stars, .nstars = stars, .npads = true, .notPerfect = true}, pad->position());
        resetBandChain();
    };
    for (const auto& pad : toRedrop) {
        judge(pad, DROPPED_STARS);
        _host->rethrowPad(pad);
        forget(pad);  // the player takes it off this floor; a pad left here would be judged again
    }
    for (const auto& pad : toSolve) {
        judge(pad, CENTER_STARS);
        _host->solvePad(pad);
        forget(pad);
    }
    for (const auto& pad : toRemove) {
        pad->setVisible(false);
        judge(pad, CENTER_STARS);
        forget(pad);
    }
    for (const auto& pad : toDrop) {
        pad->setVisible(false);
        forget(pad);
    }
    return {};
}

void TimeoutConveyor::replacePad(const std::shared_ptr<PadObject>& old, const std::shared_ptr<PadObject>& pad) {
    // The flag at the same index stays, so the new pad inherits whether the old one was dropped.
    ReplaceIn(_pads, old, pad);
}

void TimeoutConveyor::clear() {
    for (const auto& pad : _pads) {
        if (_host && _host->isDummy(pad)) continue;  // the band owns its dummies
        pad->onRemoveFromScene();
        pad->removeFromParent();
        pad->dispose(true);
    }
    _pads.clear();
    _dropped.clear();
}

} // namespace quadrel
