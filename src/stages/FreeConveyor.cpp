/*
 * Carries pads through a waiting queue and then along a belt, and hands them back to the caller
 * when they reach the end. addPads fills _buffer, tick moves the front of _buffer into a free row
 * of the belt lists, and a later tick returns the pad as leaving. _pads, _row and _time are
 * parallel lists: one index describes one pad, so inserting and erasing must touch all three
 * together. Positions are not stored here but computed in tick from the belt time and the vectors
 * that layout derives from the screen.
 */
#include "stages/FreeConveyor.h"

#include "stages/IBeltHost.h"
#include "view/IGameView.h"
#include "core/PadFlags.h"
#include "gfx/View.h"
#include "figure/PadObject.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace quadrel {

namespace {

// The row offsets across the belt by row count: the belt fills from its middle outwards.
const std::vector<double>& offsetsFor(uint32_t count) {
    // Offsets are in row spacings, and their order is the order in which tick offers pads to the
    // rows. Odd counts have a row on the middle line, even counts straddle it by half a spacing.
    static const std::vector<double> ROWS[FreeConveyor::MAX_ROWS] = {
        {0}, {0.5, -0.5}, {0, 1, -1}, {0.5, -0.5, 1.5, -1.5}, {0, 1, -1, 2, -2}};
    // The clamp keeps the index inside the table: a count of 0 gives the single row {0}, a count
    // of 9 gives the five rows.
    return ROWS[std::clamp<uint32_t>(count, 1, FreeConveyor::MAX_ROWS) - 1];
}

} // namespace

FreeConveyor::FreeConveyor(std::shared_ptr<IStageHost> host, std::shared_ptr<IBeltHost> belt)
    : ConveyorBase(std::move(host)), _belt(std::move(belt)) {
    // This position stays in force when there is no host, because layout then returns before it
    // sets one.
    _rootPos = glm::dvec3(0, 0, IGameView::DIST);
    setRows(1);
    layout();
}

FreeConveyor::~FreeConveyor() = default;

// Pads already riding shift with the new layout at the next tick, since their positions are
// recomputed from their belt times.
void FreeConveyor::reposition(const glm::dvec4&, const glm::dvec4&) { layout(); }

void FreeConveyor::layout() {
    if (!_host) return;
    const glm::dvec3 camera = _host->cameraPosition();
    const glm::dvec3 p = _host->unproject(-SCREEN_RIGHT, SCREEN_TOP, Anchor{.top = true, .right = true});
    // Both ends derive from the same screen point p. The start lies at 1.4 times the figure's
    // distance, the end at that distance and then shifted left and down, which makes the belt run
    // diagonally.
    _start = AtDepth(camera, p, 1.4 * IGameView::DIST);
    _end = AtDepth(camera, p, IGameView::DIST) + glm::dvec3(-150, -100, 0);
    _rootPos = _start;
    // A velocity in units per second: multiplied by a belt time of 0 it gives the start, by 45 the
    // end.
    _moveDir = (_end - _start) / END_TIME;
    // The cross product with the vertical axis is horizontal and perpendicular to the travel. It
    // has zero length when the belt does not move or runs straight up or down, so the x axis
    // stands in and the division by zero is avoided.
    const glm::dvec3 across = glm::cross(_moveDir, glm::dvec3(0, 1, 0));
    const double length = glm::length(across);
    // With the clamped pad scale the rows lie between 27 (30 * 0.9) and 42 (30 * 1.4) units apart.
    _padDir = (length > 0 ? across / length : glm::dvec3(1, 0, 0)) * PAD_DISTANCE *
              std::clamp(_host->padScale(), 0.9, 1.4);
    // Lies on the camera's ray through _end but 20 percent farther away; addClipPlanes projects it
    // to find where the figure's area must stop.
    _endPlane = camera + 1.2 * (_end - camera);
}

// Limiting the level before adding 1 keeps the largest uint32_t from wrapping to 0. Level 2 gives
// three rows, level 4 and above five.
void FreeConveyor::setDifficultyLevel(uint32_t level) { setRows(std::min(level, MAX_ROWS - 1) + 1); }

void FreeConveyor::setRows(uint32_t count) { _rows = offsetsFor(count); }

// A pad whose row no longer exists after setRows lowered the count rides on the middle line.
double FreeConveyor::rowOffset(uint32_t r) const { return r < _rows.size() ? _rows[r] : 0; }

PadList FreeConveyor::addPads(const PadList& pads, int32_t, PadDestination) {
    const uint32_t flags = _host ? _host->gameFlags() : 0;
    // These pads are never stored here, so the belt stays inactive and the whole list goes back to
    // the caller. Without a floor stage they fall from where they are.
    if (flags & PadFlags::FLAG_SHOW_ALL_PADS) {
        IDropArea* floor = _belt ? _belt->floor() : nullptr;
        for (const auto& pad : pads) {
            if (!pad) continue;
            pad->setVisible(true);
            if (floor) pad->setPosition(glm::dvec3(floor->getRandomPosition()));
            pad->randomFall();
        }
        return pads;
    }
    for (const auto& pad : pads) {
        // Null entries must not enter the queue, because tick dereferences the pads it takes from
        // it.
        if (!pad) continue;
        pad->setVisible(false);
        _buffer.push_back(pad);
    }
    if (!pads.empty() && !_active) {
        // The belt becomes active for the rest of the game; the figure's area moves clear of it.
        _active = true;
        if (_belt) _belt->onNewClipPlanes();
    }
    return {};
}

PadList FreeConveyor::getAllPads() const {
    PadList all = _pads;
    all.insert(all.end(), _buffer.begin(), _buffer.end());
    return all;
}

