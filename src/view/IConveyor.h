#pragma once
// A pad stage: holds a player's pads from the moment a placement opens them
// until they are set into the figure.
#include "core/Rectangle.h"

#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

namespace quadrel {

class IConveyor;
class PaddedObject;
class PadObject;
class Quadrel3D;

using PadList = std::vector<std::shared_ptr<PadObject>>;

/// Where a batch handed to addPads comes from or goes: none for pads just
/// cloned from the figure, the flying stage for pads it hands on, the cut
/// figure for a pad carried into its cell. Never owning.
using PadDestination = std::variant<std::monostate, IConveyor*, PaddedObject*>;

class IConveyor {
public:
    virtual ~IConveyor() = default;
    /// Lays the stage out anew in the scene (when made and after every resize).
    virtual void reposition(Quadrel3D& comp, const glm::dvec4& start, const glm::dvec4& end) = 0;
    /// Takes pads and returns those it does not keep; scores is the batch's new-pad bonus.
    virtual PadList addPads(const PadList& pads, int32_t scores, PadDestination dest) = 0;
    /// A new list of every pad the stage holds.
    virtual PadList getAllPads() = 0;
    /// One of the stage's pads, or null; with pick it is taken out as by pickPad.
    virtual std::shared_ptr<PadObject> choosePad(bool pick, bool ignoreExtra) = 0;
    /// The stage holds the pad.
    virtual bool contains(const std::shared_ptr<PadObject>& pad) = 0;
    /// The stage lets go of the pad; the pad stays alive.
    virtual void pickPad(const std::shared_ptr<PadObject>& pad) = 0;
    /// Advances by delay ms at wall-clock time now (ms); returns the pads it gives up.
    virtual PadList tick(int32_t delay, double now, bool paused) = 0;
    /// One step of the stage's finger tutorial.
    virtual void tutorial() = 0;
    /// Wherever the stage holds old it holds pad instead.
    virtual void replacePad(const std::shared_ptr<PadObject>& old, const std::shared_ptr<PadObject>& pad) = 0;
    /// The stage's reaction to the pointer sphere of the physics tray.
    virtual void onStylus() = 0;
    /// Drops every pad and leaves the mouse-control chain.
    virtual void clear() = 0;
    /// Prepares the stage for the game, right after the level is set.
    virtual void init() = 0;
    /// The level, 0 to 4; set once per game, before init.
    virtual void setDifficultyLevel(uint32_t level) = 0;
    /// A random point of the stage where a pad may be dropped.
    virtual glm::dvec4 getRandomPosition() = 0;
    /// Coin tool "Align": turns the floor's pads to the figure's orientation.
    virtual void alignPads() = 0;
    /// The stage offers "Align".
    virtual bool canAlign() = 0;
    /// Coin tool "Sort": arranges the floor's pads by colour group.
    virtual void sortPads() = 0;
    /// The stage offers "Sort".
    virtual bool canSort() = 0;
    /// Keeps the pad inside the stage's bounds (centre only, or also in depth).
    virtual void checkPickedPad(const std::shared_ptr<PadObject>& pad, bool centerOnly, bool testZ) = 0;
    /// Gives up the next waiting pad, or null.
    virtual std::shared_ptr<PadObject> dropNextPad() = 0;
    /// Shrinks clip and center by the screen area the stage covers.
    virtual void addClipPlanes(Rectangle& clip, Rectangle& center) = 0;
    /// A tap on pad in the tap modes; the stage that holds it judges it.
    virtual void onPadClicked(const std::shared_ptr<PadObject>& pad) = 0;
    /// The game ended, won or lost.
    virtual void onFinished(bool win) = 0;
};

} // namespace quadrel
