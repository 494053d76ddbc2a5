#pragma once
// What the game view's pointer, touch and key input asks of the scene and the
// players of the running game: the picking of pads and of the figure, each
// player's held pad, stages and pads. Points are stage pixels.
#include <cstdint>
#include <memory>

namespace gfx {
class Node;
}

namespace quadrel {

class IConveyor;
class PadObject;

class IViewPlayersHost {
public:
    virtual ~IViewPlayersHost() = default;

    /// The scene object under the stage point: the pressed pad while a chain member owns a press on a pad,
    /// else the nearest pad of any player; null for none.
    virtual std::shared_ptr<gfx::Node> computeMouseOver(double x, double y) const = 0;
    /// The camera ray through the stage point hits a placed, unclipped cell of the figure.
    virtual bool figureUnder(double x, double y) const = 0;
    /// The number of the figure's cells that still wait for a pad (0 without a figure).
    virtual int32_t remainingPads() const = 0;

    /// Player p's part of the game has ended.
    virtual bool playerFinished(uint32_t p) const = 0;
    /// The pad player p holds, or null.
    virtual std::shared_ptr<PadObject> activePad(uint32_t p) const = 0;
    /// Player p takes pad into the hand at the stage point.
    virtual void activatePad(uint32_t p, const std::shared_ptr<PadObject>& pad, double x, double y) = 0;
    /// Player p lets the held pad go at the stage point (with ignore: neither set nor dropped); the pad or null.
    virtual std::shared_ptr<PadObject> deactivatePad(uint32_t p, double x, double y, bool ignore) = 0;
    /// Player p's click on target (a pad, or null) at the stage point.
    virtual void playerClick(uint32_t p, const std::shared_ptr<gfx::Node>& target, double x, double y) = 0;
    /// Player p's band and floor stages (not owned), or null.
    virtual IConveyor* band(uint32_t p) = 0;
    virtual IConveyor* floor(uint32_t p) = 0;
    /// The pad is one of player p's dummy pads.
    virtual bool isDummy(uint32_t p, const std::shared_ptr<PadObject>& pad) const = 0;
    /// Player p solves pad: it flies into its cell.
    virtual void solvePad(uint32_t p, const std::shared_ptr<PadObject>& pad) = 0;
};

} // namespace quadrel
