#pragma once
// The belt of the Conveyor mode, between the band and the tray: it takes the
// pads that leave the band, lays them on a diagonal belt that runs from deep
// behind the figure forward to the figure's depth, in up to five rows (level
// + 1, filled from the middle outwards), carries each pad along the belt in
// 45 seconds and drops it at the belt's end into the floor stage. Pads wait,
// hidden, until a row is free: a row takes the next pad once its last pad
// has travelled 400 units. Once pads first arrive the belt is active for the
// rest of the game and keeps the figure's area clear of it. Where every pad
// is dealt at once (FLAG_SHOW_ALL_PADS) it puts each pad at a random point
// of the floor stage's area instead and holds none.
#include "stages/ConveyorBase.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace quadrel {

class IBeltHost;

class FreeConveyor final : public ConveyorBase {
public:
    /// Seconds a pad travels on the belt.
    static constexpr double END_TIME = 45;
    /// Spacing of the rows across the belt before the pad scale, world units.
    static constexpr double PAD_DISTANCE = 30;
    /// Free belt a row needs behind its last pad before it takes the next, world units.
    static constexpr double PAD_CONVEYOR_DISTANCE = 400;
    /// The belt time at which a pad is put onto the belt, and the seconds of its fall onto it.
    static constexpr double MIN_TIME = -0.5, FALL_TIME = 0.5;
    /// The gravity of the fall onto the belt, world units per second squared.
    static constexpr double GRAVITY = 150;
    /// Design units from the usable area's right edge and from its top to the belt's start on the screen.
    static constexpr double SCREEN_RIGHT = 200, SCREEN_TOP = 150;
    /// The most rows.
    static constexpr uint32_t MAX_ROWS = 5;

    /// The belt of the player behind host and belt, laid out from the screen.
    FreeConveyor(std::shared_ptr<IStageHost> host, std::shared_ptr<IBeltHost> belt);
    ~FreeConveyor() override;

    /// Lays the belt out from the screen; the two points are not used.
    void reposition(const glm::dvec4& start, const glm::dvec4& end) override;
    /// The belt runs level + 1 rows (at most five).
    void setDifficultyLevel(uint32_t level) override;
    /// Hides the pads and lets them wait for a row (the first arrival activates the belt); returns none. With
    /// FLAG_SHOW_ALL_PADS each pad goes to a random point of the floor stage with a random fall, and all return.
    PadList addPads(const PadList& pads, int32_t scores, PadDestination dest) override;
    /// The belt pads, newest first, then the waiting pads, oldest first.
    PadList getAllPads() const override;
    /// A random pad on the belt (taken out with pick).
    std::shared_ptr<PadObject> choosePad(bool pick, bool ignoreExtra) override;
    /// The pad rides the belt or waits for it.
    bool contains(const std::shared_ptr<PadObject>& pad) const override;
    /// Takes pad off the belt when it rides it (a waiting pad cannot be picked: it is not shown).
    void pickPad(const std::shared_ptr<PadObject>& pad) override;
    /// Moves the belt by delay ms and fills free rows; returns the pads that reached its end, oldest first.
    PadList tick(int32_t delay, double now, bool paused) override;
    /// pad takes old's place on the belt or among the waiting pads.
    void replacePad(const std::shared_ptr<PadObject>& old, const std::shared_ptr<PadObject>& pad) override;
    /// Takes every belt pad and every waiting pad off the scene and disposes it; empties the belt.
    void clear() override;
    /// While the belt is active or holds pads, narrows clip so that it ends left of the belt's end.
    void addClipPlanes(Rectangle& clip, Rectangle& center) override;

    /// The row offsets across the belt, in row spacings, by row index.
    const std::vector<double>& rows() const { return _rows; }
    /// Sets count rows (1 to MAX_ROWS).
    void setRows(uint32_t count);
    /// The belt's start (deep behind the figure) and end (at the figure's depth).
    const glm::dvec3& beltStart() const { return _start; }
    const glm::dvec3& beltEnd() const { return _end; }
    /// The belt velocity and the row spacing vector.
    const glm::dvec3& moveDir() const { return _moveDir; }
    const glm::dvec3& padDir() const { return _padDir; }
    /// The belt has been activated by the first arriving pads.
    bool active() const { return _active; }
    /// The row and belt time of a pad on the belt, or none.
    std::optional<uint32_t> rowOf(const std::shared_ptr<PadObject>& pad) const;
    std::optional<double> beltTime(const std::shared_ptr<PadObject>& pad) const;

private:
    void layout();
    /// Whether row r holds a pad put onto the belt less than 400 / belt speed seconds ago.
    bool rowBusy(uint32_t r, double busyUntil) const;
    double rowOffset(uint32_t r) const;

    std::shared_ptr<IBeltHost> _belt;
    double _actTime = 0;  // the belt clock, wrapping at END_TIME
    glm::dvec3 _start{0.0}, _end{0.0}, _endPlane{0.0};
    std::vector<double> _rows;
    bool _active = false;
    // The belt pads, newest first, with their rows and belt times.
    PadList _pads;
    std::vector<uint32_t> _row;
    std::vector<double> _time;
    // The pads waiting for a row, oldest first, hidden.
    PadList _buffer;
    glm::dvec3 _padDir{1, 0, 0};
    glm::dvec3 _moveDir{0, 1, 0};
    glm::dvec3 _rootPos{0.0};
};

} // namespace quadrel
