#pragma once
// A player of the running game as the game view's placement and end of game
// see it: the game's Player behind the narrow seat face.
#include "view/IPlayerSeat.h"

#include <memory>

namespace quadrel {

class Player;

class Quadrel3DPlayerSeat : public IPlayerSeat {
public:
    /// The seat of player (kept alive by the seat).
    explicit Quadrel3DPlayerSeat(std::shared_ptr<Player> player);

    IPlayer& player() override;
    bool finished() const override;
    IConveyor* band() const override;
    IConveyor* conveyor() const override;
    IConveyor* floor() const override;
    void addConveyorPad(const std::shared_ptr<PadObject>& pad) override;
    void replacePad(const std::shared_ptr<PadObject>& old, const std::shared_ptr<PadObject>& pad) override;
    void onFinished(bool win) override;
    std::shared_ptr<IScoreReceiver> scoreReceiver() override;
    /// The player behind the seat.
    const std::shared_ptr<Player>& gamePlayer() const { return _player; }

private:
    std::shared_ptr<Player> _player;
};

} // namespace quadrel
