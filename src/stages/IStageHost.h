#pragma once
// What a pad stage asks of the world around it: of its player (number, held
// pad, dummy pads, automatic placement, rethrow, its band), of the game view
// (flags, figure, rotation and zoom, connection of a pad, border markers, the
// error log) and of the screen (anchored design points unprojected into the
// scene). Its IScoreHost part is what the scoring asks; the belt and the tray
// ask more through IBeltHost and ITrayHost. Every stage of one player talks
// through one host bound to that player, so the calls name no player. The
// game's host (GameStageHost) forwards to Quadrel3D, Player and the shared
// Background; tests hand in a fake.
#include "stages/IScoreHost.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace gfx {
class View;
}

namespace platform {
class Random;
}

namespace quadrel {

class IPadHolder;
class PadObj;
class PadObject;
class PaddedObject;

/// Anchor flags of a design point: the edges of the usable area it counts from.
struct Anchor {
    bool left = false, top = false, right = false, bottom = false;
};

class IStageHost : public IScoreHost {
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
    virtual IPadHolder* band() const = 0;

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
};

} // namespace quadrel
