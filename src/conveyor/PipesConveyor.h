#pragma once
// The band stage of the multi-pipe drag modes: the pads that placements open
// are dealt round-robin over the active pipes (two or three, by level) at the
// player's hand side; a pad that a full pipe pushes out leaves through tick
// towards the floor stage. A member of the game view's pointer chain: with
// redrop on, a mouse click on a pipe puts the held pad back into it. Player
// 0's band runs the drag tutorial where the mode makes it the tutorial master.
#include "IMouseControl.h"
#include "conveyor/ConveyorBase.h"

#include <glm/vec3.hpp>
#include "conveyor/DragTutorial.h"

#include <array>
#include <cstdint>
#include <memory>

namespace gfx {
class View;
}

namespace quadrel {

class GameScreen;
class IDragHost;
class PipeConveyor;
class Player;

class PipesConveyor final : public ConveyorBase, public IMouseControl {
public:
    /// Spacing of the pipes and unit of the layout offsets, world units.
    static constexpr double sDist = 50;
    /// Pipes made by the band; only the active ones receive pads.
    static constexpr int32_t PIPE_COUNT = 6;
    /// Active pipes by level 0 to 4.
    static constexpr std::array<int32_t, 5> sPipes{3, 3, 2, 2, 2};
    /// Slots per pipe by level 0 to 4.
    static constexpr std::array<int32_t, 5> sPads{5, 4, 5, 4, 3};

    /// Makes the six pipes, joins the game view's pointer chain and lays the pipes out.
    PipesConveyor(gfx::View& view, GameScreen& gameScreen, Quadrel3D& quadrel3D, bool redrop, Player& player);
    /// The same talking to the game through host and drag (the pipes share host).
    PipesConveyor(std::shared_ptr<IStageHost> host, std::shared_ptr<IDragHost> drag, bool redrop);
    /// Defined where the pipe class is complete; the game view's reset, not the band's end, empties the chain.
    ~PipesConveyor() override;

    /// Lays out the six pipes from the usable area's edge on the player's hand side (the points are not used).
    void reposition(Quadrel3D& comp, const glm::dvec4& dropPosition, const glm::dvec4& conveyorEnd) override;
    /// Deals the batch round-robin over the active pipes; keeps every pad.
    PadList addPads(const PadList& pads, int32_t scores, PadDestination dest) override;
    /// The pads of pipes 0 to 5 in pipe order, each pipe's newest first.
    PadList getAllPads() override;
    /// The bottom pad of the first pipe whose bottom pad qualifies (with ignoreExtra: carries no special).
    std::shared_ptr<PadObject> choosePad(bool pick, bool ignoreExtra) override;
    /// Some pipe holds the pad.
    bool contains(const std::shared_ptr<PadObject>& pad) override;
    /// The pipe that holds the pad lets go of it.
    void pickPad(const std::shared_ptr<PadObject>& pad) override;
    /// Marks the game not perfect, ticks the pipes, steps the tutorial, feeds the four-star indicator;
    /// returns the pads the pipes pushed out.
    PadList tick(int32_t delay, double now, bool paused) override;
    /// Leaves, brings back or starts the drag tutorial.
    void tutorial() override;
    /// Asked of every pipe.
    void replacePad(const std::shared_ptr<PadObject>& old, const std::shared_ptr<PadObject>& pad) override;
    /// Passed to every pipe (no effect there).
    void onStylus() override;
    /// Clears every pipe and leaves the pointer chain.
    void clear() override;
    /// Dealing starts at pipe 0 again.
    void init() override;
    /// Active pipes and slots of the level; dealing starts at pipe 0 again.
    void setDifficultyLevel(uint32_t level) override;
    /// The oldest pad of the first active pipe holding pads, from the dealing pipe on; picked; null when empty.
    std::shared_ptr<PadObject> dropNextPad() override;
    /// Moves clip's edge on the hand side off the pipes; center stays.
    void addClipPlanes(Rectangle& clip, Rectangle& center) override;

    /// With redrop on: the point lies on an active pipe.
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

    /// The entry point of the pipe that receives the next pad.
    glm::dvec3 destPosition() const override;
    /// The first active pipe whose free part lies under the view pixel, else -1.
    int32_t getPipe(double viewX, double viewY) const;
    /// Pipe i (0 to 5).
    PipeConveyor& pipe(int32_t i) const { return *_pipes[size_t(i)]; }
    /// The active pipe that receives the next pad.
    int32_t nextPipe() const { return _nextPipe; }
    /// The number of active pipes.
    int32_t maxPipes() const { return _maxPipes; }
    /// The drag tutorial's state machine.
    DragTutorial& dragTutorial() { return _tutorial; }

private:
    std::shared_ptr<IDragHost> _drag;
    int32_t _nextPipe = 0;
    int32_t _maxPipes = 3;
    bool _redropPads;
    DragTutorial _tutorial;
    std::array<std::unique_ptr<PipeConveyor>, PIPE_COUNT> _pipes;
    /// The frame counts as paused: the game is, or the tutorial dialog shows.
    bool framePaused(bool paused) const;
    /// Lays the pipes out from the screen.
    void layout();
};

} // namespace quadrel
