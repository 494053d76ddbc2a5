#pragma once
// The band stage of the search modes: the player's real pads stay hidden;
// for the open cell the band fills two or three vertical pipes beside the
// usable area with the correct pad hidden among dummy pads from a pool cloned
// once per game, times the search (four-star window, countdown sound,
// timeout), judges every tap (own correct pad, own wrong pad, the other
// player's correct pad) and lets the pads no longer wanted fall off the
// screen. It never hands a pad on: addPads and tick return empty lists.
//
// The line (slot from the bottom) of the correct pad of the active player's
// latest fill is shared by the bands of one class through a world slot, so
// that the other player's band puts its correct pad on the same line.
//
// The relaxed variant (ClickRelaxedPipeConveyor) overrides the hooks below.
#include "stages/ConveyorBase.h"
#include "stages/PausableCountdown.h"

#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace quadrel {

class IClickHost;
class ClickTutorial;
class ITutorialHost;
class PipeConveyor;
class PlacementScoring;

class ClickPipeConveyor : public ConveyorBase {
public:
    /// Acceleration of a pad falling out of the pipes, units / s^2.
    static constexpr double MAX_ACCEL = 300;
    /// Base distance of the pipe column, world units.
    static constexpr double DIST = 50;
    /// Seconds of full time score, until the timeout, and of countdown sound before it.
    static constexpr double MIN_TIME = 2, MAX_TIME = 12, SOUND_TIME = 6;
    /// Pad size used for the fall limit, world units.
    static constexpr double PAD_DISTANCE = 50;
    /// The smallest dummy pool.
    static constexpr size_t MIN_POOL = 72;
    /// Pipes the band makes (two or three of them in use).
    static constexpr size_t PIPE_COUNT = 3;

    /// A band talking to the game through host and click, its finger demo through tutorial (none when null),
    /// laid out for drop (the pipes share host).
    ClickPipeConveyor(std::shared_ptr<IStageHost> host, std::shared_ptr<IClickHost> click,
                      std::shared_ptr<ITutorialHost> tutorial, const glm::dvec3& drop);
    ~ClickPipeConveyor() override;

    /// Places the pipes and the fall limit at the depth of dropPosition.
    void reposition(const glm::dvec4& dropPosition, const glm::dvec4& conveyorEnd) override;
    /// The entry point above pipe 0.
    glm::dvec3 destPosition() const override;
    /// Calls init of every pipe.
    void init() override;
    /// Keeps every pad (cloning the dummy pool at the first batch with pads); returns an empty list.
    PadList addPads(const PadList& pads, int32_t scores, PadDestination dest) override;
    /// Every real pad the band holds, never a dummy pad.
    PadList getAllPads() const override;
    /// A real pad of the band or a pad of the dummy pool.
    bool contains(const std::shared_ptr<PadObject>& pad) const override;
    /// Takes a real pad out (disabling the cancel button after the last); other pads are ignored.
    void pickPad(const std::shared_ptr<PadObject>& pad) override;
    /// One frame: fill, pipes, search timer, countdown sound, picture hint, falling pads; returns an empty list.
    PadList tick(int32_t delay, double now, bool paused) override;
    /// Where old is a real pad of the band, pad takes its place there and in the pipes.
    void replacePad(const std::shared_ptr<PadObject>& old, const std::shared_ptr<PadObject>& pad) override;
    /// The finger demo's entry: sends the finger away on the player's touch, or starts a cycle.
    void tutorial() override;
    /// Disposes every pad, empties the pipes and the pool, forgets the shared line.
    void clear() override;
    /// Pipes and slots of the level (0 to 4), then lays the band out again.
    void setDifficultyLevel(uint32_t level) override;
    /// Narrows both rectangles by the pipe column.
    void addClipPlanes(Rectangle& clip, Rectangle& center) override;
    /// Judges a tap on pad.
    void onPadClicked(const std::shared_ptr<PadObject>& pad) override;
    /// A player's game ended: its pipes empty; once all have ended the open cells lose their borders.
    void onFinished(bool win) override;

