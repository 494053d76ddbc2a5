/*
 * Answers the conveyor interface without moving any pads: addPads, pickPad, tick, replacePad and
 * clear only write a trace line, and the first and fourth arguments of the game's constructor go
 * to the stage host. getAllPads and contains read the inherited _pads, which nothing here fills.
 */
#include "conveyor/TimeoutConveyor.h"

#include "TraceSink.h"
#include "conveyor/GameStageHost.h"
#include "pads/PadObject.h"

namespace quadrel {

namespace {
void notBuilt(const char* op) { TraceSink::Write(std::string("not built yet: TimeoutConveyor::") + op); }
} // namespace

TimeoutConveyor::TimeoutConveyor(gfx::View& view, gfx::Camera&, Quadrel3D& comp, const glm::dvec4&,
                                 const glm::dvec4&, Player& player)
    : TimeoutConveyor(std::make_shared<GameStageHost>(view, comp, player)) {}

TimeoutConveyor::TimeoutConveyor(std::shared_ptr<IStageHost> host) : ConveyorBase(std::move(host)) {}

// The empty result reports no pad as returned, though none of the batch is stored either.
PadList TimeoutConveyor::addPads(const PadList&, int32_t, PadDestination) {
    notBuilt("addPads");
    return {};
}
PadList TimeoutConveyor::getAllPads() { return _pads; }
bool TimeoutConveyor::contains(const std::shared_ptr<PadObject>& pad) { return IndexOf(_pads, pad).has_value(); }
void TimeoutConveyor::pickPad(const std::shared_ptr<PadObject>&) { notBuilt("pickPad"); }
PadList TimeoutConveyor::tick(int32_t, double, bool) {
    notBuilt("tick");
    return {};
}
void TimeoutConveyor::replacePad(const std::shared_ptr<PadObject>&, const std::shared_ptr<PadObject>&) {
    notBuilt("replacePad");
}
void TimeoutConveyor::clear() { notBuilt("clear"); }
void TimeoutConveyor::resetBandChain() const {}

} // namespace quadrel
