/*
 * Puts the narrow seat interface over a shared player by passing each call straight on, so the
 * seat keeps no game state of its own. The band, conveyor and floor come back as raw pointers that
 * own nothing.
 */
#include "view/Quadrel3DPlayerSeat.h"

#include "view/IConveyor.h"
#include "view/Player.h"
#include "figure/PadOwner.h"

namespace quadrel {

Quadrel3DPlayerSeat::Quadrel3DPlayerSeat(std::shared_ptr<Player> player) : _player(std::move(player)) {}

IPlayer& Quadrel3DPlayerSeat::player() { return *_player; }

bool Quadrel3DPlayerSeat::finished() const { return _player->finished(); }

IConveyor* Quadrel3DPlayerSeat::band() const { return _player->band().get(); }

IConveyor* Quadrel3DPlayerSeat::conveyor() const { return _player->conveyor().get(); }

IConveyor* Quadrel3DPlayerSeat::floor() const { return _player->floor().get(); }

// The pad goes to the player's group conveyor, not to the one that conveyor() returns.
void Quadrel3DPlayerSeat::addConveyorPad(const std::shared_ptr<PadObject>& pad) {
    _player->groupConveyor().add(pad);
}

void Quadrel3DPlayerSeat::replacePad(const std::shared_ptr<PadObject>& old, const std::shared_ptr<PadObject>& pad) {
    _player->replacePad(old, pad);
}

void Quadrel3DPlayerSeat::onFinished(bool win) { _player->onFinished(win); }

// The returned pointer shares ownership, so a holder keeps the player alive even after the seat is
// gone.
std::shared_ptr<IScoreReceiver> Quadrel3DPlayerSeat::scoreReceiver() { return _player; }

} // namespace quadrel
