/*
 * Holds pads back in a store and feeds them to one pipe on a timer. addPads fills _storage and
 * _scores, tickPipes moves a random entry into the pipe when _remainingTime runs out, and pickPad
 * zeroes that time when it empties the pipe. The two lists are parallel, index i in both belonging
 * to the same pad, so they must grow, shrink and be cleared together. choosePad and dropNextPad
 * look only at the pipe, while contains, pickPad and replacePad cover the store too.
 */
#include "stages/SinglePipeConveyor.h"

#include "stages/IDragHost.h"
#include "stages/PipeBandLayout.h"
#include "stages/PipeConveyor.h"
#include "figure/PadObject.h"
#include "platform/Random.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace quadrel {

namespace {
/// The pipe stands this many spacings inward from the anchor; the clip edge as many again.
constexpr double PIPE_OFFSET = 2;
/// choosePad looks at no more slots than this.
constexpr int32_t MAX_CHOOSE_SLOTS = 100;
} // namespace

SinglePipeConveyor::SinglePipeConveyor(std::shared_ptr<IStageHost> host, std::shared_ptr<IDragHost> drag,
                                       bool redrop)
    : DragPipeBand(std::move(host), std::move(drag), redrop, 1) {
    layout();
}

void SinglePipeConveyor::layout() {
    const glm::dvec3 anchor = PipeBandLayout::AnchorPoint(*_host, *_drag);
    pipe().setStartPos(anchor + glm::dvec3(PipeBandLayout::Inward(*_drag) * PIPE_OFFSET * PIPE_SPACING, 0, 0));
}

glm::dvec3 SinglePipeConveyor::destPosition() const { return pipe().destPos(); }

// Levels above 4 count as 4. A wait already running keeps its remaining time; the new interval
// applies from the next drop.
void SinglePipeConveyor::setDifficultyLevel(uint32_t level) {
    const size_t l = std::min<size_t>(level, PAD_INTERVALS.size() - 1);
    _padInterval = PAD_INTERVALS[l];
    pipe().setPadCount(PAD_COUNTS[l]);
}

std::vector<size_t> SinglePipeConveyor::ShuffleOrder(size_t n, const std::vector<double>& r) {
    std::vector<std::pair<std::string, size_t>> keys;
    for (size_t i = 0; i < n && i < r.size(); ++i) {
        const auto part = int64_t(std::floor(r[i] * SHUFFLE_SCALE)) % SHUFFLE_MODULUS;
        // Keys of one batch never tie, since key i leaves remainder i when divided by n. For n = 2
        // and r = {0.5, 0} the random parts are 57614 and 0 and the keys 115228 and 1; as text 1
        // sorts first, giving the order {1, 0}.
        keys.emplace_back(std::to_string(int64_t(i) + part * int64_t(n)), i);
    }
    std::sort(keys.begin(), keys.end());
    std::vector<size_t> order;
    for (const auto& k : keys) order.push_back(k.second);
    return order;
}

PadList SinglePipeConveyor::addPads(const PadList& pads, int32_t scores, PadDestination) {
    if (pads.empty()) return {};
    outlineNewPads(pads, scores);
    std::vector<double> r;
    // ShuffleOrder yields no more positions than it has draws, so each pad needs one or it would
    // be missing from the store.
    for (size_t i = 0; i < pads.size(); ++i) r.push_back(_host->random().next());
    for (const size_t i : ShuffleOrder(pads.size(), r)) {
        pads[i]->setVisible(false);
        _storage.push_back(pads[i]);
        _scores.push_back(scores);
    }
    return {};
}

PadList SinglePipeConveyor::getAllPads() const {
    PadList all = _storage;
    const PadList piped = pipe().getAllPads();
    all.insert(all.end(), piped.begin(), piped.end());
    return all;
}

std::shared_ptr<PadObject> SinglePipeConveyor::choosePad(bool pick, bool ignoreExtra) {
    for (int32_t k = 0; k < MAX_CHOOSE_SLOTS; ++k) {
        const std::shared_ptr<PadObject> pad = pipe().getPadAt(k);
        // The first empty slot ends the search, whereas a special pad is only stepped over.
        if (!pad) break;
        if (ignoreExtra && pad->special()) continue;
        if (pick) pickPad(pad);
        return pad;
    }
    return nullptr;
}

bool SinglePipeConveyor::contains(const std::shared_ptr<PadObject>& pad) const {
    return pipe().contains(pad) || IndexOf(_storage, pad).has_value();
}

void SinglePipeConveyor::pickPad(const std::shared_ptr<PadObject>& pad) {
    if (pipe().contains(pad)) {
        pipe().pickPad(pad);
        // Without this an emptied pipe could stay empty for the rest of the interval.
        if (pipe().getAllPads().empty()) _remainingTime = 0;
        return;
    }
    // A pad given up leaves every list of the stage, the store too; it must not drop into the pipe later.
    if (const auto i = IndexOf(_storage, pad)) EraseAt(*i, _storage, _scores);
}

PadList SinglePipeConveyor::tickPipes(int32_t delay, double now, bool still) {
    // A still tick holds the countdown, but the pipe below is ticked all the same.
    if (!still) {
        _remainingTime -= delay / 1000.0;
        if (_remainingTime <= 0) {
            // Overshoot is not carried over: with 0.01 seconds left, a 16 ms tick gives -0.006,
            // which becomes 0. While the store is empty the wait rests at 0, so the first pad of a
            // later batch drops on the next tick that is not still.
            _remainingTime = 0;
            if (!_storage.empty()) {
                // The upper bound keeps the index valid even if the product rounds up to the
                // store's size.
                const size_t i = std::min(size_t(_host->random().next() * double(_storage.size())),
                                          _storage.size() - 1);
                const std::shared_ptr<PadObject> pad = _storage[i];
                const int32_t points = _scores[i];
                // Pad and points are read first, because after the erase i names another entry or
                // none.
                EraseAt(i, _storage, _scores);
                pad->setVisible(true);
                pipe().addPads({pad}, points, std::monostate{});
                _remainingTime = _padInterval;
            }
        }
    }
    return pipe().tick(delay, now, still);
}

void SinglePipeConveyor::replacePad(const std::shared_ptr<PadObject>& old, const std::shared_ptr<PadObject>& pad) {
    if (!ReplaceIn(_storage, old, pad)) pipe().replacePad(old, pad);
}

void SinglePipeConveyor::clear() {
    // The stored pads are hidden children of the scene: they are released with the pipe's.
    DisposeAll(_storage, false);
    _storage.clear();
    _scores.clear();
    DragPipeBand::clear();
}

std::shared_ptr<PadObject> SinglePipeConveyor::dropNextPad() {
    const PadList pads = pipe().getAllPads();
    if (pads.empty()) return nullptr;
    const std::shared_ptr<PadObject> oldest = pads.back();
    pickPad(oldest);
    return oldest;
}

void SinglePipeConveyor::addClipPlanes(Rectangle& clip, Rectangle&) {
    // The pipe stands 2 spacings from the anchor and the edge 2 further, 4 in all.
    clipInwardOf(pipe().startPos(), PIPE_OFFSET, clip);
}

PipeConveyor* SinglePipeConveyor::pipeAt(double viewX, double viewY) const {
    return pipe().isInside(viewX, viewY) ? _pipes[0].get() : nullptr;
}

} // namespace quadrel
