#pragma once
// What the game view's placement and end of game ask of one player of the
// running game: its number and pad owner, whether its part has ended, its
// three stages, its conveyor pad group, the pad swap, the end of its part and
// the receiver of its points. The game view adapts its players to it.
#include <cstdint>
#include <memory>

namespace quadrel {

class IConveyor;
class IPlayer;
class IScoreReceiver;
class PadObject;

class IPlayerSeat {
public:
    virtual ~IPlayerSeat() = default;
    /// The player (its index picks the cells' pad slots; new pads belong to it).
    virtual IPlayer& player() = 0;
    /// The player's part of the game has ended.
    virtual bool finished() const = 0;
    /// The player's band, conveyor and floor stages (not owning; may be null).
    virtual IConveyor* band() const = 0;
    virtual IConveyor* conveyor() const = 0;
    virtual IConveyor* floor() const = 0;
    /// Adds a new pad to the player's conveyor pad group.
    virtual void addConveyorPad(const std::shared_ptr<PadObject>& pad) = 0;
    /// Wherever the player's stages and groups hold old they hold pad instead.
    virtual void replacePad(const std::shared_ptr<PadObject>& old, const std::shared_ptr<PadObject>& pad) = 0;
    /// Ends the player's part: a held pad is let go and the four stages end.
    virtual void onFinished(bool win) = 0;
    /// The one credited when the player's flying points land.
    virtual std::shared_ptr<IScoreReceiver> scoreReceiver() = 0;
};

} // namespace quadrel
