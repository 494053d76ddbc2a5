#pragma once
// The band stage of the single-pipe drag mode: the pads that placements open
// wait hidden in a store, shuffled, and drop one at a time into the one pipe
// at an interval set by the level; a pad that the full pipe pushes out leaves
// through tick towards the floor stage. A member of the game view's pointer
// chain (redrop by mouse click) and the mode's drag-tutorial master.
#include "IMouseControl.h"
#include "conveyor/ConveyorBase.h"

#include <glm/vec3.hpp>
#include "conveyor/DragTutorial.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace gfx {
class View;
}

namespace quadrel {

class GameScreen;
class IDragHost;
class PipeConveyor;
class Player;

class SinglePipeConveyor final : public ConveyorBase, public IMouseControl {
public:
    /// Spacing unit of the layout offsets, world units.
    static constexpr double sDist = 50;
    /// Seconds between two drops into the pipe, by level 0 to 4.
    static constexpr std::array<double, 5> sPadIntervals{10, 8, 6, 4, 2};
    /// Slots of the pipe, by level 0 to 4.
    static constexpr std::array<int32_t, 5> sPadCounts{7, 7, 7, 6, 5};
    /// The drop interval before a level is set.
    static constexpr double DEFAULT_INTERVAL = 5;
    /// Multiplier and modulus of the shuffle key's random part.
    static constexpr double SHUFFLE_SCALE = 123456789;
    static constexpr int64_t SHUFFLE_MODULUS = 99469;

    /// Makes the pipe, joins the game view's pointer chain and lays the pipe out.
    SinglePipeConveyor(gfx::View& view, GameScreen& gameScreen, Quadrel3D& quadrel3D, bool redrop, Player& player);
    /// The same talking to the game through host and drag (the pipes share host).
    SinglePipeConveyor(std::shared_ptr<IStageHost> host, std::shared_ptr<IDragHost> drag, bool redrop);
    /// Defined where the pipe class is complete; the game view's reset, not the band's end, empties the chain.
    ~SinglePipeConveyor() override;

    /// Lays the pipe out from the usable area's edge on the player's hand side (the points are not used).
    void reposition(Quadrel3D& comp, const glm::dvec4& dropPosition, const glm::dvec4& conveyorEnd) override;
    /// Stores the batch shuffled and hidden, each pad with the batch's points; keeps every pad.
    PadList addPads(const PadList& pads, int32_t scores, PadDestination dest) override;
    /// The stored pads in store order, then the pipe's pads.
    PadList getAllPads() override;
    /// The lowest pad of the pipe, going up from the bottom slot to the first empty one, that qualifies.
    std::shared_ptr<PadObject> choosePad(bool pick, bool ignoreExtra) override;
    /// The pipe or the store holds the pad.
    bool contains(const std::shared_ptr<PadObject>& pad) override;
    /// The pipe lets go of the pad; an emptied pipe lets the next stored pad drop on the next frame.
    void pickPad(const std::shared_ptr<PadObject>& pad) override;
    /// Marks the game not perfect, drops a stored pad when its time has come, ticks the pipe, steps the
    /// tutorial, feeds the four-star indicator; returns the pads the pipe pushed out.
    PadList tick(int32_t delay, double now, bool paused) override;
    /// Leaves, brings back or starts the drag tutorial.
    void tutorial() override;
    /// In the store (keeping its points) when there, else asked of the pipe.
    void replacePad(const std::shared_ptr<PadObject>& old, const std::shared_ptr<PadObject>& pad) override;
    /// Passed to the pipe (no effect there).
    void onStylus() override;
    /// Releases the stored pads and the pipe's pads and leaves the pointer chain.
    void clear() override;
    /// Drop interval and slots of the level.
    void setDifficultyLevel(uint32_t level) override;
    /// The oldest pad of the pipe, picked; null when the pipe is empty (stored pads are never taken).
    std::shared_ptr<PadObject> dropNextPad() override;
    /// Moves clip's edge on the hand side off the pipe; center stays.
    void addClipPlanes(Rectangle& clip, Rectangle& center) override;

    /// With redrop on: the point lies on the pipe's free part.
    bool check(gfx::Node* target, double viewX, double viewY) override;
    /// Nothing.
    void onMouseEnter(gfx::Node*) override {}
    /// Nothing.
    void onMouseLeave(gfx::Node*) override {}
    /// Puts the held pad back into the pipe, else hands the click to the game view.
    void onClick(gfx::Node* target, double viewX, double viewY, bool altKey, bool ctrlKey, bool shiftKey) override;
    /// Nothing.
    void onStartMovePressed(gfx::Node*, int32_t, double, double, bool, bool, bool) override {}
    /// Nothing.
    void onEndMovePressed(gfx::Node*, int32_t, double, double, bool, bool, bool) override {}
    /// Nothing.
    void onMovePressed(gfx::Node*, int32_t, double, double, bool, bool, bool) override {}

    /// The entry point of the pipe.
    glm::dvec3 destPosition() const override;
    /// The one pipe.
    PipeConveyor& pipe() const { return *_pipe; }
    /// The pads waiting in the store, in store order, and their points.
    const PadList& storage() const { return _storage; }
    const std::vector<int32_t>& storedScores() const { return _scores; }
    /// Seconds between drops, and seconds until the next drop.
    double padInterval() const { return _padInterval; }
    double remainingTime() const { return _remainingTime; }
    /// The drag tutorial's state machine.
    DragTutorial& dragTutorial() { return _tutorial; }
    /// The store order of a batch of n pads for the random draws r (each in [0, 1)): the batch positions
    /// sorted by their keys i + floor(r x 123456789) mod 99469 x n, compared as decimal texts.
    static std::vector<size_t> ShuffleOrder(size_t n, const std::vector<double>& r);

private:
    std::shared_ptr<IDragHost> _drag;
    std::unique_ptr<PipeConveyor> _pipe;
    double _padInterval = DEFAULT_INTERVAL;
    double _remainingTime = 0;
    bool _redropPads;
    DragTutorial _tutorial;
    PadList _storage;
    std::vector<int32_t> _scores;
    /// The frame counts as paused: the game is, or the tutorial dialog shows.
    bool framePaused(bool paused) const;
    /// Lays the pipes out from the screen.
    void layout();
};

} // namespace quadrel
