/*
 * Drives a column of falling pads from slot indices that count up from the bottom, while the pad
 * list itself runs newest first. Adding a pad gives it the lowest free index, removing one lowers
 * the indices above it, and tick then lets each pad drop towards the slot its index names. Five
 * parallel lists share one position per pad, so an insertion or removal must touch them all. The
 * slot list is empty until a start point or count is set, which has to happen before tick moves
 * pads.
 */
#include "stages/PipeConveyor.h"

#include "core/PadFlags.h"
#include "gfx/View.h"
#include "figure/PadObject.h"

#include <algorithm>

namespace quadrel {

namespace {
/// The base line lies this far below the start point: the reference count times the reference spacing.
constexpr double BASE_DROP = PipeConveyor::PAD_COUNT * PipeConveyor::PIPE_PAD_DISTANCE;
/// A pad enters at this many times the fall acceleration, as a speed.
constexpr double ENTRY_SPEED_FACTOR = 2.5;
/// The slot spacing of setPadDistance spans this many reference spacings from the base line to the entry point.
constexpr double DISTANCE_SPAN = 9;
} // namespace

PipeConveyor::PipeConveyor(std::shared_ptr<IStageHost> host) : ConveyorBase(std::move(host)) {}

glm::dvec3 PipeConveyor::getDestPosition(int32_t i) const {
    // Counts down from the top, unlike the stored indices. With 8 slots 50 apart, i = 0 lies at
    // the start height, i = 7 lies 350 below it and i = -1 lies 50 above.
    return {_start.x, _start.y - BASE_DROP + (_padCount - i) * _padDistance, _start.z};
}

glm::dvec3 PipeConveyor::destPos() const { return getDestPosition(-1); }

void PipeConveyor::reposition(const glm::dvec4& dropPosition, const glm::dvec4&) {
    setStartPos(glm::dvec3(dropPosition));
}

void PipeConveyor::setStartPos(const glm::dvec3& start) {
    _start = start;
    relayout();
}

void PipeConveyor::takeBack(const std::shared_ptr<PadObject>& pad) {
    // Read first, because addPads overwrites the position with the entry point.
    const glm::dvec3 held = pad->position();
    addPads({pad}, 0, std::monostate{});
    const glm::dvec3 seen = AtDepth(_host->cameraPosition(), held, pad->z());
    pad->setY(seen.y);
}

void PipeConveyor::relayout() {
    _destPositions.clear();
    // k counts from the bottom, hence the reversed argument. Held pads get only the new x here;
    // tick brings y and z.
    for (int32_t k = 0; k < _padCount; ++k) _destPositions.push_back(getDestPosition(_padCount - 1 - k));
    for (const auto& pad : _pads) pad->setX(_start.x);
}

void PipeConveyor::setPadCount(int32_t pads) {
    _padCount = std::max(pads, 1);
    relayout();
}

void PipeConveyor::setPadDistance(int32_t pads) {
    _padCount = std::max(pads, 1);
    // The base line is fixed, so the spacing sets the top: 5 pads give 450 / 6 = 75, and six
    // spacings above the base line at -400 end at +50.
    _padDistance = PIPE_PAD_DISTANCE * DISTANCE_SPAN / (_padCount + 1);
    relayout();
}

int32_t PipeConveyor::slotHolders() const {
    return int32_t(
        std::count_if(_indices.begin(), _indices.end(), [this](int32_t i) { return i >= 0 && i < _padCount; }));
}

size_t PipeConveyor::indexOf(const PadObject* pad) const {
    for (size_t i = 0; i < _pads.size(); ++i)
        if (_pads[i].get() == pad) return i;
    return _pads.size();
}

void PipeConveyor::addPad(const std::shared_ptr<PadObject>& pad, double time, double points) {
    // Only pads that hold a slot count: a pushed-out pad waiting to leave, or one beyond a smaller count,
    // frees its slot at once.
    int32_t index = slotHolders();
    if (index >= _padCount) {
        // In a full pipe of 8, indices 7 to 0 become 6 to -1 and the newcomer gets 7. The -1 marks
        // the pad that tick hands out.
        for (int32_t& i : _indices)
            if (i >= 0 && i < _padCount) --i;
        index = _padCount - 1;
    }
    _pads.insert(_pads.begin(), pad);
    _speed.insert(_speed.begin(), ENTRY_SPEED_FACTOR * _maxAccel);
    _time.insert(_time.begin(), time);
    _score.insert(_score.begin(), points);
    _indices.insert(_indices.begin(), index);
}

void PipeConveyor::removePad(size_t i) {
    const int32_t index = _indices[i];
    _pads.erase(_pads.begin() + ptrdiff_t(i));
    _speed.erase(_speed.begin() + ptrdiff_t(i));
    _time.erase(_time.begin() + ptrdiff_t(i));
    _score.erase(_score.begin() + ptrdiff_t(i));
    _indices.erase(_indices.begin() + ptrdiff_t(i));
    // A pushed-out pad holds no slot, and addPad has already lowered the others, so lowering them
    // again would give two pads one slot.
    if (index < 0) return;
    for (int32_t& k : _indices)
        if (k > index) --k;
}

PadList PipeConveyor::addPads(const PadList& pads, int32_t scores, PadDestination dest) {
    if (pads.empty()) return {};
    const bool fromFlight = !std::holds_alternative<std::monostate>(dest);
    for (size_t i = 0; i < pads.size(); ++i) {
        const auto& pad = pads[i];
        // A negative time is a wait: the third pad starts at -0.2 s. The points go to the first
        // pad alone, so the batch's score is kept once.
        addPad(pad, -_padDelay * double(i), i == 0 ? double(scores) : 0.0);
        pad->setPosition(getDestPosition(-1 - int32_t(i)));
        pad->setVisible(true);
        if (!fromFlight) pad->setInvisible(true);
    }
    const uint32_t flags = _host->gameFlags();
    if (scores == 0 && (flags & PadFlags::FLAG_OUTLINE_NEW_PADS) && !(flags & PadFlags::FLAG_SHOW_ALL_PADS))
        for (const auto& pad : pads) pad->setTutorial(true);
    return {};
}

PadList PipeConveyor::getAllPads() const { return _pads; }

bool PipeConveyor::contains(const std::shared_ptr<PadObject>& pad) const { return indexOf(pad.get()) < _pads.size(); }

void PipeConveyor::pickPad(const std::shared_ptr<PadObject>& pad) {
    for (const auto& held : _pads) held->setTutorial(false);
    const size_t i = indexOf(pad.get());
    if (i < _pads.size()) removePad(i);
}

PadList PipeConveyor::tick(int32_t delay, double now, bool paused) {
    const double dt = paused ? 0.0 : delay / 1000.0;
    const glm::dmat4 rotation = _host->getRotation(false);
    std::vector<size_t> leaving;
    for (size_t i = 0; i < _pads.size(); ++i) {
        PadObject& pad = *_pads[i];
        pad.unzoom(now);
        const double before = _time[i];
        _time[i] += dt;
        if (_time[i] <= 0) continue;
        // True just once per pad, on the tick where its time passes zero.
        if (before <= 0) pad.setInvisible(false);
        const int32_t index = _indices[i];
        if (index < 0 || index >= _padCount) {
            // Only noted here, since removing now would shift the list positions still to be
            // visited.
            if (!paused) leaving.push_back(i);
            continue;
        }
        const glm::dvec3& slot = _destPositions[size_t(index)];
        // Speed grows before the move: an entering pad at 750 with a 20 ms tick reaches 756 and
        // drops 15.12. A resting pad gains speed too, but the clamp below sets it back to 0 in the
        // same tick.
        _speed[i] += _maxAccel * dt;
        glm::dvec3 p{slot.x, pad.y() - _speed[i] * dt, slot.z};
        if (p.y <= slot.y) {
            p.y = slot.y;
            _speed[i] = 0;
        }
        glm::dmat4 m = rotation;
        m[3] = glm::dvec4(p, 1);
        pad.setTransform(m);
    }
    PadList out;
    for (size_t i : leaving) out.push_back(_pads[i]);
    // Looked up by pointer, as every removal makes the positions in leaving stale.
    for (const auto& pad : out) removePad(indexOf(pad.get()));
    return out;
}

void PipeConveyor::replacePad(const std::shared_ptr<PadObject>& old, const std::shared_ptr<PadObject>& pad) {
    const size_t i = indexOf(old.get());
    // Only the pointer changes: the fall goes on from the new pad's own y.
    if (i < _pads.size()) _pads[i] = pad;
}

void PipeConveyor::clear() {
    DisposeAll(_pads, false);
    _pads.clear();
    _speed.clear();
    _time.clear();
    _score.clear();
    _indices.clear();
}

std::shared_ptr<PadObject> PipeConveyor::getPadAt(int32_t i) const {
    for (size_t k = 0; k < _pads.size(); ++k)
        if (_indices[k] == i) return _pads[k];
    return nullptr;
}

int32_t PipeConveyor::slotOf(const std::shared_ptr<PadObject>& pad) const {
    const size_t i = indexOf(pad.get());
    return i < _pads.size() ? _indices[i] : -1;
}

bool PipeConveyor::hasFallingPads() const {
    // A pad still waiting already carries its entry speed, so it counts as falling.
    return std::any_of(_speed.begin(), _speed.end(), [](double s) { return s != 0; });
}

double PipeConveyor::getSpeed(const std::shared_ptr<PadObject>& pad) const {
    const size_t i = indexOf(pad.get());
    return i < _pads.size() ? _speed[i] : 0.0;
}

double PipeConveyor::getScore(const std::shared_ptr<PadObject>& pad) const {
    const size_t i = indexOf(pad.get());
    return i < _pads.size() ? _score[i] : 0.0;
}

bool PipeConveyor::isInside(double x, double y) const {
    if (_destPositions.empty()) return false;
    const glm::dvec3 top = _destPositions.back() + glm::dvec3(-HIT_MARGIN, HIT_MARGIN, 0);
    // With 3 of 8 slots held the area starts at index 3; a full pipe still leaves its top slot as
    // target.
    const int32_t free = std::min(_padCount - 1, slotHolders());
    const glm::dvec3 low = _destPositions[size_t(free)] + glm::dvec3(HIT_MARGIN, -HIT_MARGIN, 0);
    const glm::vec3 a = _host->view().project(glm::vec3(top));
    const glm::vec3 b = _host->view().project(glm::vec3(low));
    return x >= std::min(a.x, b.x) && x <= std::max(a.x, b.x) && y >= std::min(a.y, b.y) && y <= std::max(a.y, b.y);
}

} // namespace quadrel
