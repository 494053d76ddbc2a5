#pragma once
// The floor row of the drag modes: a player's loose pads lie in one row along
// the bottom edge of the usable area, from where the player drags them into
// the figure. Pads handed in fall straight down onto the row and land with a
// splash; resting neighbours push each other apart; once no new pad can come
// the row pulls the band's last pads down one by one. The row judges the drag
// placements of its mode (star tier, four-star chain). The two rows differ in
// their rules (Rules): the Multi Stack row gives each pad 12 seconds of play
// time, the Single Stack row slides towards its end and penalises a pad
// dropped back far upstream. Both stay children of the 3D scene.
#include "view/IFloorRow.h"
#include "stages/ConveyorBase.h"
#include "stages/PlacementScoring.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace quadrel {

class IDragHost;
class PadObj;
class Player;

class FloorRow : public ConveyorBase, public IFloorRow {
public:
    /// The spacing unit of the row, world units.
    static constexpr double PAD_DISTANCE = 50;
    /// The gap resting neighbours keep (times max(1, pad scale)).
    static constexpr double PUSH_DISTANCE = 50;
    /// Fall acceleration, units / s^2.
    static constexpr double MAX_ACCEL = 80;
    /// Factor of the push speed.
    static constexpr double PUSH_SPEED = 10;
    /// World units per second a pad sinks towards the row's depth.
    static constexpr double DEPTH_SPEED = 500;
    /// Seconds between two pulls of a last pad before a level is set.
    static constexpr double DEFAULT_DROP_LAST_PADS_DELAY = 3;

    /// What tells the two rows apart.
    struct Rules {
        double moveSpeed;       ///< units / s towards the end
        double finalEndOffset;  ///< the end's offset from the downstream limit, outwards (+) or inwards (-)
        bool timeLimit;         ///< pads carry their cell as a special and run out of time ("nstars3")
        bool endPenalty;        ///< a pad reaching the end is placed automatically ("nstars6")
        int32_t penaltyStars;   ///< stars a timed-out or end-reached pad costs
        bool redrop;            ///< picks are recorded and far-upstream drops cost a star
    };

    ~FloorRow() override;

    /// Lays the row out along the bottom edge at the drop position's depth (the conveyor end is not used).
    void reposition(const glm::dvec4& dropPosition, const glm::dvec4& conveyorEnd) override;
    /// Takes every pad (each falls from where it is); returns an empty list.
    PadList addPads(const PadList& pads, int32_t scores, PadDestination dest) override;
    /// The row's pads in row order.
    PadList getAllPads() const override;
    /// The pad with the smallest x (earliest in row order among equals), skipping specials with ignoreExtra.
    std::shared_ptr<PadObject> choosePad(bool pick, bool ignoreExtra) override;
    /// The pad lies on the row.
    bool contains(const std::shared_ptr<PadObject>& pad) const override;
    /// Takes the pad off the row; "pad not found" to the error log when it is not there.
    void pickPad(const std::shared_ptr<PadObject>& pad) override;
    /// Falls, pushes, slides and judges the pads, then pulls a last pad when due; returns an empty list.
    PadList tick(int32_t delay, double now, bool paused) override;
    /// pad takes old's place (also among the falling pads).
    void replacePad(const std::shared_ptr<PadObject>& old, const std::shared_ptr<PadObject>& pad) override;
    /// Takes every pad out of the physics world and the scene, releases it and empties the lists.
    void clear() override;
    /// Seconds between two pulls of a last pad: 3 x (5 - level).
    void setDifficultyLevel(uint32_t level) override;
    /// Lowers the bottom of center to the row's top edge on the screen; clip stays.
    void addClipPlanes(Rectangle& clip, Rectangle& center) override;

    /// Star tier, four-star chain and counters of a drag placement; the placement's bonus points.
    int32_t addAchivements(bool solvedByUser, int32_t timeScore, Player& player,
                           const std::shared_ptr<PadObject>& pad) override;

    /// The upstream end, the downstream limit of falling pads and the end at which resting pads stop.
    const glm::dvec3& moveStart() const { return _moveStart; }
    const glm::dvec3& moveEnd() const { return _moveEnd; }
    const glm::dvec3& finalEnd() const { return _finalEnd; }
    /// The pads still falling onto the row.
    const PadList& fallingPads() const { return _fallingPads; }
    /// The fall speed of a falling pad, 0 otherwise.
    double fallSpeed(const std::shared_ptr<PadObject>& pad) const;
    /// Seconds between pulls, and the seconds gathered towards the next one.
    double dropLastPadsDelay() const { return _dropLastPadsDelay; }
    double dropLastPadsTime() const { return _dropLastPadsTime; }
    /// The length of the running four-star chain.
    int32_t count4Stars() const { return _scoring.count4Stars(); }
    /// The rules of this row.
    const Rules& rules() const { return _rules; }

protected:
    /// A row talking to the game through host and drag, laid out at the drop position's depth.
    FloorRow(const Rules& rules, std::shared_ptr<IStageHost> host, std::shared_ptr<IDragHost> drag,
             const glm::dvec4& dropPosition);

private:
    /// +1 when upstream lies towards higher x (the right hand's row ends at the left), else -1.
    double upstream() const;
    /// The frame's motion of pad i; true when a resting pad reached the end.
    bool move(size_t i, double dt, double gap);
    /// Pulls the band's last pads down one by one once no new pad can come.
    void dropLastPads(double dt);
    /// Paused time moves the stamps of the cells this row stamped on, so it never counts.
    void holdStamps(double ms);
    void layout(double depth);

    Rules _rules;
    std::shared_ptr<IDragHost> _drag;
    PadList _pads;
    PadList _fallingPads;
    glm::dvec3 _moveStart{0}, _moveEnd{0}, _finalEnd{0};
    double _lastPickPositionX = 0;
    double _lastPickTime = -1;
    PlacementScoring _scoring;
    double _dropLastPadsTime = 0;
    double _dropLastPadsDelay = DEFAULT_DROP_LAST_PADS_DELAY;
    std::vector<double> _speed;
    // The cells this row stamped with their first entry; paused time moves their stamps on, so a pad's
    // 12 seconds count only unpaused play (also while the pad is held or away from the row).
    std::vector<std::weak_ptr<PadObj>> _stamped;
};

} // namespace quadrel
