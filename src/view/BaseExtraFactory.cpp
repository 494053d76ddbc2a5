/*
 * Keeps the books of one kind of extra by serial number and runs its delayed payments. A serial
 * made by record can enter the handled or the expired list, and the living count is what remains
 * after subtracting both. The game token and the list of pending timers tie each payment to the
 * game that scheduled it, and clear renews both.
 */
#include "view/BaseExtraFactory.h"

#include "view/IConveyor.h"
#include "view/IFloorRow.h"
#include "figure/IPlayer.h"
#include "core/PadFlags.h"
#include "view/Quadrel3D.h"
#include "view/BaseExtra.h"
#include "view/Player.h"

#include <algorithm>

namespace quadrel {

namespace {
bool holds(const std::vector<uint64_t>& list, uint64_t serial) {
    return std::find(list.begin(), list.end(), serial) != list.end();
}
} // namespace

BaseExtraFactory::BaseExtraFactory(Quadrel3D& view, platform::Timers& timers) : _view(view), _timers(timers) {}

BaseExtraFactory::~BaseExtraFactory() {
    for (const auto id : _pending) _timers.cancel(id);
}

int32_t BaseExtraFactory::getMaxInstances(int32_t, int32_t) { return excluded() ? 0 : DEFAULT_MAX_INSTANCES; }

int32_t BaseExtraFactory::getMinInstances(int32_t, int32_t) { return 0; }

int32_t BaseExtraFactory::instances() const { return int32_t(_instances.size()); }

int32_t BaseExtraFactory::livingExtras() const { return instances() - handledExtras() - expiredExtras(); }

int32_t BaseExtraFactory::handledExtras() const { return int32_t(_handled.size()); }

int32_t BaseExtraFactory::expiredExtras() const { return int32_t(_expired.size()); }

void BaseExtraFactory::clear() {
    _instances.clear();
    _handled.clear();
    _expired.clear();
    for (const auto id : _pending) _timers.cancel(id);
    _pending.clear();
    // Dropping the old token expires the weak pointers held by callbacks of the previous game. The
    // serial counter runs on, so an extra left over from that game is not found in the new list
    // and cannot change the new counts.
    _game = std::make_shared<int>(0);
}

void BaseExtraFactory::setHandled(const BaseExtra& extra) {
    if (&extra.factory() != this || !holds(_instances, extra.serial()) || holds(_handled, extra.serial())) return;
    _handled.push_back(extra.serial());
}

void BaseExtraFactory::setExpired(const BaseExtra& extra) {
    if (&extra.factory() != this || !holds(_instances, extra.serial()) || holds(_expired, extra.serial())) return;
    _expired.push_back(extra.serial());
}

void BaseExtraFactory::schedule(double delayMs, std::function<void()> fn) {
    // The callback needs its own timer id, which exists only once setTimeout has returned; the
    // shared box is filled then.
    auto id = std::make_shared<platform::Timers::Id>(0);
    std::weak_ptr<int> game = _game;
    *id = _timers.setTimeout(delayMs, [this, game, id, fn = std::move(fn)] {
        if (game.expired()) return;  // the game was cleared: nothing of it may be touched
        // Taken off the list before fn runs, so fn may itself schedule or clear.
        _pending.erase(std::remove(_pending.begin(), _pending.end(), *id), _pending.end());
        fn();
    });
    _pending.push_back(*id);
}

Player* BaseExtraFactory::player0() const {
    const auto players = _view.players();
    // Null also when the first player is not a Player.
    return players.empty() ? nullptr : dynamic_cast<Player*>(players.front());
}

bool BaseExtraFactory::excluded() const {
    constexpr uint32_t mask = PadFlags::FLAG_SHOW_ALL_PADS | PadFlags::FLAG_OUTLINE_NEW_PADS |
                              PadFlags::FLAG_SINGLE_NEIGHBOUR;
    // One flag of the mask is enough.
    if (_view.gameFlags() & mask) return true;
    const Player* player = player0();
    return player && dynamic_cast<const IFloorRow*>(player->floor().get()) != nullptr;
}

uint64_t BaseExtraFactory::record() {
    const uint64_t serial = _nextSerial++;
    _instances.push_back(serial);
    return serial;
}

} // namespace quadrel