    // --- for the game view and tests
    /// Pipes and slots per pipe in use.
    int32_t maxPipes() const { return _maxPipes; }
    int32_t padsPerPipe() const { return _padsPerPipe; }
    /// The search timer in seconds.
    double searchTime() const { return _newPadsTime; }
    /// The dummy pool.
    const PadList& dummies() const { return _dummies; }
    /// The pads now falling out of the pipes.
    const PadList& fallingPads() const { return _fallingDummies; }
    /// Pipe i (0 to 2).
    PipeConveyor& pipe(size_t i) const { return *_pipes[i]; }
    /// The height at which a falling pad vanishes.
    double fallHeight() const { return _fallHeight; }
    /// The held countdown position (ms) of a pause, -1 when none.
    double countdownPause() const { return _countdown.pausePosition(); }
    /// The stars the next wrong tap costs.
    int32_t wrongStars() const;
    /// The length of the running four-star chain.
    int32_t count4Stars() const;
    /// The class's shared line of the correct pad.
    int32_t lineOfCorrectPad() const { return line(); }
    /// Sets the class's shared line back to 0 (a new game).
    void resetLine();
    /// The finger demo.
    const ClickTutorial& finger() const { return *_tutorial; }

    /// Pipes and slots per pipe of level (clamped to 0 to 4).
    static int32_t PipesOf(uint32_t level);
    static int32_t SlotsOf(uint32_t level);
    /// The shuffle of n entries: entry y gets the key y + r x n with a fresh r from nextR for every entry; the
    /// keys sorted as decimal texts, each taken mod n, give the new order.
    static std::vector<size_t> TextOrder(size_t n, const std::function<int64_t()>& nextR);

protected:
    /// The class's shared line of the correct pad (a world slot per class).
    virtual int32_t& line() const;
    /// The timer is held at 0 in this tick (empty pipes or moving pads).
    virtual bool holdTimer(bool empty, bool moving);
    /// The search ran out of time.
    virtual void onSearchTimeout();
    /// The value for the four-star indicator.
    virtual double fourStarProgress() const;
    /// The picture hint's base value a.
    virtual double hintBase() const;
    /// The time score of an own correct tap now.
    virtual int32_t correctScore() const;
    /// A search ended by a correct tap (own or another player's).
    virtual void onSearchEnded() {}
    /// A new fill came.
    virtual void onFill() {}
    /// An own tap on a pad that is not correct.
    virtual void onOwnWrongTap(const std::shared_ptr<PadObject>& pad);

    /// The pad is a real pad of the band whose cell is open.
    bool isCorrect(const std::shared_ptr<PadObject>& pad) const;
    /// Fades a playing countdown out in 0.1 s and forgets it and a held position.
    void fadeCountdown();
    /// Forgets the countdown and a held position without stopping the sound.
    void dropCountdown();
    /// The pad starts falling (once) and leaves its pipe.
    void letPadFall(const std::shared_ptr<PadObject>& pad);
    /// Every pad of every pipe falls.
    void letAllPadsFall();
    /// The pipe pads in pipe order.
    PadList pipePads() const;
    /// Plays a missed-pad sound when this band's player is the active one.
    void playMissed();
    /// Places pad automatically (score 0 already set) and takes it out of the band.
    void solve(const std::shared_ptr<PadObject>& pad);

    std::shared_ptr<IClickHost> _click;
    std::unique_ptr<PlacementScoring> _scoring;
    std::unique_ptr<ClickTutorial> _tutorial;
    double _newPadsTime = 0;

private:
    void layout();
    void fillNewPads();
    void moveFalling(double dt);
    void buildPool(const PadList& pads);
    bool owns(const std::shared_ptr<PadObject>& pad) const;

    glm::dvec3 _drop{0};
    int32_t _maxPipes = 3;
    int32_t _padsPerPipe = 8;
    double _fallHeight = 0;
    PausableCountdown _countdown;
    bool _helpUsed = false;
    bool _padsAdded = false;
    std::array<std::unique_ptr<PipeConveyor>, PIPE_COUNT> _pipes;
    PadList _pads;
    PadList _dummies;
    PadList _fallingDummies;
    std::vector<double> _fallingSpeed;
};

} // namespace quadrel
