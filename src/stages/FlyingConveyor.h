#pragma once
// The flying stage of every player: carries a pad that is placed for the
// player (a timeout, an expiry, the end of a row, a correct tap, a solve
// extra) from where it is into its cell in 1.25 s, easing in and out, turning
// into the figure's rotation and growing to its zoom, and then connects it as
// a placement the player did not drag. The destination is rebuilt every frame,
// so the pad follows its cell while the figure turns or zooms.
#include "stages/ConveyorBase.h"

#include <glm/mat4x4.hpp>

#include <vector>

namespace quadrel {

class FlyingConveyor final : public ConveyorBase {
public:
    /// Seconds of every flight.
    static constexpr double FLIGHT_TIME = 1.25;
    /// How far (world units) a pad flying to the figure stands above and before its cell when empty cells are
    /// drawn filled.
    static constexpr double FILLED_LIFT = 1, FILLED_NEARER = 10;

    /// A flying stage talking through host.
    explicit FlyingConveyor(std::shared_ptr<IStageHost> host);

    /// Starts a flight of duration seconds to dest at the front of the lists, from the pad's transform now.
    void addPad(const std::shared_ptr<PadObject>& pad, double duration, PadDestination dest);
    /// Starts a flight of FLIGHT_TIME for each pad in the given order (the last one ends up first); keeps all.
    PadList addPads(const PadList& pads, int32_t scores, PadDestination dest) override;
    /// The flying pads, the most recently started first.
    PadList getAllPads() const override;
    /// Whether pad is flying.
    bool contains(const std::shared_ptr<PadObject>& pad) const override;
    /// Ends pad's flight without connecting it.
    void pickPad(const std::shared_ptr<PadObject>& pad) override;
    /// Advances every flight (nothing while paused), connects those that reached the figure and returns those
    /// that reached a band.
    PadList tick(int32_t delay, double now, bool paused) override;
    /// Where old flies, pad flies on from the stored start.
    void replacePad(const std::shared_ptr<PadObject>& old, const std::shared_ptr<PadObject>& pad) override;
    /// Takes every flying pad off the scene and disposes it (the lists stay; the stage is not used again).
    void clear() override;
    /// Takes the border markers off each flying pad's cell and moves the pad out of sight far behind the figure.
    void onFinished(bool win) override;

    /// The eased share of a flight at u (0 to 1): 4u^3 below one half, 1 - 4(1 - u)^3 from there.
    static double Ease(double u);
    /// The blend of two transforms at t: translations and scales mixed linearly, rotations spherically.
    static glm::dmat4 Interpolate(const glm::dmat4& from, const glm::dmat4& to, double t);

    /// The per-flight lists, for tests: seconds flown and durations.
    const std::vector<double>& actTimes() const { return _actTimes; }
    const std::vector<double>& durations() const { return _durations; }

private:
    PadList _pads;
    std::vector<glm::dmat4> _transforms;
    std::vector<double> _actTimes;
    std::vector<double> _durations;
    std::vector<PadDestination> _destinations;
};

} // namespace quadrel
