#pragma once
// The common part of the two drag pipe bands (the multi-pipe and the
// single-pipe band): the pipes, the place in the game view's pointer chain
// with the redrop click (with redrop on, a click on a pipe puts the held pad
// back into it), the drag tutorial over the pads of the pipes, the new-pad
// outline of a batch and the frame around the band's own pipe work (the
// game is never perfect, the automatic flip's pause, the tutorial's step and
// the four-star indicator). A band derives from it, lays its pipes out and
// feeds them.
#include "figure/IMouseControl.h"
#include "stages/ConveyorBase.h"
#include "stages/DragTutorial.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace quadrel {

class IDragHost;
class PipeConveyor;

class DragPipeBand : public ConveyorBase, public IMouseControl {
public:
    /// Spacing unit of the layout offsets, world units.
    static constexpr double PIPE_SPACING = 50;

    /// Defined where the pipe class is complete; the game view's reset, not the band's end, empties the chain.
    ~DragPipeBand() override;

    /// Lays the pipes out from the usable area's edge on the player's hand side (the points are not used).
    void reposition(const glm::dvec4& dropPosition, const glm::dvec4& conveyorEnd) override;
    /// Marks the game not perfect, lets the band work its pipes, steps the tutorial, feeds the four-star
    /// indicator; returns the pads the pipes pushed out.
    PadList tick(int32_t delay, double now, bool paused) final;
    /// Leaves, brings back or starts the drag tutorial.
    void tutorial() override;
    /// Clears every pipe and leaves the pointer chain.
    void clear() override;

    /// With redrop on: the point lies on a pipe that takes pads back.
    bool check(gfx::Node* target, double viewX, double viewY) override;
    /// Nothing.
    void onMouseEnter(gfx::Node*) override {}
    /// Nothing.
    void onMouseLeave(gfx::Node*) override {}
    /// Puts the held pad back into the pipe under the point, else hands the click to the game view.
    void onClick(gfx::Node* target, double viewX, double viewY, bool altKey, bool ctrlKey, bool shiftKey) override;
    /// Nothing.
    void onStartMovePressed(gfx::Node*, int32_t, double, double, bool, bool, bool) override {}
    /// Nothing.
    void onEndMovePressed(gfx::Node*, int32_t, double, double, bool, bool, bool) override {}
    /// Nothing.
    void onMovePressed(gfx::Node*, int32_t, double, double, bool, bool, bool) override {}

    /// The drag tutorial's state machine.
    DragTutorial& dragTutorial() { return _tutorial; }

protected:
    /// A band of count pipes talking to the game through host and drag (the pipes share host); joins the
    /// pointer chain.
    DragPipeBand(std::shared_ptr<IStageHost> host, std::shared_ptr<IDragHost> drag, bool redrop, size_t count);

    /// Lays the pipes out from the screen.
    virtual void layout() = 0;
    /// The band's own work in a frame (still: paused, or the tutorial dialog shows); the pads pushed out.
    virtual PadList tickPipes(int32_t delay, double now, bool still) = 0;
    /// The pipe that takes a pad back at the view pixel, or null.
    virtual PipeConveyor* pipeAt(double viewX, double viewY) const = 0;

    /// A batch that brings no points gets the new-pad outline where the game flags ask for it.
    void outlineNewPads(const PadList& pads, int32_t scores) const;
    /// Narrows clip so that it ends spacings x PIPE_SPACING inward of the pipe start `start`.
    void clipInwardOf(const glm::dvec3& start, double spacings, Rectangle& clip) const;
    /// The pads of the pipes in pipe order, each pipe's newest first.
    PadList pipePads() const;

    std::shared_ptr<IDragHost> _drag;
    bool _redropPads;
    DragTutorial _tutorial;
    std::vector<std::unique_ptr<PipeConveyor>> _pipes;
};

} // namespace quadrel
