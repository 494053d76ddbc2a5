#pragma once
// What a pad stage asks of the world around it: of its player (number, held
// pad, dummy pads, automatic placement, rethrow, its band), of the game view
// (flags, figure, rotation and zoom, star and score overlays, the four-star
// indicator, the mode's counters, the not-perfect mark, connection of a pad,
// border markers, the error log) and of the screen (anchored design points
// unprojected into the scene). Every stage of one player talks through one
// host bound to that player, so the calls name no player. The game's host
// (GameStageHost) forwards to Quadrel3D, Player and the shared Background;
// tests hand in a fake.
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace gfx {
class Node;
class View;
}

namespace platform {
class Random;
}

namespace quadrel {

class IConveyor;
class PadObj;
class PadObject;
class PaddedObject;
class Physics;

/// Anchor flags of a design point: the edges of the usable area it counts from.
struct Anchor {
    bool left = false, top = false, right = false, bottom = false;
};

class IStageHost {
public:
    virtual ~IStageHost() = default;

    // --- the player
    /// The player's number: 0 for the first player.
    virtual uint32_t playerIndex() const = 0;
    /// The pad the player holds, or null.
    virtual std::shared_ptr<PadObject> activePad() const = 0;
    /// Whether pad is one of the player's dummy pads.
    virtual bool isDummy(const std::shared_ptr<PadObject>& pad) const = 0;
    /// A new dummy pad of cell for this player (invisible, not yet in the scene), or null without a figure.
    virtual std::shared_ptr<PadObject> cloneDummyFrom(const std::shared_ptr<PadObj>& cell) = 0;
    /// Places pad automatically: its stage gives it up and the flying stage carries it into its cell.
    virtual void solvePad(const std::shared_ptr<PadObject>& pad) = 0;
    /// Takes pad off the floor stage and offers it to band, conveyor and floor again.
    virtual void rethrowPad(const std::shared_ptr<PadObject>& pad) = 0;
    /// The player's band stage (not owning), or null.
    virtual IConveyor* band() const = 0;

    // --- the game view
    /// The 3D view the stages draw in.
    virtual gfx::View& view() const = 0;
    /// The running game's flag word.
    virtual uint32_t gameFlags() const = 0;
    /// The running figure (not owning), or null.
    virtual PaddedObject* paddedObject() const = 0;
    /// The figure's rotation without translation, divided by the zoom and, unless withPadScale, by
    /// min(1, padScale).
    virtual glm::dmat4 getRotation(bool withPadScale) const = 0;
    /// The figure's zoom factor.
    virtual double zoomFactor() const = 0;
    /// The running object's pad scale (1 for flat objects).
    virtual double padScale() const = 0;
    /// The number of players of the running game.
    virtual uint32_t playerCount() const = 0;
    /// The game runs with the object's default settings.
    virtual bool defaultSettings() const = 0;
    /// Lets |stars| stars fly from pos to the player's star scale (down for a negative count); gives the
    /// points of the gold stars among them (25 each).
    virtual int32_t addScala3D(int32_t stars, const glm::dvec3& pos) = 0;
    /// Lets points fly from pos to the player's score; nothing for 0 or less.
    virtual void addScore3D(int32_t points, const glm::dvec3& pos) = 0;
    /// Shows the player's four-star indicator; with chain also its fanfare.
    virtual void add4Stars(bool chain) = 0;
    /// Shows progress (0 to 1, above 1 fades it out) on the player's four-star indicator.
    virtual void progress4Stars(double progress) = 0;
    /// Fades both players' four-star indicators out.
    virtual void hide4Stars() = 0;
    /// Adds value to the running mode's counter key of the player.
    virtual void achieve(const std::string& key, int32_t value) = 0;
    /// Adds one to the stored total of four-star chain links.
    virtual void inc4Stars() = 0;
    /// Marks the running game as not perfect.
    virtual void notPerfect() = 0;
    /// Sets pad into its cell as a placement at view pixel (viewX, viewY); solvedByUser tells whether the
    /// player dragged it there.
    virtual void onPadConnected(const std::shared_ptr<PadObject>& pad, double viewX, double viewY,
                                bool solvedByUser) = 0;
    /// The automatic flip of the figure (switched off in this game: the call changes nothing).
    virtual void autoFlipOrientation() = 0;
    /// Takes the border markers off cell.
    virtual void removePadBorder(const std::shared_ptr<PadObj>& cell) = 0;
    /// Writes msg to the error log.
    virtual void trace(const std::string& msg) = 0;

    // --- the screen
    /// The scene point the design point (x, y), anchored as given, unprojects to (on the camera ray through it).
    virtual glm::dvec3 unproject(double x, double y, const Anchor& anchor) const = 0;
    /// The camera's position in the scene.
    virtual glm::dvec3 cameraPosition() const = 0;
    /// The seeded random source of the run.
    virtual platform::Random& random() const = 0;

    // --- what the belt and the tray ask beyond the other stages (no-ops unless a host answers them)
    /// The player's floor stage (not owning), or null.
    virtual IConveyor* floor() const { return nullptr; }
    /// The game view sets its clip planes up anew and glides the figure to the new centre.
    virtual void onNewClipPlanes() {}
    /// The physics world of the run, or null.
    virtual Physics* physics() const { return nullptr; }
    /// The scene object under view pixel (viewX, viewY) as the game view picks it, or null.
    virtual gfx::Node* computeMouseOver(double, double) { return nullptr; }
    /// The game view starts dragging pad from view pixel (viewX, viewY).
    virtual void dragPadStart(const std::shared_ptr<PadObject>&, double, double) {}
    /// The game view lets the dragged pad go at view pixel (viewX, viewY).
    virtual void dragPadEnd(double, double) {}
    /// The game view drags a pad.
    virtual bool isPadDragged() const { return false; }
    /// A click at view pixel (viewX, viewY) on target, as the game view itself handles it.
    virtual void onViewClick(gfx::Node*, double, double, bool, bool, bool) {}
};

} // namespace quadrel
