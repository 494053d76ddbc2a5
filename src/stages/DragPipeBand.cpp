/*
 * Runs the shared frame, click and clean-up of a band of pipes, with the layout and the feeding
 * left to the derived band. A frame goes through tick: it settles whether the band stands still,
 * hands that to tickPipes and gives back the pads it returns. The tutorial reaches the pads
 * through callbacks into pipePads and contains. A click is matched by pipeAt, and the held pad
 * goes from the host into that pipe. The constructor joins the pointer chain and clear leaves it,
 * so a cleared band gets no more clicks through it.
 */
#include "stages/DragPipeBand.h"

#include "core/PadFlags.h"
#include "stages/IDragHost.h"
#include "stages/PipeBandLayout.h"
#include "stages/PipeConveyor.h"
#include "figure/PadObject.h"

namespace quadrel {

namespace {
/// Seconds an automatic flip would block the next one.
constexpr double AUTO_FLIP_IGNORE = 10;
/// The four-star indicator runs through its pictures over this many seconds after a placement.
constexpr double FOUR_STAR_SECONDS = 4;
} // namespace

DragPipeBand::DragPipeBand(std::shared_ptr<IStageHost> host, std::shared_ptr<IDragHost> drag, bool redrop,
                           size_t count)
    : ConveyorBase(std::move(host)), _drag(std::move(drag)), _redropPads(redrop),
      _tutorial([this] { return pipePads(); }, [this](const std::shared_ptr<PadObject>& p) { return contains(p); }) {
    // The base has taken over host by now, so the pipes must be given _host; the moved-from
    // parameter is empty. The same holds for _drag below.
    for (size_t i = 0; i < count; ++i) _pipes.push_back(std::make_unique<PipeConveyor>(_host));
    _drag->addMouseControl(this);
    _tutorial.setHost(_drag->tutorialHost());
}

DragPipeBand::~DragPipeBand() = default;

void DragPipeBand::reposition(const glm::dvec4&, const glm::dvec4&) { layout(); }

PadList DragPipeBand::pipePads() const {
    PadList all;
    for (const auto& pipe : _pipes) {
        const PadList pads = pipe->getAllPads();
        all.insert(all.end(), pads.begin(), pads.end());
    }
    return all;
}

void DragPipeBand::outlineNewPads(const PadList& pads, int32_t scores) const {
    const uint32_t flags = _host->gameFlags();
    if (scores == 0 && (flags & PadFlags::FLAG_OUTLINE_NEW_PADS) && !(flags & PadFlags::FLAG_SHOW_ALL_PADS))
        for (const auto& pad : pads) pad->setTutorial(true);
}

PadList DragPipeBand::tick(int32_t delay, double now, bool paused) {
    // The tutorial dialog stops the band like a pause, so the demo's clock and the star indicator
    // stand still behind it.
    const bool still = paused || _drag->tutorialDialogVisible();
    _drag->setAutoFlipIgnoreDefaultTime(AUTO_FLIP_IGNORE);
    _host->notPerfect();
    const PadList out = tickPipes(delay, now, still);
    if (!still) {
        // The delay comes in milliseconds and the demo counts seconds: 16 becomes 0.016.
        _tutorial.advance(delay / 1000.0);
        _host->progress4Stars(_drag->timeSinceLastConnect() / FOUR_STAR_SECONDS);
    }
    return out;
}

void DragPipeBand::tutorial() { _tutorial.tutorial(); }

void DragPipeBand::clear() {
    for (auto& pipe : _pipes) pipe->clear();
    _drag->removeMouseControl(this);
}

void DragPipeBand::clipInwardOf(const glm::dvec3& start, double spacings, Rectangle& clip) const {
    const glm::dvec3 r = start + glm::dvec3(PipeBandLayout::Inward(*_drag) * spacings * PIPE_SPACING, 0, 0);
    PipeBandLayout::ClipAt(*_host, *_drag, r, clip);
}

bool DragPipeBand::check(gfx::Node*, double viewX, double viewY) {
    return _redropPads && pipeAt(viewX, viewY) != nullptr;
}

void DragPipeBand::onClick(gfx::Node* target, double viewX, double viewY, bool altKey, bool ctrlKey,
                           bool shiftKey) {
    PipeConveyor* const pipe = pipeAt(viewX, viewY);
    const std::shared_ptr<PadObject> held = _host->activePad();
    // Without a pipe, a held pad or the redrop rule, the click stays an ordinary click of the game
    // view.
    if (!pipe || !held || !_redropPads) return _drag->viewClick(target, viewX, viewY, altKey, ctrlKey, shiftKey);
    pipe->takeBack(held);
    _host->rethrowPad(held);
}

} // namespace quadrel
