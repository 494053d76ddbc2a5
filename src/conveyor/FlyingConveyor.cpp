/*
 * Answers which pads the conveyor holds, straight from the _pads list it shares with its base. The
 * other operations only write their name to the trace, and addPads() and tick() then return an
 * empty list.
 */
#include "conveyor/FlyingConveyor.h"

#include "TraceSink.h"
#include "conveyor/GameStageHost.h"
#include "pads/PadObject.h"

namespace quadrel {

namespace {
void notBuilt(const char* op) { TraceSink::Write(std::string("not built yet: FlyingConveyor::") + op); }
} // namespace

// Builds the stage host from view, game and player, then delegates; the game screen is not used.
FlyingConveyor::FlyingConveyor(gfx::View& view, GameScreen&, Quadrel3D& comp, Player& player)
    : FlyingConveyor(std::make_shared<GameStageHost>(view, comp, player)) {}

FlyingConveyor::FlyingConveyor(std::shared_ptr<IStageHost> host) : ConveyorBase(std::move(host)) {}

void FlyingConveyor::addPad(const std::shared_ptr<PadObject>&, double, PadDestination) { notBuilt("addPad"); }

PadList FlyingConveyor::addPads(const PadList&, int32_t, PadDestination) {
    notBuilt("addPads");
    return {};
}

PadList FlyingConveyor::getAllPads() { return _pads; }

// Tests whether an index was found, not its value, so the pad at index 0 counts as held.
bool FlyingConveyor::contains(const std::shared_ptr<PadObject>& pad) { return IndexOf(_pads, pad).has_value(); }

void FlyingConveyor::pickPad(const std::shared_ptr<PadObject>&) { notBuilt("pickPad"); }

PadList FlyingConveyor::tick(int32_t, double, bool) {
    notBuilt("tick");
    return {};
}

void FlyingConveyor::replacePad(const std::shared_ptr<PadObject>&, const std::shared_ptr<PadObject>&) {
    notBuilt("replacePad");
}

void FlyingConveyor::clear() { notBuilt("clear"); }

void FlyingConveyor::onFinished(bool) { notBuilt("onFinished"); }

} // namespace quadrel
