/*
 * Feeds one pipe from a store of hidden pads. addPads appends to _storage and _scores in step, so
 * index i names a pad in one and its points in the other, and pickPad, tick and clear shrink both
 * together. tick counts _remainingTime down, moves a random stored pad into the pipe at zero, then
 * ticks the pipe and returns what that pushes out. Only pads in the pipe can be chosen or dropped
 * by choosePad and dropNextPad.
 */
#include "conveyor/SinglePipeConveyor.h"

#include "PadFlags.h"
#include "conveyor/GameDragHost.h"
#include "conveyor/GameStageHost.h"
#include "conveyor/IDragHost.h"
#include "conveyor/PipeBandLayout.h"
#include "conveyor/PipeConveyor.h"
#include "pads/PadObject.h"
#include "platform/Random.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace quadrel {

namespace {
/// The pipe stands this many spacings inward from the anchor; the clip edge as many again.
constexpr double PIPE_OFFSET = 2;
/// Seconds an automatic flip would block the next one.
constexpr double AUTO_FLIP_IGNORE = 10;
/// The four-star indicator runs through its pictures over this many seconds after a placement.
constexpr double FOUR_STAR_SECONDS = 4;
/// choosePad looks at no more slots than this.
constexpr int32_t MAX_CHOOSE_SLOTS = 100;
} // namespace

SinglePipeConveyor::SinglePipeConveyor(gfx::View& view, GameScreen& gameScreen, Quadrel3D& quadrel3D, bool redrop,
                                       Player& player)
    : SinglePipeConveyor(std::make_shared<GameStageHost>(view, quadrel3D, player),
                         std::make_shared<GameDragHost>(view, quadrel3D, &gameScreen, player), redrop) {}

SinglePipeConveyor::SinglePipeConveyor(std::shared_ptr<IStageHost> host, std::shared_ptr<IDragHost> drag,
                                       bool redrop)
    : ConveyorBase(std::move(host)), _drag(std::move(drag)), _redropPads(redrop),
      _tutorial([this] { return _pipe->getAllPads(); },
                [this](const std::shared_ptr<PadObject>& p) { return contains(p); }) {
    // The tutorial's callbacks above and layout() dereference _pipe, which is still null while the
    // initializer list runs, so it is made first here.
    _pipe = std::make_unique<PipeConveyor>(_host);
    _drag->addMouseControl(this);
    _tutorial.setHost(_drag->tutorialHost());
    layout();
}

SinglePipeConveyor::~SinglePipeConveyor() = default;

void SinglePipeConveyor::layout() {
    const glm::dvec3 anchor = PipeBandLayout::AnchorPoint(*_host, *_drag);
    // Where Inward gives 1, the pipe stands 2 x 50 = 100 units along x from the anchor, and
    // addClipPlanes steps another 100 from there.
    _pipe->setStartPos(anchor + glm::dvec3(PipeBandLayout::Inward(*_drag) * PIPE_OFFSET * sDist, 0, 0));
}

void SinglePipeConveyor::reposition(Quadrel3D&, const glm::dvec4&, const glm::dvec4&) { layout(); }

glm::dvec3 SinglePipeConveyor::destPosition() const { return _pipe->destPos(); }

void SinglePipeConveyor::setDifficultyLevel(uint32_t level) {
    // Levels past the table use its last entry: level 7 reads index 4, an interval of 2 seconds
    // and 5 slots. A countdown already running keeps its remaining time.
    const size_t l = std::min<size_t>(level, sPadIntervals.size() - 1);
    _padInterval = sPadIntervals[l];
    _pipe->setPadCount(sPadCounts[l]);
}

std::vector<size_t> SinglePipeConveyor::ShuffleOrder(size_t n, const std::vector<double>& r) {
    std::vector<std::pair<std::string, size_t>> keys;
    for (size_t i = 0; i < n && i < r.size(); ++i) {
        // Example with n = 3 and r = {0.5, 0, 0}: 61728394 mod 99469 is 57614, so the keys are 0 +
        // 57614 x 3 = 172842, 1 and 2. As texts they sort "1", "172842", "2", giving the order 1,
        // 0, 2; sorting numbers would give 1, 2, 0. Keys cannot tie, since each i is below n and
        // leaves a different remainder.
        const auto part = int64_t(std::floor(r[i] * SHUFFLE_SCALE)) % SHUFFLE_MODULUS;
        keys.emplace_back(std::to_string(int64_t(i) + part * int64_t(n)), i);
    }
    std::sort(keys.begin(), keys.end());
    std::vector<size_t> order;
    for (const auto& k : keys) order.push_back(k.second);
    return order;
}

PadList SinglePipeConveyor::addPads(const PadList& pads, int32_t scores, PadDestination) {
    if (pads.empty()) return {};
    const uint32_t flags = _host->gameFlags();
    if (scores == 0 && (flags & PadFlags::FLAG_OUTLINE_NEW_PADS) && !(flags & PadFlags::FLAG_SHOW_ALL_PADS))
        for (const auto& pad : pads) pad->setTutorial(true);
    std::vector<double> r;
    // One draw per pad: ShuffleOrder stops at the end of r, so a shorter r would lose the
    // remaining pads of the batch.
    for (size_t i = 0; i < pads.size(); ++i) r.push_back(_host->random().next());
    for (const size_t i : ShuffleOrder(pads.size(), r)) {
        pads[i]->setVisible(false);
        _storage.push_back(pads[i]);
        _scores.push_back(scores);
    }
    return {};
}

