#pragma once
// One vertical pipe of pad slots standing at the depth of the figure beside
// the usable screen area. Pads enter above the top slot one after another,
// fall with constant acceleration into the lowest free slot, rest there turned
// like the figure and sink when a pad below them leaves. A pad arriving at a
// full pipe pushes the bottom pad out; the pushed-out pad leaves at the pipe's
// next unpaused tick and its owner decides what becomes of it. The pipe is
// the building block of the pipe bands; no player holds it as a stage.
//
// Per-pad values live in lists parallel to the pad list, newest pad first.
// The pipe never reads the level: its band sizes it.
#include "stages/ConveyorBase.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace quadrel {

class PipeConveyor final : public ConveyorBase {
public:
    /// Reference slot spacing in world units.
    static constexpr double PIPE_PAD_DISTANCE = 50;
    /// Reference slot count; with the spacing it fixes the base line 400 units below the start point.
    static constexpr int32_t PAD_COUNT = 8;
    /// Fall acceleration (units / s^2); a pad enters at 2.5 times this speed.
    static constexpr double MAX_ACCEL = 300;
    /// Seconds between the entries of the pads of one batch.
    static constexpr double PAD_DELAY = 0.1;
    /// Half the width of the hit area around the column, world units (0.55 x the bands' pipe spacing).
    static constexpr double HIT_MARGIN = 27.5;

    /// A pipe talking to the game through host (its band's).
    explicit PipeConveyor(std::shared_ptr<IStageHost> host);

    /// The start point becomes dropPosition; the slots are rebuilt; held pads take the slots' x at once.
    void reposition(const glm::dvec4& dropPosition, const glm::dvec4& conveyorEnd) override;
    /// Takes the whole batch (entry one spacing higher and 0.1 s later per pad); returns an empty list.
    PadList addPads(const PadList& pads, int32_t scores, PadDestination dest) override;
    /// The held pads, newest first (the oldest, lowest pad last).
    PadList getAllPads() const override;
    /// The pipe holds the pad.
    bool contains(const std::shared_ptr<PadObject>& pad) const override;
    /// Clears the new-pad outline of every held pad, then lets go of pad when held; the pads above sink.
    void pickPad(const std::shared_ptr<PadObject>& pad) override;
    /// Moves the pads by delay ms (nothing moves while paused) and returns the pads that left this frame.
    PadList tick(int32_t delay, double now, bool paused) override;
    /// pad takes old's place with old's slot, speed, time and points; nothing when old is not held.
    void replacePad(const std::shared_ptr<PadObject>& old, const std::shared_ptr<PadObject>& pad) override;
    /// Takes every held pad out of the scene, releases it and empties the lists; the slots stay.
    void clear() override;

    /// The start point becomes start; the slots are rebuilt and held pads take the slots' x at once.
    void setStartPos(const glm::dvec3& start);
    /// Puts pad back into this pipe as a pad released over it: it joins at the entry point like a new pad
    /// (pushing out the oldest pad of a full pipe, hidden to fade in) and starts falling from the height at
    /// which it was seen, along the camera ray to the pipe's depth.
    void takeBack(const std::shared_ptr<PadObject>& pad);
    /// Sets the slot count, keeping the spacing, and lays the slots out again.
    void setPadCount(int32_t pads);
    /// Sets the slot count and a spacing of 50 x 9 / (pads + 1), so the entry point stays 50 above the start.
    void setPadDistance(int32_t pads);
    /// The start point given by the owner.
    const glm::dvec3& startPos() const { return _start; }
    /// A new vector at the entry point, one spacing above the top slot.
    glm::dvec3 destPos() const;
    /// The entry point (where a pad flying to the pipe heads for).
    glm::dvec3 destPosition() const override { return destPos(); }
    /// The slot positions, bottom slot first.
    const std::vector<glm::dvec3>& destPositions() const { return _destPositions; }
    /// The number of slots.
    int32_t padCount() const { return _padCount; }
    /// The slot spacing.
    double padDistance() const { return _padDistance; }
    /// The held pad whose slot index is i (0: the bottom pad, also while it still falls), else null.
    std::shared_ptr<PadObject> getPadAt(int32_t i) const;
    /// The slot index of a held pad (negative once pushed out); -1 for a pad not held.
    int32_t slotOf(const std::shared_ptr<PadObject>& pad) const;
    /// Some held pad falls or still waits for its entry.
    bool hasFallingPads() const;
    /// The fall speed of a held pad (units / s), 0 for a pad not held.
    double getSpeed(const std::shared_ptr<PadObject>& pad) const;
    /// The points kept with a held pad (the batch's bonus on its first pad), 0 for a pad not held.
    double getScore(const std::shared_ptr<PadObject>& pad) const;
    /// The view pixel (x, y) lies on the free part of the column, from the first free slot up to the top slot.
    bool isInside(double x, double y) const;

private:
    /// The point i places down from the top slot: 0 to n - 1 the slots top-down, -1 the entry point, -2... above.
    glm::dvec3 getDestPosition(int32_t i) const;
    /// The number of held pads that hold a slot (index 0 to n - 1).
    int32_t slotHolders() const;
    /// Rebuilds the slots from the start point, the count and the spacing.
    void relayout();
    void addPad(const std::shared_ptr<PadObject>& pad, double time, double points);
    void removePad(size_t i);
    size_t indexOf(const PadObject* pad) const;

    double _padDistance = PIPE_PAD_DISTANCE;
    double _padDelay = PAD_DELAY;
    double _maxAccel = MAX_ACCEL;
    int32_t _padCount = PAD_COUNT;
    glm::dvec3 _start{0};
    std::vector<glm::dvec3> _destPositions;
    PadList _pads;
    std::vector<double> _speed;
    std::vector<double> _time;
    std::vector<double> _score;
    std::vector<int32_t> _indices;
};

} // namespace quadrel
