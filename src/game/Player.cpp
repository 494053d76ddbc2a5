/*
 * Gives Player's operations bodies that write their own name to TraceSink and do nothing else, so
 * a call leaves pads, conveyors and score as they were. Those with a result return an empty one,
 * such as null or false. The constructor is the only body here that sets members, and the
 * destructor and the info panel getter write no trace.
 */
#include "game/Player.h"

#include "IConveyor.h"
#include "IGameMode.h"
#include "TraceSink.h"
#include "components/Quadrel3D.h"
#include "pads/PadObject.h"

namespace quadrel {

namespace {
// op is the bare method name: "reset" writes "not built yet: Player::reset". It is a hand-written
// literal, so it has to be renamed along with its method.
void notBuilt(const char* op) { TraceSink::Write(std::string("not built yet: Player::") + op); }
} // namespace

Player::Player(IGameMode& mode, uint32_t gameFlags, Quadrel3D& view, uint32_t index)
    : _mode(mode), _view(view), _index(index), _gameFlags(gameFlags) {
    notBuilt("Player");
}

// Defaulted here rather than in the class, so members are destroyed where the types included above
// are complete.
Player::~Player() = default;

void Player::setDifficultyLevel(uint32_t) { notBuilt("setDifficultyLevel"); }
void Player::activatePad(const std::shared_ptr<PadObject>&, double, double) { notBuilt("activatePad"); }
// The result is null whatever the coordinates, so a caller must check it before use.
std::shared_ptr<PadObject> Player::deactivatePad(double, double, bool) {
    notBuilt("deactivatePad");
    return nullptr;
}
void Player::onMouseClick(const std::shared_ptr<gfx::Node>&, double, double) { notBuilt("onMouseClick"); }
void Player::animateActivePad(double, double) { notBuilt("animateActivePad"); }
void Player::solvePad(const std::shared_ptr<PadObject>&) { notBuilt("solvePad"); }
void Player::rethrowPad(const std::shared_ptr<PadObject>&) { notBuilt("rethrowPad"); }
void Player::removePad(const std::shared_ptr<PadObject>&) { notBuilt("removePad"); }
std::shared_ptr<PadObject> Player::cloneDummyFrom(const std::shared_ptr<PadObj>&) {
    notBuilt("cloneDummyFrom");
    return nullptr;
}
// False for every pad, null included, as the argument is never read.
bool Player::isDummy(const std::shared_ptr<PadObject>&) const {
    notBuilt("isDummy");
    return false;
}
void Player::replacePad(const std::shared_ptr<PadObject>&, const std::shared_ptr<PadObject>&) {
    notBuilt("replacePad");
}
IConveyor* Player::findConveyor(const std::shared_ptr<PadObject>&) const {
    notBuilt("findConveyor");
    return nullptr;
}
MouseOverResult Player::getMouseOver(double, double) const {
    notBuilt("getMouseOver");
    return {};
}
void Player::animateConveyors(int32_t, double, bool) { notBuilt("animateConveyors"); }
void Player::animateGroups(double) { notBuilt("animateGroups"); }
void Player::addClipPlanes(Rectangle&, Rectangle&) { notBuilt("addClipPlanes"); }
void Player::reposition(Quadrel3D&) { notBuilt("reposition"); }
void Player::updateCounter(const std::vector<int32_t>&) { notBuilt("updateCounter"); }
void Player::updateScore(int32_t) { notBuilt("updateScore"); }
void Player::onFinished(bool) { notBuilt("onFinished"); }
void Player::reset() { notBuilt("reset"); }
// Null without a trace, so the log does not show that it was asked for.
InfoPanel* Player::infoPanel() const { return nullptr; }

} // namespace quadrel
