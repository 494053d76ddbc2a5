/*
 * Joins a conveyor base and a scoring helper on one shared stage host. Besides construction, two
 * calls do real work: getAllPads() returns _pads and reset4StarChain() goes to the scoring helper.
 * Most other operations write their name to the trace and return a neutral value such as an empty
 * list, false or a zero vector.
 */
#include "conveyor/FlyToCenterConveyor.h"

#include "TraceSink.h"
#include "conveyor/GameStageHost.h"
#include "pads/PadObject.h"

namespace quadrel {

namespace {
void notBuilt(const char* op) { TraceSink::Write(std::string("not built yet: FlyToCenterConveyor::") + op); }
} // namespace

// Wraps view, game and player in a GameStageHost and delegates; the game screen and the flag are
// not used.
FlyToCenterConveyor::FlyToCenterConveyor(gfx::View& view, GameScreen&, Quadrel3D& comp, bool, Player& player)
    : FlyToCenterConveyor(std::make_shared<GameStageHost>(view, comp, player)) {}

// The base is initialised before the member, so it takes a copy of the pointer and _scoring gets
// the moved one. Moving in the base call would leave _scoring with a null host.
FlyToCenterConveyor::FlyToCenterConveyor(std::shared_ptr<IStageHost> host)
    : ConveyorBase(host), _scoring(std::move(host)) {}

void FlyToCenterConveyor::reposition(Quadrel3D&, const glm::dvec4&, const glm::dvec4&) { notBuilt("reposition"); }
void FlyToCenterConveyor::layOut(double) { notBuilt("layOut"); }
void FlyToCenterConveyor::setDifficultyLevel(uint32_t) { notBuilt("setDifficultyLevel"); }
PadList FlyToCenterConveyor::addPads(const PadList&, int32_t, PadDestination) {
    notBuilt("addPads");
    return {};
}
PadList FlyToCenterConveyor::getAllPads() { return _pads; }
bool FlyToCenterConveyor::contains(const std::shared_ptr<PadObject>&) {
    notBuilt("contains");
    return false;
}
void FlyToCenterConveyor::pickPad(const std::shared_ptr<PadObject>&) { notBuilt("pickPad"); }
PadList FlyToCenterConveyor::tick(int32_t, double, bool) {
    notBuilt("tick");
    return {};
}
void FlyToCenterConveyor::replacePad(const std::shared_ptr<PadObject>&, const std::shared_ptr<PadObject>&) {
    notBuilt("replacePad");
}
void FlyToCenterConveyor::clear() { notBuilt("clear"); }
void FlyToCenterConveyor::onPadClicked(const std::shared_ptr<PadObject>&) { notBuilt("onPadClicked"); }
void FlyToCenterConveyor::onScoredPad(const glm::dvec3&, int32_t, bool) { notBuilt("onScoredPad"); }
void FlyToCenterConveyor::onCorrectPad(const glm::dvec3&, int32_t) { notBuilt("onCorrectPad"); }
void FlyToCenterConveyor::onWrongPadClicked(const glm::dvec3&) { notBuilt("onWrongPadClicked"); }
void FlyToCenterConveyor::reset4StarChain() { _scoring.reset4StarChain(); }
glm::dvec3 FlyToCenterConveyor::startOffset(double) const {
    notBuilt("startOffset");
    return glm::dvec3(0.0);
}
bool FlyToCenterConveyor::PicksCorrect(double, double) {
    notBuilt("PicksCorrect");
    return false;
}
// The last three write no trace: a flight scores 0, and ending or launching one does nothing.
int32_t FlyToCenterConveyor::flightScore(size_t) const { return 0; }
void FlyToCenterConveyor::endFlight(size_t) {}
void FlyToCenterConveyor::launch(double) {}

} // namespace quadrel
