#pragma once
// What the pads ask of the player who owns them: the player's number, which
// picks the cells' pad slots. The player (game/Player) implements it; pads keep
// their player as a plain back-reference.
#include <cstdint>

namespace quadrel {

class IPlayer {
public:
    virtual ~IPlayer() = default;
    /// 0 for the first player, 1 for the second; a cell keeps its pad for each player in the slot of that number.
    virtual uint32_t index() const = 0;
};

} // namespace quadrel
