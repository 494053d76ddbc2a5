#pragma once
// The band of the Conveyor and Table Search modes: new pads come into view
// one after another near the top right of the screen, drift to the right
// along a straight line in front of the figure and leave the band after 300
// units, for the belt. A batch shows as a row revealed from its right end;
// a batch that comes into view while older pads are still near the start
// pushes them right with a smooth ease instead of overlapping them. The
// band shows a batch's new-pad bonus when its first pad comes into view.
// Where every pad is dealt at once (FLAG_SHOW_ALL_PADS) it holds nothing.
#include "stages/ConveyorBase.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace quadrel {

class BandConveyor final : public ConveyorBase {
public:
    /// Spacing of pads along the band before the pad scale, world units.
    static constexpr double PAD_DISTANCE = 30;
    /// Band speed, world units per second.
    static constexpr double DEFAULT_SPEED = 12;
    /// Length of the band, world units.
    static constexpr double MAX_DISTANCE = 300;
    /// Seconds between the appearances of two pads of one batch.
    static constexpr double PAD_DELAY = 0.25;
    /// Seconds of a pad's approach from the viewer's side onto the band.
    static constexpr double APPEAR_ANIMATION = 0.8;
    /// The share of the way towards the camera at which a pad comes into view.
    static constexpr double APPEAR_DISTANCE = 0.2;
    /// Seconds of one catch-up ease.
    static constexpr double ACCEL_TIME = 0.7;
    /// Design units from the usable area's right edge and from its top to the band's right end.
    static constexpr double SCREEN_RIGHT = 200, SCREEN_TOP = 100;
    /// How far below the band its lower edge lies, world units.
    static constexpr double LOWER_EDGE = 30;

    /// The band of the player behind host, laid out from the screen.
    explicit BandConveyor(std::shared_ptr<IStageHost> host);
    ~BandConveyor() override;

    /// Places the band from the screen; the two points are not used.
    void reposition(const glm::dvec4& start, const glm::dvec4& end) override;
    /// Keeps every pad of the batch and returns none; with FLAG_SHOW_ALL_PADS returns the batch and keeps none.
    PadList addPads(const PadList& pads, int32_t scores, PadDestination dest) override;
    /// The band's pads, newest first.
    PadList getAllPads() const override;
    /// A random band pad (taken out with pick).
    std::shared_ptr<PadObject> choosePad(bool pick, bool ignoreExtra) override;
    /// The band holds pad.
    bool contains(const std::shared_ptr<PadObject>& pad) const override;
    /// Clears every band pad's new-pad outline, then takes pad off the band when it is there.
    void pickPad(const std::shared_ptr<PadObject>& pad) override;
    /// Moves the band by delay ms; returns the pads that passed its end, oldest first (none while paused).
    PadList tick(int32_t delay, double now, bool paused) override;
    /// pad takes old's place on the band.
    void replacePad(const std::shared_ptr<PadObject>& old, const std::shared_ptr<PadObject>& pad) override;
    /// Takes every band pad off the scene, disposes it and empties the band.
    void clear() override;
    /// Lowers the tops of clip and center to the band's lower edge on the screen while the band is in use.
    void addClipPlanes(Rectangle& clip, Rectangle& center) override;
    /// The point a fifth of the way from the band's start towards the camera.
    glm::dvec3 destPosition() const override;

    /// The band's left end (its right end lies MAX_DISTANCE to the right).
    const glm::dvec3& start() const { return _start; }
    /// The band speed in use: DEFAULT_SPEED, or 0 with FLAG_PAD_MOVEMENT_DISABLED.
    double defaultSpeed() const;
    /// The position of pad along the band (its drawn x once in view), or none when the band does not hold it.
    std::optional<double> bandX(const std::shared_ptr<PadObject>& pad) const;

private:
    /// Places the band from the screen: its right end 200 design units in from the right edge and 100 down
    /// from the top of the usable area, at the figure's depth.
    void layout();
    /// The base position of pad i at its ease clock.
    double base(size_t i) const;
    /// Advances the ease clock of pad i by dt; an ease that ran out leaves its target as the base.
    void advanceEase(size_t i, double dt);
    /// The velocity of the running ease of pad i, 0 when none runs.
    double easeVelocity(size_t i) const;
    /// p pulled the share f of the way towards the camera.
    glm::dvec3 towardsCamera(const glm::dvec3& p, double f) const;
    void removeAt(size_t i);

    glm::dvec3 _start{0.0};
    // One entry per pad, newest first.
    PadList _pads;
    std::vector<double> _speed;     // base velocity at the start of the running ease
    std::vector<double> _time;      // seconds since the pad came into view (negative while it waits)
    std::vector<double> _posX;      // base position at the start of the running ease
    std::vector<double> _destX;     // base position the ease heads for
    std::vector<double> _destTime;  // seconds since the running ease started
    std::vector<int32_t> _score;    // points shown when the pad comes into view
};

} // namespace quadrel