PadList SinglePipeConveyor::getAllPads() {
    PadList all = _storage;
    const PadList piped = _pipe->getAllPads();
    all.insert(all.end(), piped.begin(), piped.end());
    return all;
}

std::shared_ptr<PadObject> SinglePipeConveyor::choosePad(bool pick, bool ignoreExtra) {
    for (int32_t k = 0; k < MAX_CHOOSE_SLOTS; ++k) {
        const std::shared_ptr<PadObject> pad = _pipe->getPadAt(k);
        if (!pad) break;
        if (ignoreExtra && pad->special()) continue;
        // Goes through this class's pickPad, not the pipe's, so that taking the last pad also ends
        // the countdown.
        if (pick) pickPad(pad);
        return pad;
    }
    return nullptr;
}

bool SinglePipeConveyor::contains(const std::shared_ptr<PadObject>& pad) {
    return _pipe->contains(pad) || IndexOf(_storage, pad).has_value();
}

void SinglePipeConveyor::pickPad(const std::shared_ptr<PadObject>& pad) {
    if (_pipe->contains(pad)) {
        _pipe->pickPad(pad);
        // With the countdown at zero, the next unpaused tick drops a stored pad instead of waiting
        // out the interval.
        if (_pipe->getAllPads().empty()) _remainingTime = 0;
        return;
    }
    // A pad given up leaves every list of the stage, the store too; it must not drop into the pipe later.
    if (const auto i = IndexOf(_storage, pad)) EraseAt(*i, _storage, _scores);
}

bool SinglePipeConveyor::framePaused(bool paused) const { return paused || _drag->tutorialDialogVisible(); }

PadList SinglePipeConveyor::tick(int32_t delay, double now, bool paused) {
    const bool still = framePaused(paused);
    _drag->setAutoFlipIgnoreDefaultTime(AUTO_FLIP_IGNORE);
    _host->notPerfect();
    if (!still) {
        // delay is in milliseconds. At an interval of 2, ticks of 500 leave 1.5, 1, 0.5 and 0, so
        // the fourth one drops the next pad.
        _remainingTime -= delay / 1000.0;
        if (_remainingTime <= 0) {
            // Time overrun is discarded, so a long frame drops one pad at most. With an empty
            // store the value rests at zero, and the first pad stored later drops on the next
            // unpaused tick.
            _remainingTime = 0;
            if (!_storage.empty()) {
                // Five stored pads and a draw of 0.7 give 3.5, hence index 3. The min keeps the
                // index in range should the product reach the size.
                const size_t i = std::min(size_t(_host->random().next() * double(_storage.size())),
                                          _storage.size() - 1);
                // Pad and points are copied out before EraseAt removes both entries at i.
                const std::shared_ptr<PadObject> pad = _storage[i];
                const int32_t points = _scores[i];
                EraseAt(i, _storage, _scores);
                pad->setVisible(true);
                _pipe->addPads({pad}, points, std::monostate{});
                _remainingTime = _padInterval;
            }
        }
    }
    // The pipe is ticked on paused frames too and told so through still; the countdown, tutorial
    // and indicator stand still.
    const PadList out = _pipe->tick(delay, now, still);
    if (!still) {
        _tutorial.advance(delay / 1000.0);
        _host->progress4Stars(_drag->timeSinceLastConnect() / FOUR_STAR_SECONDS);
    }
    return out;
}

void SinglePipeConveyor::tutorial() { _tutorial.tutorial(); }

void SinglePipeConveyor::replacePad(const std::shared_ptr<PadObject>& old, const std::shared_ptr<PadObject>& pad) {
    if (!ReplaceIn(_storage, old, pad)) _pipe->replacePad(old, pad);
}

void SinglePipeConveyor::onStylus() { _pipe->onStylus(); }

void SinglePipeConveyor::clear() {
    // The stored pads are hidden children of the scene: they are released with the pipe's.
    DisposeAll(_storage, false);
    _storage.clear();
    _scores.clear();
    _pipe->clear();
    _drag->removeMouseControl(this);
}

std::shared_ptr<PadObject> SinglePipeConveyor::dropNextPad() {
    const PadList pads = _pipe->getAllPads();
    if (pads.empty()) return nullptr;
    // The pipe lists its newest pad first, so the last entry is the oldest.
    const std::shared_ptr<PadObject> oldest = pads.back();
    pickPad(oldest);
    return oldest;
}

void SinglePipeConveyor::addClipPlanes(Rectangle& clip, Rectangle&) {
    const glm::dvec3 r =
        _pipe->startPos() + glm::dvec3(PipeBandLayout::Inward(*_drag) * PIPE_OFFSET * sDist, 0, 0);
    PipeBandLayout::ClipAt(*_host, *_drag, r, clip);
}

bool SinglePipeConveyor::check(gfx::Node*, double viewX, double viewY) {
    return _redropPads && _pipe->isInside(viewX, viewY);
}

void SinglePipeConveyor::onClick(gfx::Node* target, double viewX, double viewY, bool altKey, bool ctrlKey,
                                 bool shiftKey) {
    const std::shared_ptr<PadObject> held = _host->activePad();
    // A click that misses the pipe, comes with no held pad or finds redrop off goes on to the game
    // view.
    if (!_pipe->isInside(viewX, viewY) || !held || !_redropPads)
        return _drag->viewClick(target, viewX, viewY, altKey, ctrlKey, shiftKey);
    _pipe->takeBack(held);
    _host->rethrowPad(held);
}

} // namespace quadrel
