#pragma once
// What the player, the placement, the extras and the other stages ask of a pad
// stage about the pads it holds: hand pads in, list, choose, find, let go,
// swap, give up the next waiting one, keep a picked pad in bounds.
#include <glm/vec4.hpp>

#include <memory>
#include <variant>
#include <vector>

namespace quadrel {

class IConveyor;
class PaddedObject;
class PadObject;

using PadList = std::vector<std::shared_ptr<PadObject>>;

/// Where a batch handed to addPads comes from or goes: none for pads just
/// cloned from the figure, the flying stage for pads it hands on, the cut
/// figure for a pad carried into its cell. Never owning.
using PadDestination = std::variant<std::monostate, IConveyor*, PaddedObject*>;

class IPadHolder {
public:
    virtual ~IPadHolder() = default;
    /// Takes pads and returns those it does not keep; scores is the batch's new-pad bonus.
    virtual PadList addPads(const PadList& pads, int32_t scores, PadDestination dest) = 0;
    /// A new list of every pad the stage holds.
    virtual PadList getAllPads() const = 0;
    /// One of the stage's pads, or null; with pick it is taken out as by pickPad.
    virtual std::shared_ptr<PadObject> choosePad(bool pick, bool ignoreExtra) = 0;
    /// The stage holds the pad.
    virtual bool contains(const std::shared_ptr<PadObject>& pad) const = 0;
    /// The stage lets go of the pad; the pad stays alive.
    virtual void pickPad(const std::shared_ptr<PadObject>& pad) = 0;
    /// Wherever the stage holds old it holds pad instead.
    virtual void replacePad(const std::shared_ptr<PadObject>& old, const std::shared_ptr<PadObject>& pad) = 0;
    /// Gives up the next waiting pad, or null.
    virtual std::shared_ptr<PadObject> dropNextPad() = 0;
    /// Keeps the pad inside the stage's bounds (centre only, or also in depth).
    virtual void checkPickedPad(const std::shared_ptr<PadObject>& pad, bool centerOnly, bool testZ) = 0;
};

} // namespace quadrel
