#pragma once
// The band stage of the multi-pipe drag modes: the pads that placements open
// are dealt round-robin over the active pipes (two or three, by level) at the
// player's hand side; a pad that a full pipe pushes out leaves through tick
// towards the floor stage. A member of the game view's pointer chain: with
// redrop on, a mouse click on a pipe puts the held pad back into it. Player
// 0's band runs the drag tutorial where the mode makes it the tutorial master.
#include "stages/DragPipeBand.h"

#include <array>
#include <cstdint>
#include <memory>

namespace quadrel {

class PipesConveyor final : public DragPipeBand {
public:
    /// Pipes made by the band; only the active ones receive pads.
    static constexpr int32_t PIPE_COUNT = 6;
    /// Active pipes by level 0 to 4.
    static constexpr std::array<int32_t, 5> PIPES{3, 3, 2, 2, 2};
    /// Slots per pipe by level 0 to 4.
    static constexpr std::array<int32_t, 5> PADS{5, 4, 5, 4, 3};

    /// Makes the six pipes talking to the game through host and drag (the pipes share host), joins the
    /// game view's pointer chain and lays the pipes out.
    PipesConveyor(std::shared_ptr<IStageHost> host, std::shared_ptr<IDragHost> drag, bool redrop);

    /// Deals the batch round-robin over the active pipes; keeps every pad.
    PadList addPads(const PadList& pads, int32_t scores, PadDestination dest) override;
    /// The pads of pipes 0 to 5 in pipe order, each pipe's newest first.
    PadList getAllPads() const override;
    /// The bottom pad of the first pipe whose bottom pad qualifies (with ignoreExtra: carries no special).
    std::shared_ptr<PadObject> choosePad(bool pick, bool ignoreExtra) override;
    /// Some pipe holds the pad.
    bool contains(const std::shared_ptr<PadObject>& pad) const override;
    /// The pipe that holds the pad lets go of it.
    void pickPad(const std::shared_ptr<PadObject>& pad) override;
    /// Asked of every pipe.
    void replacePad(const std::shared_ptr<PadObject>& old, const std::shared_ptr<PadObject>& pad) override;
    /// Dealing starts at pipe 0 again.
    void init() override;
    /// Active pipes and slots of the level; dealing starts at pipe 0 again.
    void setDifficultyLevel(uint32_t level) override;
    /// The oldest pad of the first active pipe holding pads, from the dealing pipe on; picked; null when empty.
    std::shared_ptr<PadObject> dropNextPad() override;
    /// Moves clip's edge on the hand side off the pipes; center stays.
    void addClipPlanes(Rectangle& clip, Rectangle& center) override;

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

private:
    void layout() override;
    PadList tickPipes(int32_t delay, double now, bool still) override;
    PipeConveyor* pipeAt(double viewX, double viewY) const override;

    int32_t _nextPipe = 0;
    int32_t _maxPipes = 3;
};

} // namespace quadrel