// Draws from the riding pads only; without pick the chosen pad stays on the belt.
std::shared_ptr<PadObject> FreeConveyor::choosePad(bool pick, bool ignoreExtra) {
    if (!_host) return nullptr;
    std::shared_ptr<PadObject> pad = ChooseRandom(_pads, ignoreExtra, _host->random());
    if (pad && pick) pickPad(pad);
    return pad;
}

bool FreeConveyor::contains(const std::shared_ptr<PadObject>& pad) const {
    return IndexOf(_pads, pad).has_value() || IndexOf(_buffer, pad).has_value();
}

void FreeConveyor::pickPad(const std::shared_ptr<PadObject>& pad) {
    // A waiting or unknown pad has no index in _pads, so the call leaves everything unchanged.
    if (const std::optional<size_t> i = IndexOf(_pads, pad)) EraseAt(*i, _pads, _row, _time);
}

std::optional<uint32_t> FreeConveyor::rowOf(const std::shared_ptr<PadObject>& pad) const {
    const std::optional<size_t> i = IndexOf(_pads, pad);
    return i ? std::optional<uint32_t>(_row[*i]) : std::nullopt;
}

std::optional<double> FreeConveyor::beltTime(const std::shared_ptr<PadObject>& pad) const {
    const std::optional<size_t> i = IndexOf(_pads, pad);
    return i ? std::optional<double>(_time[*i]) : std::nullopt;
}

bool FreeConveyor::rowBusy(uint32_t r, double busyUntil) const {
    for (size_t i = 0; i < _pads.size(); ++i)
        if (_row[i] == r && _time[i] < busyUntil) return true;
    return false;
}

PadList FreeConveyor::tick(int32_t delay, double, bool paused) {
    if (paused) return {};
    const double dt = double(delay) / 1000;
    _actTime += dt;
    if (_actTime > END_TIME) _actTime -= END_TIME;

    const glm::dmat4 rotation = _host ? _host->getRotation(false) : glm::dmat4(1.0);
    // Moves and places the riding pads first; pads taken from the queue below are first placed and
    // shown by the next tick.
    for (size_t i = 0; i < _pads.size(); ++i) {
        const double t = _time[i] += dt;
        if (t < MIN_TIME) continue;
        const std::shared_ptr<PadObject>& pad = _pads[i];
        pad->setVisible(true);
        // A pad put onto the belt falls from 37.5 units above its spot onto it in 0.5 s, then rides.
        const double u = std::clamp(t - MIN_TIME, 0.0, FALL_TIME);
        pad->setOrientation(rotation);
        // Negative belt time is the fall, during which max(t, 0) holds the pad over the start of
        // its row. At t = -0.25, u is 0.25 and the pad hangs 150 * (0.25 - 0.0625) = 28.125 units
        // high; from t = 0 the height term is 0.
        pad->setPosition(_rootPos + _padDir * rowOffset(_row[i]) + _moveDir * std::max(t, 0.0) +
                         glm::dvec3(0, GRAVITY * (FALL_TIME * FALL_TIME - u * u), 0));
    }

    const double speed = glm::length(_moveDir);
    // Counted from MIN_TIME because belt times begin there: at 20 units per second a row is busy
    // for 20 s, until belt time 19.5. On a belt without speed a row stays busy until its pad
    // leaves.
    const double busyUntil = speed > 0 ? MIN_TIME + PAD_CONVEYOR_DISTANCE / speed : INFINITY;
    for (uint32_t r = 0; r < _rows.size() && !_buffer.empty(); ++r) {
        if (rowBusy(r, busyUntil)) continue;
        // New pads go to the front of all three lists, which keeps them newest first. A row takes
        // at most one pad per tick.
        _pads.insert(_pads.begin(), _buffer.front());
        _row.insert(_row.begin(), r);
        _time.insert(_time.begin(), MIN_TIME);
        _buffer.erase(_buffer.begin());
    }

    PadList leaving;
    // Walking backwards yields the oldest pads first and lets EraseAt remove an entry without
    // shifting the ones still to be checked.
    for (size_t i = _pads.size(); i-- > 0;) {
        if (_time[i] < END_TIME) continue;
        _pads[i]->randomFall();
        leaving.push_back(_pads[i]);
        EraseAt(i, _pads, _row, _time);
    }
    return leaving;
}

void FreeConveyor::replacePad(const std::shared_ptr<PadObject>& old, const std::shared_ptr<PadObject>& pad) {
    ReplaceIn(_pads, old, pad);
    ReplaceIn(_buffer, old, pad);
}

void FreeConveyor::clear() {
    // The waiting pads are released too: they leave the scene and are disposed like the belt's.
    DisposeAll(_pads, false);
    // _active is not reset, so an activated belt still narrows the clip area after clear.
    DisposeAll(_buffer, false);
    _pads.clear();
    _row.clear();
    _time.clear();
    _buffer.clear();
}

void FreeConveyor::addClipPlanes(Rectangle& clip, Rectangle&) {
    if (!_host || (!_active && _pads.empty() && _buffer.empty())) return;
    // Moves the bound by three row spacings along x, to leave room for the rows beside the middle
    // line.
    const glm::dvec3 bound = _endPlane - glm::dvec3(3 * _padDir.x, 0, 0);
    const glm::vec3 screen = _host->view().project(glm::vec3(bound));
    const double width = std::max(0.0, double(screen.x) - clip.x);
    // Only ever narrows: with clip.x 100 and the bound at 700, a width of 800 becomes 600 and a
    // width of 500 stays.
    if (width < clip.width) clip.width = width;
}

} // namespace quadrel
