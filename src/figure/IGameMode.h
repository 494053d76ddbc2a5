#pragma once
// A game mode: players, the kinds of its pad stages and screen layout, flag
// masks, pause permission, tutorial master, per-game counters, end bonus and
// pad scale.
#include <glm/vec4.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gfx {
class Camera;
class View;
}

namespace quadrel {

class GameScreen;
class IAchievementScreen;
class IConveyor;
class IScreenLayout;
class Player;
class Quadrel3D;

/// Makes a band stage from (3D view, game screen, game view, redrop, player).
using BandKind = std::function<std::shared_ptr<IConveyor>(gfx::View&, GameScreen&, Quadrel3D&, bool, Player&)>;
/// Makes a conveyor stage from (game view, 3D view, camera, conveyor start, conveyor end, player).
using ConveyorKind = std::function<std::shared_ptr<IConveyor>(Quadrel3D&, gfx::View&, gfx::Camera&,
                                                              const glm::dvec4&, const glm::dvec4&, Player&)>;
/// Makes a floor stage from (3D view, camera, game view, drop position, conveyor end, player).
using FloorKind = std::function<std::shared_ptr<IConveyor>(gfx::View&, gfx::Camera&, Quadrel3D&,
                                                           const glm::dvec4&, const glm::dvec4&, Player&)>;
/// Makes the flying stage, which flies solved pads into their cells, from (3D view, game screen, game view, player).
using FlyingKind = std::function<std::shared_ptr<IConveyor>(gfx::View&, GameScreen&, Quadrel3D&, Player&)>;
/// Makes the game-screen layout of one game.
using LayoutKind = std::function<std::shared_ptr<IScreenLayout>()>;

class IGameMode {
public:
    virtual ~IGameMode() = default;
    /// The mode id, as the content lists name modes.
    virtual std::string id() const = 0;
    /// Display name (may hold a line break); key of the stored achievement totals.
    virtual std::string name() const = 0;
    /// The display name.
    virtual std::string toString() const = 0;
    /// 1 or 2.
    virtual uint32_t players() const = 0;
    /// The player may put a held pad back into a pipe.
    virtual bool redrop() const = 0;
    /// The band stage kind.
    virtual BandKind band() const = 0;
    /// The conveyor stage kind.
    virtual ConveyorKind conveyor() const = 0;
    /// The floor stage kind.
    virtual FloorKind floor() const = 0;
    /// The flying stage kind: every player has one, whatever the mode.
    virtual FlyingKind flying() const = 0;
    /// The floor stage kind a player uses for a flat figure whose game flags hold FLAG_SHOW_ALL_PADS: the
    /// table stage when the mode's floor is the physics tray, else the mode's own floor.
    virtual FloorKind flatShowAllFloor() const = 0;
    /// The layout kind, made once per game.
    virtual LayoutKind layout() const = 0;
    /// Bits added to the running game-flag word when the mode is chosen.
    virtual uint32_t orFlags() const = 0;
    /// Mask applied right after: bits outside it are cleared.
    virtual uint32_t andFlags() const = 0;
    /// The game screen's pause button is enabled.
    virtual bool pause() const = 0;
    /// The stage that runs the finger tutorial, or null (not owning).
    virtual IConveyor* getTutorialMaster() = 0;
    /// Adds value to the current game's counter key of player.
    virtual void achieve(uint32_t player, const std::string& key, int32_t value) = 0;
    /// The current game's counter key of player.
    virtual int32_t actAchievement(uint32_t player, const std::string& key) = 0;
    /// Zeroes the current game's counters.
    virtual void resetAchievements() = 0;
    /// Adds the current game's counters to the mode's stored totals.
    virtual void finalizeAchievements() = 0;
    /// Fills the results screen with the mode's lines and the players' values.
    virtual void showAchievements(IAchievementScreen& screen) = 0;
    /// The achievement keys the mode shows, in display order.
    virtual std::vector<std::string> getAchievements() = 0;
    /// The end bonus of player when the last pad is set.
    virtual int32_t computeEndScore(double time, int32_t bpz, int32_t scala, uint32_t player) = 0;
    /// The scale the cut figure uses at this level.
    virtual double computePadScale(uint32_t difficulty, double actScale, double preScale) = 0;
    /// The game view hands itself when it takes the mode for a new game; the mode asks it about the running
    /// game from then on, until another view takes it. The view outlives every game it runs. A mode that asks
    /// nothing of the running game ignores it.
    virtual void playIn(Quadrel3D& view) { (void)view; }
};

} // namespace quadrel
