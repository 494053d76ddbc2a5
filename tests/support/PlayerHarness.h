#pragma once
// A player of a game view on the null device, for tests of the player and of
// whoever calls it: the pad harness (game view, 3D view, the game's camera),
// a fake mode that hands out recording fake stages, a box figure, and helpers
// that make players (registered with the game view) and deal their pads;
// the game screen gets its HUD.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "view/Player.h"
#include "figure/PadObject.h"
#include "figure/PaddedObject.h"
#include "support/FakeGameMode.h"
#include "gfx/NullDevice.h"
#include "support/PadHarness.h"
#include "platform/Random.h"
#include "platform/Timers.h"

namespace quadrel {

class InfoPanel;

class PlayerHarness {
public:
    /// A harness with a 3 × 3 × 1 box figure in the scene (nothing placed yet).
    PlayerHarness();
    ~PlayerHarness();

    /// A new player of the fake mode with gameFlags, registered (after the others) as a player of the game
    /// view and handed the figure; a second player gets fresh fake stages of its own.
    Player& make(uint32_t gameFlags = 0);
    /// A new pad of player for the next open cell (any unplaced cell with showAll), in the scene, visible,
    /// at stage; null when no cell is left.
    std::shared_ptr<PadObject> deal(Player& player, const glm::dvec3& stage = {0, 0, 3000}, bool showAll = true);
    /// Marks the cells placed and recomputes the distances and visibility.
    void place(const std::vector<size_t>& cells) { pads.place(*figure, cells); }
    /// The game view.
    Quadrel3D& game() { return pads.game(); }
    /// The info panel of player index on the game screen.
    InfoPanel& panel(uint32_t index);
    /// The error log's text so far.
    const std::string& errors() { return pads.figure.tweens.app.errorLog().text(); }

    gfx::NullDevice device;
    PadHarness pads{device};
    /// What the game screen's HUD draws its random numbers from (its timers are the tween harness's, which
    /// outlive the screen).
    platform::Random hudRandom;
    FakeGameMode mode;
    std::shared_ptr<PaddedObject> figure;
    std::vector<std::unique_ptr<Player>> players;
    /// The fake stages of each player, by index: band, conveyor, floor, flying, table.
    struct Stages {
        std::shared_ptr<FakeConveyor> band, conveyor, floor, flying, table;
    };
    std::vector<Stages> stages;
};

} // namespace quadrel
