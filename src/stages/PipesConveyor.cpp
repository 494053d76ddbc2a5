/*
 * Deals incoming pads over several PipeConveyor objects and passes the band's questions on to
 * them. addPads moves _nextPipe round modulo _maxPipes, and destPosition and dropNextPad start
 * from the same index, so it must stay below _maxPipes. Dealing, dropping and hit tests cover the
 * active pipes, while searching, picking, replacing and ticking visit all six, so pads in a pipe
 * that a level change made inactive are still ticked and can be picked.
 */
#include "stages/PipesConveyor.h"

#include "stages/IDragHost.h"
#include "stages/PipeBandLayout.h"
#include "stages/PipeConveyor.h"
#include "figure/PadObject.h"

#include <algorithm>

namespace quadrel {

namespace {
/// Pipe i stands this many spacings inward from the anchor, plus one per pipe.
constexpr double FIRST_PIPE_OFFSET = 1.5;
/// The clip edge lies this many spacings inward from the innermost active pipe.
constexpr double CLIP_OFFSET = 0.5;
} // namespace

PipesConveyor::PipesConveyor(std::shared_ptr<IStageHost> host, std::shared_ptr<IDragHost> drag, bool redrop)
    : DragPipeBand(std::move(host), std::move(drag), redrop, PIPE_COUNT) {
    layout();
}

// Pipe 0 stands 1.5 spacings from the anchor, pipe 1 at 2.5 and pipe 5 at 6.5. Inactive pipes are
// placed as well, so a level change needs no new layout.
void PipesConveyor::layout() {
    const glm::dvec3 anchor = PipeBandLayout::AnchorPoint(*_host, *_drag);
    const double inward = PipeBandLayout::Inward(*_drag);
    for (size_t i = 0; i < _pipes.size(); ++i)
        _pipes[i]->setStartPos(anchor + glm::dvec3(inward * (FIRST_PIPE_OFFSET + double(i)) * PIPE_SPACING, 0, 0));
}

glm::dvec3 PipesConveyor::destPosition() const { return _pipes[size_t(_nextPipe)]->destPos(); }

void PipesConveyor::setDifficultyLevel(uint32_t level) {
    // Levels past the table use its last entry: level 9 gives 2 pipes of 3 slots.
    const size_t l = std::min<size_t>(level, PIPES.size() - 1);
    _maxPipes = PIPES[l];
    // Going from 3 pipes to 2 with the turn at pipe 2 would otherwise make addPads index past its
    // shares.
    _nextPipe = 0;
    for (auto& pipe : _pipes) pipe->setPadCount(PADS[l]);
}

void PipesConveyor::init() { _nextPipe = 0; }

PadList PipesConveyor::addPads(const PadList& pads, int32_t scores, PadDestination dest) {
    if (pads.empty()) return {};
    outlineNewPads(pads, scores);
    std::vector<PadList> shares(static_cast<size_t>(_maxPipes));
    for (const auto& pad : pads) {
        shares[size_t(_nextPipe)].push_back(pad);
        _nextPipe = (_nextPipe + 1) % _maxPipes;
    }
    bool first = true;
    for (size_t i = 0; i < shares.size(); ++i) {
        if (shares[i].empty()) continue;
        // The points go along with the first share only, so they are not handed over once per
        // pipe. With three active pipes and the turn at 1, five pads go to 1, 2, 0, 1, 2 and pipe
        // 0 carries the points.
        _pipes[i]->addPads(shares[i], first ? scores : 0, dest);
        first = false;
    }
    return {};
}

PadList PipesConveyor::getAllPads() const { return pipePads(); }

std::shared_ptr<PadObject> PipesConveyor::choosePad(bool pick, bool ignoreExtra) {
    for (auto& pipe : _pipes) {
        const std::shared_ptr<PadObject> bottom = pipe->getPadAt(0);
        // A special pad at the bottom sends the search to the next pipe, not to the slot above.
        if (!bottom || (ignoreExtra && bottom->special())) continue;
        if (pick) pickPad(bottom);
        return bottom;
    }
    return nullptr;
}

bool PipesConveyor::contains(const std::shared_ptr<PadObject>& pad) const {
    return std::any_of(_pipes.begin(), _pipes.end(), [&](const auto& pipe) { return pipe->contains(pad); });
}

void PipesConveyor::pickPad(const std::shared_ptr<PadObject>& pad) {
    for (auto& pipe : _pipes)
        if (pipe->contains(pad)) return pipe->pickPad(pad);
}

PadList PipesConveyor::tickPipes(int32_t delay, double now, bool still) {
    PadList out;
    for (auto& pipe : _pipes) {
        const PadList left = pipe->tick(delay, now, still);
        out.insert(out.end(), left.begin(), left.end());
    }
    return out;
}

void PipesConveyor::replacePad(const std::shared_ptr<PadObject>& old, const std::shared_ptr<PadObject>& pad) {
    for (auto& pipe : _pipes) pipe->replacePad(old, pad);
}

std::shared_ptr<PadObject> PipesConveyor::dropNextPad() {
    for (int32_t k = 0; k < _maxPipes; ++k) {
        // With the turn at 2 of 3 pipes the order is 2, 0, 1; the turn itself does not move.
        PipeConveyor& pipe = *_pipes[size_t((_nextPipe + k) % _maxPipes)];
        const PadList pads = pipe.getAllPads();
        if (pads.empty()) continue;
        const std::shared_ptr<PadObject> oldest = pads.back();
        pickPad(oldest);
        return oldest;
    }
    return nullptr;
}

void PipesConveyor::addClipPlanes(Rectangle& clip, Rectangle&) {
    clipInwardOf(_pipes[size_t(_maxPipes - 1)]->startPos(), CLIP_OFFSET, clip);
}

int32_t PipesConveyor::getPipe(double viewX, double viewY) const {
    for (int32_t i = 0; i < _maxPipes; ++i)
        if (_pipes[size_t(i)]->isInside(viewX, viewY)) return i;
    return -1;
}

PipeConveyor* PipesConveyor::pipeAt(double viewX, double viewY) const {
    const int32_t i = getPipe(viewX, viewY);
    return i >= 0 ? _pipes[size_t(i)].get() : nullptr;
}

} // namespace quadrel
