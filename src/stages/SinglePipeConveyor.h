#pragma once
// The band stage of the single-pipe drag mode: the pads that placements open
// wait hidden in a store, shuffled, and drop one at a time into the one pipe
// at an interval set by the level; a pad that the full pipe pushes out leaves
// through tick towards the floor stage. A member of the game view's pointer
// chain (redrop by mouse click) and the mode's drag-tutorial master.
#include "stages/DragPipeBand.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace quadrel {

class SinglePipeConveyor final : public DragPipeBand {
public:
    /// Seconds between two drops into the pipe, by level 0 to 4.
    static constexpr std::array<double, 5> PAD_INTERVALS{10, 8, 6, 4, 2};
    /// Slots of the pipe, by level 0 to 4.
    static constexpr std::array<int32_t, 5> PAD_COUNTS{7, 7, 7, 6, 5};
    /// The drop interval before a level is set.
    static constexpr double DEFAULT_INTERVAL = 5;
    /// Multiplier and modulus of the shuffle key's random part.
    static constexpr double SHUFFLE_SCALE = 123456789;
    static constexpr int64_t SHUFFLE_MODULUS = 99469;

    /// Makes the pipe talking to the game through host and drag (the pipe shares host), joins the game
    /// view's pointer chain and lays the pipe out.
    SinglePipeConveyor(std::shared_ptr<IStageHost> host, std::shared_ptr<IDragHost> drag, bool redrop);

    /// Stores the batch shuffled and hidden, each pad with the batch's points; keeps every pad.
    PadList addPads(const PadList& pads, int32_t scores, PadDestination dest) override;
    /// The stored pads in store order, then the pipe's pads.
    PadList getAllPads() const override;
    /// The lowest pad of the pipe, going up from the bottom slot to the first empty one, that qualifies.
    std::shared_ptr<PadObject> choosePad(bool pick, bool ignoreExtra) override;
    /// The pipe or the store holds the pad.
    bool contains(const std::shared_ptr<PadObject>& pad) const override;
    /// The pipe lets go of the pad; an emptied pipe lets the next stored pad drop on the next frame.
    void pickPad(const std::shared_ptr<PadObject>& pad) override;
    /// In the store (keeping its points) when there, else asked of the pipe.
    void replacePad(const std::shared_ptr<PadObject>& old, const std::shared_ptr<PadObject>& pad) override;
    /// Releases the stored pads and the pipe's pads and leaves the pointer chain.
    void clear() override;
    /// Drop interval and slots of the level.
    void setDifficultyLevel(uint32_t level) override;
    /// The oldest pad of the pipe, picked; null when the pipe is empty (stored pads are never taken).
    std::shared_ptr<PadObject> dropNextPad() override;
    /// Moves clip's edge on the hand side off the pipe; center stays.
    void addClipPlanes(Rectangle& clip, Rectangle& center) override;

    /// The entry point of the pipe.
    glm::dvec3 destPosition() const override;
    /// The one pipe.
    PipeConveyor& pipe() const { return *_pipes[0]; }
    /// The pads waiting in the store, in store order, and their points.
    const PadList& storage() const { return _storage; }
    const std::vector<int32_t>& storedScores() const { return _scores; }
    /// Seconds between drops, and seconds until the next drop.
    double padInterval() const { return _padInterval; }
    double remainingTime() const { return _remainingTime; }
    /// The store order of a batch of n pads for the random draws r (each in [0, 1)): the batch positions
    /// sorted by their keys i + floor(r x 123456789) mod 99469 x n, compared as decimal texts.
    static std::vector<size_t> ShuffleOrder(size_t n, const std::vector<double>& r);

private:
    void layout() override;
    /// Drops a stored pad when its time has come, then ticks the pipe.
    PadList tickPipes(int32_t delay, double now, bool still) override;
    PipeConveyor* pipeAt(double viewX, double viewY) const override;

    double _padInterval = DEFAULT_INTERVAL;
    double _remainingTime = 0;
    PadList _storage;
    std::vector<int32_t> _scores;
};

} // namespace quadrel
