#pragma once
// The floor stage of Table Search: every pad of the object lies on a table
// (the tray's box) in shuffled rows, the whole table laid out anew with every
// batch. One search at a time: the timer runs while the open cell's pad lies
// on the table and the game is running; the countdown sound starts at 6 s,
// at 12 s the pad is placed with 3 stars lost. A tap on the correct pad is
// judged with the time score, star tiers and four-star chain; a wrong tap
// costs 1, 2, 3, 3, ... stars until the next correct tap.
#include "stages/ConveyorBase.h"
#include "stages/PausableCountdown.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>

namespace quadrel {

class IClickHost;
class PlacementScoring;

class ClickTableConveyor final : public ConveyorBase {
public:
    /// Seconds of full time score, until the timeout, and of countdown sound before it.
    static constexpr double MIN_TIME = 2, MAX_TIME = 12, SOUND_TIME = 6;

    /// The table of the player behind host and click, its box from the two points.
    ClickTableConveyor(std::shared_ptr<IStageHost> host, std::shared_ptr<IClickHost> click,
                       const glm::dvec4& dropPosition, const glm::dvec4& conveyorEnd);
    ~ClickTableConveyor() override;

    /// The box from the two points; pads keep their places.
    void reposition(const glm::dvec4& dropPosition, const glm::dvec4& conveyorEnd) override;
    /// Lays the pads down (the whole table anew when some came); holds the timer at 0 without a correct pad.
    PadList addPads(const PadList& pads, int32_t scores, PadDestination dest) override;
    /// The table list.
    PadList getAllPads() const override;
    /// A random table pad, picked when pick.
    std::shared_ptr<PadObject> choosePad(bool pick, bool ignoreExtra) override;
    /// The pad lies on the table.
    bool contains(const std::shared_ptr<PadObject>& pad) const override;
    /// Takes the pad off the table ("pad not found" when it is not there); disables cancel after the last.
    void pickPad(const std::shared_ptr<PadObject>& pad) override;
    /// The search timer, the countdown sound and the timeout; returns an empty list.
    PadList tick(int32_t delay, double now, bool paused) override;
    /// Replaces old in the table list.
    void replacePad(const std::shared_ptr<PadObject>& old, const std::shared_ptr<PadObject>& pad) override;
    /// Fades the countdown out, disposes every table pad.
    void clear() override;
    /// A point in the middle of the box.
    glm::dvec4 getRandomPosition() const override;
    /// Ends clip at the table's far edge.
    void addClipPlanes(Rectangle& clip, Rectangle& center) override;
    /// Judges a tap.
    void onPadClicked(const std::shared_ptr<PadObject>& pad) override;
    /// Once every player has finished: the countdown fades out, the correct pads lose their borders.
    void onFinished(bool win) override;

    /// The search timer in seconds.
    double searchTime() const { return _newPadsTime; }
    /// The held countdown position (ms) of a pause, -1 when none.
    double countdownPause() const { return _countdown.pausePosition(); }
    /// The stars the next wrong tap costs; the running four-star chain.
    int32_t wrongStars() const;
    int32_t count4Stars() const;
    /// The box corners.
    const glm::dvec3& box1() const { return _box1; }
    const glm::dvec3& box2() const { return _box2; }

private:
    bool isCorrect(const std::shared_ptr<PadObject>& pad) const;
    bool owns(const std::shared_ptr<PadObject>& pad) const;
    void fadeCountdown();
    void timeout();

    PadList _pads;
    std::shared_ptr<IClickHost> _click;
    std::unique_ptr<PlacementScoring> _scoring;
    glm::dvec3 _box1{0}, _box2{0};
    double _newPadsTime = 0;
    PausableCountdown _countdown;
};

} // namespace quadrel
