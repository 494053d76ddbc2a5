#pragma once
// The game view set up for tests of placement, scoring and the end of a
// game: the pad harness (null device, manual clock, game view, game camera,
// 800 x 600 view) with sound switched on over a recording audio device, the
// platform timers on the same clock, one or two fake players with fake
// stages, a fake mode, and real HUD controls (overlay layer, star scales,
// info panels, four-star pictures, buttons, clock, game-over pictures) handed
// to the view. frame(ms) moves the clock, runs the due timers and fires one
// frame event of the view. Error-log lines are kept in log.
#include "view/Quadrel3DHud.h"
#include "gfx/View.h"
#include "platform/Timers.h"
#include "support/RecordingGameMode.h"
#include "support/FakePlayerSeat.h"
#include "gfx/NullDevice.h"
#include "support/PadHarness.h"
#include "support/RecordingAudio.h"

#include <memory>
#include <utility>
#include <string>
#include <vector>

namespace quadrel {

class Sounds;

class PlacementHarness {
public:
    /// A harness with players players (1 or 2), the flag word flags and sound effects on or off.
    explicit PlacementHarness(uint32_t players = 1, uint32_t flags = 0, bool sound = true);
    ~PlacementHarness();
    PlacementHarness(const PlacementHarness&) = delete;
    PlacementHarness& operator=(const PlacementHarness&) = delete;

    /// A box figure of px x py x pz cubes at the figure's depth, shown as the game's figure, cells placed
    /// as listed and the distances computed (no flags).
    std::shared_ptr<PaddedObject> box(uint32_t px, uint32_t py, uint32_t pz, const std::vector<size_t>& placed);
    /// A pad of the cell for player, in the scene, visible.
    std::shared_ptr<PadObject> padFor(size_t cell, uint32_t player = 0);
    /// Advances the clock by ms, runs the due timers and fires one frame event.
    void frame(double ms = 33);
    /// Frames of 33 ms until ms have passed.
    void run(double ms);
    /// The plays of a sound entry so far (told by the entry's pooled sound objects at the harness's start).
    size_t playsOf(const std::shared_ptr<Sounds>& entry) const;
    /// The plays of a sound entry still running.
    size_t runningOf(const std::shared_ptr<Sounds>& entry) const;

    Quadrel3D& view() { return pads.game(); }
    platform::ManualClock& clock() { return pads.figure.tweens.clock; }

    gfx::NullDevice device;
    PadHarness pads{device};
    platform::RecordingAudio audio;
    platform::Timers timers{pads.figure.tweens.clock};
    RecordingGameMode mode;
    std::vector<std::unique_ptr<FakePlayerSeat>> seats;
    Quadrel3DHud hud;
    std::shared_ptr<PaddedObject> figure;
    std::vector<std::string> log;

private:
    bool isOf(const std::shared_ptr<Sounds>& entry, const void* sound) const;
    std::vector<std::pair<const Sounds*, const void*>> _pool;  // each entry's pooled sound objects at the start
};

} // namespace quadrel
