/*
 * Deals incoming pads in turn over a row of vertical pipes and acts as one band towards the game.
 * The difficulty level sets how many pipes are active and _nextPipe marks whose turn it is;
 * dealing, dropping and clicks use the active pipes, while ticking, searching and clearing go
 * through the whole row. tick() moves the pipes and, unless paused, the finger demo and the
 * four-star indicator. The constructor registers the band for mouse control and clear() takes it
 * off again.
 */
#include "conveyor/PipesConveyor.h"

#include "PadFlags.h"
#include "conveyor/GameDragHost.h"
#include "conveyor/GameStageHost.h"
#include "conveyor/IDragHost.h"
#include "conveyor/PipeBandLayout.h"
#include "conveyor/PipeConveyor.h"
#include "pads/PadObject.h"

#include <algorithm>

namespace quadrel {

namespace {
/// Pipe i stands this many spacings inward from the anchor, plus one per pipe.
constexpr double FIRST_PIPE_OFFSET = 1.5;
/// The clip edge lies this many spacings inward from the innermost active pipe.
constexpr double CLIP_OFFSET = 0.5;
/// Seconds an automatic flip would block the next one.
constexpr double AUTO_FLIP_IGNORE = 10;
/// The four-star indicator runs through its pictures over this many seconds after a placement.
constexpr double FOUR_STAR_SECONDS = 4;
} // namespace

PipesConveyor::PipesConveyor(gfx::View& view, GameScreen& gameScreen, Quadrel3D& quadrel3D, bool redrop,
                             Player& player)
    : PipesConveyor(std::make_shared<GameStageHost>(view, quadrel3D, player),
                    std::make_shared<GameDragHost>(view, quadrel3D, &gameScreen, player), redrop) {}

// The demo's two callbacks capture this, so they are valid only while the band stays at its
// address.
PipesConveyor::PipesConveyor(std::shared_ptr<IStageHost> host, std::shared_ptr<IDragHost> drag, bool redrop)
    : ConveyorBase(std::move(host)), _drag(std::move(drag)), _redropPads(redrop),
      _tutorial([this] { return getAllPads(); }, [this](const std::shared_ptr<PadObject>& p) { return contains(p); }) {
    for (auto& pipe : _pipes) pipe = std::make_unique<PipeConveyor>(_host);
    _drag->addMouseControl(this);
    _tutorial.setHost(_drag->tutorialHost());
    // Comes last because it sets a start point on each pipe, and so needs them built.
    layout();
}

PipesConveyor::~PipesConveyor() = default;

void PipesConveyor::layout() {
    const glm::dvec3 anchor = PipeBandLayout::AnchorPoint(*_host, *_drag);
    const double inward = PipeBandLayout::Inward(*_drag);
    // In units of sDist, pipe 0 stands 1.5 from the anchor and pipe 2 stands 3.5. Inactive pipes
    // are placed too, so a change of level needs no new layout.
    for (size_t i = 0; i < _pipes.size(); ++i)
        _pipes[i]->setStartPos(anchor + glm::dvec3(inward * (FIRST_PIPE_OFFSET + double(i)) * sDist, 0, 0));
}

void PipesConveyor::reposition(Quadrel3D&, const glm::dvec4&, const glm::dvec4&) { layout(); }

glm::dvec3 PipesConveyor::destPosition() const { return _pipes[size_t(_nextPipe)]->destPos(); }

void PipesConveyor::setDifficultyLevel(uint32_t level) {
    // A level past the end of the table uses its last entry.
    const size_t l = std::min<size_t>(level, sPipes.size() - 1);
    _maxPipes = sPipes[l];
    // The turn must stay below _maxPipes, because addPads() uses it as an index into a list of
    // that size.
    _nextPipe = 0;
    for (auto& pipe : _pipes) pipe->setPadCount(sPads[l]);
}

void PipesConveyor::init() { _nextPipe = 0; }

PadList PipesConveyor::addPads(const PadList& pads, int32_t scores, PadDestination dest) {
    if (pads.empty()) return {};
    const uint32_t flags = _host->gameFlags();
    // Marked before the deal, and only for a batch that comes with no scores.
    if (scores == 0 && (flags & PadFlags::FLAG_OUTLINE_NEW_PADS) && !(flags & PadFlags::FLAG_SHOW_ALL_PADS))
        for (const auto& pad : pads) pad->setTutorial(true);
    // Collected per pipe first, so each pipe gets its share in one call. With 3 active pipes and
    // _nextPipe at 2, four pads go to pipes 2, 0, 1, 2 and the turn ends at 0.
    std::vector<PadList> shares(static_cast<size_t>(_maxPipes));
    for (const auto& pad : pads) {
        shares[size_t(_nextPipe)].push_back(pad);
        _nextPipe = (_nextPipe + 1) % _maxPipes;
    }
    bool first = true;
    for (size_t i = 0; i < shares.size(); ++i) {
        if (shares[i].empty()) continue;
        // The scores go along once, with the lowest-numbered pipe that has a share; the others get
        // 0.
        _pipes[i]->addPads(shares[i], first ? scores : 0, dest);
        first = false;
    }
    return {};
}

PadList PipesConveyor::getAllPads() {
    PadList all;
    for (auto& pipe : _pipes) {
        const PadList pads = pipe->getAllPads();
        all.insert(all.end(), pads.begin(), pads.end());
    }
    return all;
}

std::shared_ptr<PadObject> PipesConveyor::choosePad(bool pick, bool ignoreExtra) {
    for (auto& pipe : _pipes) {
        const std::shared_ptr<PadObject> bottom = pipe->getPadAt(0);
        // Looks at one pad per pipe: if that pad is special and extras are ignored, the whole pipe
        // is passed over.
        if (!bottom || (ignoreExtra && bottom->special())) continue;
        if (pick) pickPad(bottom);
        return bottom;
    }
    return nullptr;
}

bool PipesConveyor::contains(const std::shared_ptr<PadObject>& pad) {
    return std::any_of(_pipes.begin(), _pipes.end(), [&](const auto& pipe) { return pipe->contains(pad); });
}

// A pad that no pipe holds is ignored.
void PipesConveyor::pickPad(const std::shared_ptr<PadObject>& pad) {
    for (auto& pipe : _pipes)
        if (pipe->contains(pad)) return pipe->pickPad(pad);
}

// An open tutorial dialog stops the band just as a pause does.
bool PipesConveyor::framePaused(bool paused) const { return paused || _drag->tutorialDialogVisible(); }

PadList PipesConveyor::tick(int32_t delay, double now, bool paused) {
    const bool still = framePaused(paused);
    _drag->setAutoFlipIgnoreDefaultTime(AUTO_FLIP_IGNORE);
    _host->notPerfect();
    PadList out;
    for (auto& pipe : _pipes) {
        // Pipes are ticked during a pause as well, with the flag set, and what they return is
        // still collected.
        const PadList left = pipe->tick(delay, now, still);
        out.insert(out.end(), left.begin(), left.end());
    }
    if (!still) {
        // delay is in milliseconds, the demo counts seconds: 16 becomes 0.016.
        _tutorial.advance(delay / 1000.0);
        // 3 seconds after a placement this gives 0.75; it is not capped here, so it passes 1 after
        // 4 seconds.
        _host->progress4Stars(_drag->timeSinceLastConnect() / FOUR_STAR_SECONDS);
    }
    return out;
}

void PipesConveyor::tutorial() { _tutorial.tutorial(); }

void PipesConveyor::replacePad(const std::shared_ptr<PadObject>& old, const std::shared_ptr<PadObject>& pad) {
    for (auto& pipe : _pipes) pipe->replacePad(old, pad);
}

void PipesConveyor::onStylus() {
    for (auto& pipe : _pipes) pipe->onStylus();
}

void PipesConveyor::clear() {
    for (auto& pipe : _pipes) pipe->clear();
    _drag->removeMouseControl(this);
}

// Starts at the pipe whose turn is next and wraps round the active ones: with 3 pipes and
// _nextPipe at 1 the order is 1, 2, 0. Returns null when they are all empty.
std::shared_ptr<PadObject> PipesConveyor::dropNextPad() {
    for (int32_t k = 0; k < _maxPipes; ++k) {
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
    // With 3 active pipes the innermost stands at 3.5 spacings, which puts the edge at 4. The
    // second rectangle is left untouched.
    const glm::dvec3 r = _pipes[size_t(_maxPipes - 1)]->startPos() +
                         glm::dvec3(PipeBandLayout::Inward(*_drag) * CLIP_OFFSET * sDist, 0, 0);
    PipeBandLayout::ClipAt(*_host, *_drag, r, clip);
}

// Gives the lowest-numbered active pipe under the point, or -1 for none.
int32_t PipesConveyor::getPipe(double viewX, double viewY) const {
    for (int32_t i = 0; i < _maxPipes; ++i)
        if (_pipes[size_t(i)]->isInside(viewX, viewY)) return i;
    return -1;
}

bool PipesConveyor::check(gfx::Node*, double viewX, double viewY) {
    return _redropPads && getPipe(viewX, viewY) >= 0;
}

void PipesConveyor::onClick(gfx::Node* target, double viewX, double viewY, bool altKey, bool ctrlKey,
                            bool shiftKey) {
    const int32_t i = getPipe(viewX, viewY);
    const std::shared_ptr<PadObject> held = _host->activePad();
    // A click that can't return a pad goes on to the view as an ordinary click, so it isn't lost.
    if (i < 0 || !held || !_redropPads) return _drag->viewClick(target, viewX, viewY, altKey, ctrlKey, shiftKey);
    _pipes[size_t(i)]->takeBack(held);
    _host->rethrowPad(held);
}

} // namespace quadrel
