/*
 * Runs one timed search over a flat list of pads, where the open state of a pad's cell decides
 * which pad is correct. The tick advances the timer and settles the correct pad at the limit,
 * while taps come in through onPadClicked and are split by the pad's player. Both paths place a
 * pad through the host first and then drop it from the list if it is still there. Scores,
 * penalties and the chains are kept by _scoring, sounds by _click.
 */
#include "stages/ClickTableConveyor.h"

#include "figure/IPlayer.h"
#include "core/Rectangle.h"
#include "view/Quadrel3D.h"
#include "stages/IClickHost.h"
#include "stages/PhysicsConveyor.h"
#include "stages/PlacementScoring.h"
#include "stages/TableLayout.h"
#include "gfx/View.h"
#include "figure/PadObj.h"
#include "figure/PadObject.h"
#include "platform/Random.h"

#include <algorithm>
#include <tuple>

namespace quadrel {

// The scoring object is built from _host, because the parameter host has already been moved from
// when the members are set up.
ClickTableConveyor::ClickTableConveyor(std::shared_ptr<IStageHost> host, std::shared_ptr<IClickHost> click,
                                       const glm::dvec4& dropPosition, const glm::dvec4& conveyorEnd)
    : ConveyorBase(std::move(host)), _click(std::move(click)), _scoring(std::make_unique<PlacementScoring>(_host)) {
    std::tie(_box1, _box2) = PhysicsConveyor::BoxOf(*this, dropPosition, conveyorEnd);
}

ClickTableConveyor::~ClickTableConveyor() = default;

int32_t ClickTableConveyor::wrongStars() const { return _scoring->wrongStars(); }

int32_t ClickTableConveyor::count4Stars() const { return _scoring->count4Stars(); }

void ClickTableConveyor::reposition(const glm::dvec4& dropPosition, const glm::dvec4& conveyorEnd) {
    std::tie(_box1, _box2) = PhysicsConveyor::BoxOf(*this, dropPosition, conveyorEnd);
}

// The answer follows the cell, not the pad, so it can change while the pad lies still. A null pad
// or one without a cell is not correct.
bool ClickTableConveyor::isCorrect(const std::shared_ptr<PadObject>& pad) const {
    if (!pad) return false;
    const std::shared_ptr<PadObj> cell = pad->padObj();
    return cell && cell->isOpen();
}

bool ClickTableConveyor::owns(const std::shared_ptr<PadObject>& pad) const {
    return pad && pad->player() && pad->player()->index() == _host->playerIndex();
}

PadList ClickTableConveyor::addPads(const PadList& pads, int32_t, PadDestination) {
    bool came = false;
    for (const auto& pad : pads) {
        if (!pad) continue;
        _pads.push_back(pad);
        pad->onCollision(glm::dvec3(0.0));
        came = true;
    }
    // Lays out the whole list, not just the new pads, so pads already on the table can move.
    if (came) TableLayout::Lay(_pads, _box1, _box2, _host->random(), false);
    // Checked for an empty batch too: with no correct pad there is nothing to search for, and the
    // next search starts from 0.
    if (std::none_of(_pads.begin(), _pads.end(), [this](const auto& p) { return isCorrect(p); })) _newPadsTime = 0;
    return {};
}

PadList ClickTableConveyor::getAllPads() const { return _pads; }

std::shared_ptr<PadObject> ClickTableConveyor::choosePad(bool pick, bool ignoreExtra) {
    std::shared_ptr<PadObject> pad = ChooseRandom(_pads, ignoreExtra, _host->random());
    if (pad && pick) pickPad(pad);
    return pad;
}

bool ClickTableConveyor::contains(const std::shared_ptr<PadObject>& pad) const { return IndexOf(_pads, pad).has_value(); }

void ClickTableConveyor::pickPad(const std::shared_ptr<PadObject>& pad) {
    const std::optional<size_t> i = IndexOf(_pads, pad);
    if (!i) {
        padNotFound();
        return;
    }
    _pads.erase(_pads.begin() + std::ptrdiff_t(*i));
    if (_pads.empty()) _click->disableCancel();
}

void ClickTableConveyor::replacePad(const std::shared_ptr<PadObject>& old, const std::shared_ptr<PadObject>& pad) {
    ReplaceIn(_pads, old, pad);
}

void ClickTableConveyor::fadeCountdown() { _countdown.fadeOut(); }

PadList ClickTableConveyor::tick(int32_t delay, double now, bool paused) {
    // Returning here keeps the search time as it is for the length of the pause.
    if (paused) {
        _countdown.pause();
        return {};
    }
    _countdown.resume(*_click);
    const glm::dmat4 rotation = _host->getRotation(false);
    for (const auto& pad : _pads) {
        pad->unzoom(now);
        pad->setOrientation(rotation);
    }
    if (!_pads.empty() && !_click->gameFinished() && _click->ready()) {
        // The times before and after the step let the countdown find the one tick that crosses 6
        // s, for example from 5.99 to 6.01.
        const double before = _newPadsTime;
        _newPadsTime += double(delay) * 0.001;
        _countdown.startOnReaching(MAX_TIME - SOUND_TIME, before, _newPadsTime, *_click);
    }
    if (_newPadsTime >= MAX_TIME) timeout();
    return {};
}

void ClickTableConveyor::timeout() {
    _countdown.drop();
    // The correct pads are collected first, since pickPad erases from _pads and would break a loop
    // running over it.
    PadList settle;
    for (const auto& pad : _pads)
        if (isCorrect(pad)) settle.push_back(pad);
    for (const auto& pad : settle) {
        pad->padObj()->scores = 0;
        const glm::dvec3 pos = pad->position();
        _host->solvePad(pad);
        // Placing the pad may already have taken it off the table; picking it again would trace
        // "pad not found".
        if (contains(pad)) pickPad(pad);
        _scoring->penalty(PlacementScoring::Penalty::SearchTimeout(), pos);
    }
    if (settle.empty()) return;
    _scoring->reset4StarChain();
    // Picks one of three sounds: a draw of 0.5 gives 26, and 26 % 3 is sound 2.
    _click->playMissedPad(int32_t(static_cast<int64_t>(_host->random().next() * 53) % 3));
}

void ClickTableConveyor::onPadClicked(const std::shared_ptr<PadObject>& pad) {
    if (!pad) return;
    const bool correct = isCorrect(pad);
    if (owns(pad)) {
        if (!contains(pad)) return;
        // Copied now, because the stars are shown at the place of the tap even after the pad has
        // been placed.
        const glm::dvec3 pos = pad->position();
        if (correct) {
            fadeCountdown();
            _scoring->resetWrongStars();
            // The score must be taken before the timer goes back to 0 on the next line.
            const int32_t score = PlacementScoring::TimeScore(_newPadsTime, MIN_TIME, MAX_TIME);
            _newPadsTime = 0;
            const std::shared_ptr<PadObj> cell = pad->padObj();
            _host->solvePad(pad);
            if (contains(pad)) pickPad(pad);
            // Read before judge is called, so that the sound and the add4Stars argument rest on
            // the same count.
            const int32_t c = _scoring->count4Stars();
            const int32_t stars = PlacementScoring::Stars(score);
            // Fewer than four stars play sound stars - 1. Four stars start at sound 3 and climb
            // with the chain: a count of 0 or 1 gives 3, 2 gives 4, 4 gives 6, and 5 falls back to
            // 3.
            _click->playCorrectPad(stars == 4 ? 3 + std::max(0, c % 5 - 1) : stars - 1);
            const PlacementScoring::Judgement j = _scoring->judge(score, pos, true, true);
            if (stars == 4) _host->add4Stars(c > 0);
            cell->scores = j.total;
            return;
        }
        // A wrong tap leaves the pad on the table and the timer running.
        _click->playWrongPad();
        _scoring->wrongTap(pos, true);
        return;
    }
    // From here on the pad is not this player's. Only another player's correct tap matters: it
    // ends the search here too, takes this player's pad for the same cell away and breaks the
    // four-star chain.
    if (!correct || !pad->player()) return;
    fadeCountdown();
    const std::shared_ptr<PadObject> mine = pad->padObj()->getPad(_host->playerIndex());
    if (mine && contains(mine)) {
        pickPad(mine);
        _click->removePad(mine);
    }
    _scoring->reset4StarChain();
    _newPadsTime = 0;
}

void ClickTableConveyor::onFinished(bool) {
    if (!_click->allPlayersFinished()) return;
    fadeCountdown();
    for (const auto& pad : _pads)
        if (isCorrect(pad)) _host->removePadBorder(pad->padObj());
}

void ClickTableConveyor::clear() {
    fadeCountdown();
    // Disposing does not empty the list, so it is cleared afterwards.
    DisposeAll(_pads, false);
    _pads.clear();
}

// Stays a tenth of the width and depth away from the sides and in the lower part of the height: in
// a box 100 high, y lies 10 to 30 above the floor.
glm::dvec4 ClickTableConveyor::getRandomPosition() const {
    platform::Random& random = _host->random();
    const glm::dvec3 size = _box2 - _box1;
    return {_box1.x + size.x * (0.1 + 0.8 * random.next()), _box1.y + size.y * (0.1 + 0.2 * random.next()),
            _box1.z + size.z * (0.1 + 0.8 * random.next()), 1};
}

void ClickTableConveyor::addClipPlanes(Rectangle& clip, Rectangle&) {
    // The far edge is projected to a screen y, and the clip can only shrink: with clip.y 100 and
    // the edge at 500, a height of 600 becomes 400 while one of 300 stays.
    const double far = _host->view().project(glm::vec3(0.0f, float(_box1.y), float(_box2.z))).y;
    const double height = std::max(0.0, far - clip.y);
    if (height < clip.height) clip.height = height;
}

} // namespace quadrel
