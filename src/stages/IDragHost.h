#pragma once
// What the drag modes' pipe bands and floor rows ask of the running game
// beyond the common stage host: the hand setting, the connect clock, the
// game's counts of cells, the player's conveyor stage and floor counter, the
// pointer chain and the game view's own click, the tutorial dialog, the wall
// clock and the landing splash, and the finger demo's game side. The game's
// host (GameDragHost) forwards to Quadrel3D, Player and GameScreen; tests
// hand in a fake.
#include <cstdint>
#include <memory>

namespace gfx {
class Node;
}

namespace quadrel {

class IPadHolder;
class IMouseControl;
class ITutorialHost;

class IDragHost {
public:
    virtual ~IDragHost() = default;

    /// Left-handed play: the stages mirror their layout.
    virtual bool leftHand() const = 0;
    /// Seconds since the player's last own placement (or since the game began).
    virtual double timeSinceLastConnect() const = 0;
    /// Seconds for which an automatic flip blocks the next one (the automatic flip is switched off).
    virtual void setAutoFlipIgnoreDefaultTime(double seconds) = 0;
    /// The game screen's tutorial dialog shows (the drag bands then count as paused).
    virtual bool tutorialDialogVisible() const = 0;
    /// The wall clock in milliseconds.
    virtual double now() const = 0;
    /// The cells still to set, and how many of them can take a pad now.
    virtual int32_t remainingPads() const = 0;
    virtual int32_t neighbouredPads() const = 0;
    /// From now on pads landing on the floor no longer count as dropped.
    virtual void setPadDroppedFixed(bool fixed) = 0;
    /// The player's conveyor stage (not owning), or null.
    virtual IPadHolder* conveyor() const = 0;
    /// Plays the splash of a pad landing on the floor row.
    virtual void playLandingSound() = 0;
    /// Appends ctrl to the game view's pointer chain; removeMouseControl takes it out again.
    virtual void addMouseControl(IMouseControl* ctrl) = 0;
    virtual void removeMouseControl(IMouseControl* ctrl) = 0;
    /// The game view's own handling of a click.
    virtual void viewClick(gfx::Node* target, double viewX, double viewY, bool altKey, bool ctrlKey,
                           bool shiftKey) = 0;
    /// The game side of the finger demo, or null where there is none.
    virtual std::shared_ptr<ITutorialHost> tutorialHost() const = 0;
};

} // namespace quadrel
