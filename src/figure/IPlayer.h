#pragma once
// What the pads and the slice axes ask of a player: the player's number,
// which picks the cells' pad slots, and the pad in hand. The player
// (game/Player) implements it; pads keep their player as a plain
// back-reference.
#include <cstdint>
#include <memory>

namespace quadrel {

class PadObject;

class IPlayer {
public:
    virtual ~IPlayer() = default;
    /// 0 for the first player, 1 for the second; a cell keeps its pad for each player in the slot of that number.
    virtual uint32_t index() const = 0;
    /// The pad the player holds, or null.
    virtual std::shared_ptr<PadObject> activePad() const = 0;
};

} // namespace quadrel
