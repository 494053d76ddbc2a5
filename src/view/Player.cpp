/*
 * Moves one player's pads between the hand and up to four stages (band, conveyor, floor, flying)
 * and keeps that player's score and drop count. A pad is tracked in two ways: a stage holds it,
 * and a pad group animates it and finds it under the pointer, so most moves have to update both.
 * Pads that one stage does not keep are offered to the next, with the floor as the last stop. The
 * level is set before play, animateConveyors runs per frame and records the time that the pointer
 * methods use, and onFinished and then reset close the game. A stage may be null, so its users
 * test for that.
 */
#include "view/Player.h"

#include "view/IConveyor.h"
#include "view/IFlyToCenterBand.h"
#include "figure/IGameMode.h"
#include "core/PadFlags.h"
#include "core/TraceSink.h"
#include "hud/Floor.h"
#include "hud/InfoPanel.h"
#include "hud/Star.h"
#include "ui/Label.h"
#include "view/Quadrel3D.h"
#include "view/Quadrel3DFrameLoop.h"
#include "view/Quadrel3DPlacement.h"
#include "view/Quadrel3DRotation.h"
#include "view/Quadrel3DSetup.h"
#include "gfx/View.h"
#include "platform/Clock.h"
#include "figure/PadObj.h"
#include "figure/PadObject.h"
#include "figure/PaddedObject.h"
#include "view/GameScreen.h"

#include <algorithm>
#include <string>

namespace quadrel {

namespace {
/// A stage point as the stages take it.
glm::dvec4 point(const glm::dvec3& p) { return {p, 1.0}; }

/// The stages that exist among the given ones, in the given order.
std::vector<IConveyor*> present(std::initializer_list<IConveyor*> stages) {
    // Lets callers loop without null tests. The order is kept because findConveyor and solvePad
    // stop at the first stage that holds the pad.
    std::vector<IConveyor*> result;
    for (IConveyor* stage : stages)
        if (stage) result.push_back(stage);
    return result;
}
} // namespace

template <class Kind, class... Args>
std::shared_ptr<IConveyor> Player::make(const char* role, const Kind& kind, Args&&... args) {
    // kind is the mode's maker for this role and may be empty. An empty maker and one that returns
    // null both end in a null stage and a trace line, so the player is still built and works with
    // the stages it has.
    if (!kind) {
        TraceSink::Write(std::string("Player: the mode ") + _mode.id() + " names no " + role + " stage");
        return nullptr;
    }
    auto stage = kind(std::forward<Args>(args)...);
    if (!stage) TraceSink::Write(std::string("Player: the mode ") + _mode.id() + " made no " + role + " stage");
    return stage;
}

Player::Player(IGameMode& mode, uint32_t gameFlags, Quadrel3D& view, uint32_t index)
    : _mode(mode), _view(view), _index(index), _gameFlags(gameFlags) {
    // Gives pads grabbed before the first frame a current time. From then on each frame that is
    // not paused overwrites it.
    if (const platform::Clock* clock = view.clock()) _lastTick = clock->nowMs();
    gfx::View* view3D = view.view();
    GameScreen* screen = view.setup().gameScreen();
    if (!view3D || !screen) {
        TraceSink::Write("Player: no 3D view or game screen yet; the player has no pad stages");
    } else {
        // Both conditions are needed for the special floor; a flat figure without the flag, or the
        // flag without a flat figure, gets the normal one.
        const bool flatShowAll = view.flatObject() && (gameFlags & PadFlags::FLAG_SHOW_ALL_PADS) != 0;
        gfx::Camera& camera = view3D->camera();
        // The makers receive this player while it is still being constructed. When the band is
        // made, the other three stages are still null, so a stage can keep the reference but must
        // not count on its neighbours yet.
        _band = make("band", mode.band(), *view3D, *screen, view, mode.redrop(), *this);
        _conveyor = make("conveyor", mode.conveyor(), view, *view3D, camera, point(Quadrel3D::CONVEYOR_START),
                         point(Quadrel3D::CONVEYOR_END), *this);
        _floor = make("floor", flatShowAll ? mode.flatShowAllFloor() : mode.floor(), *view3D, camera, view,
                      point(Quadrel3D::DROP_POSITION), point(Quadrel3D::CONVEYOR_END), *this);
        _flyingPads = make("flying", mode.flying(), *view3D, *screen, view, *this);
    }
    updateScore(0);
}

Player::~Player() = default;

void Player::setDifficultyLevel(uint32_t level) {
    const auto stages = present({_band.get(), _conveyor.get(), _floor.get(), _flyingPads.get()});
    // Two passes, so that the level is known to all stages before the first init runs.
    for (IConveyor* stage : stages) stage->setDifficultyLevel(level);
    for (IConveyor* stage : stages) stage->init();
}

// --- holding a pad -----------------------------------------------------------------------------------------

void Player::activatePad(const std::shared_ptr<PadObject>& pad, double x, double y) {
    if (!pad || _activePad) return;
    // Looked up before pickPad, because afterwards the stage no longer holds the pad and could not
    // be found through it.
    IConveyor* stage = findConveyor(pad);
    if (!stage) return;
    _activePad = pad;
    _activePadConveyor = stage;
    stage->pickPad(pad);
    pad->onAcquire(_lastTick);
    dragStep(*pad, x, y);
    // Pads thrown earlier and still in the stylus group go to the floor group, which leaves the
    // stylus group to the new pad. The removals must follow, since the grabbed pad may be one of
    // those just moved.
    _groupFloor.addAll(_groupStylus.removeAll());
    _groupConveyor.remove(pad.get());
    _groupFloor.remove(pad.get());
    _groupStylus.add(pad);
    pulseColour(*pad, true);
}

std::shared_ptr<PadObject> Player::deactivatePad(double x, double y, bool ignore) {
    if (!_activePad) return nullptr;
    // A copy, because letGo clears _activePad while the pad is still needed for the connection and
    // the return value.
    const auto pad = _activePad;
    pulseColour(*pad, false);
    const auto letGo = [this] {
        _activePad = nullptr;
        _activePadConveyor = nullptr;
    };
    // Letting go ends in one of three ways. With ignore the pad leaves the hand and the stylus
    // group without going to a stage, so the caller has to look after it. If onRelease gives true
    // it is passed on for placement. Otherwise it goes to the floor stage but stays in the stylus
    // group until it collides, which lets animateConveyors recognise a drop by hand.
    if (ignore) {
        letGo();
        _groupStylus.remove(pad.get());
    } else if (pad->onRelease(_lastTick)) {
        // The hand is emptied before connect, so that code run by the placement finds no held pad.
        letGo();
        _groupStylus.remove(pad.get());
        connect(pad, x, y);
        _view.frameLoop().setTimeSinceLastConnect();
    } else {
        // Still the held pad while the floor takes it in: a floor that judges drops tells a pad let go from
        // the hand from one that came along the stages by it.
        if (_floor) _floor->addPads({pad}, 0, std::monostate{});
        letGo();
    }
    autoFlipAfterInactivePad();
    return pad;
}

void Player::onMouseClick(const std::shared_ptr<gfx::Node>& target, double x, double y) {
    if (_activePad) {
        deactivatePad(x, y);
        return;
    }
    if (auto pad = std::dynamic_pointer_cast<PadObject>(target)) {
        if ((_gameFlags & PadFlags::FLAG_CLICK_PADS) == 0) {
            activatePad(pad, x, y);
            return;
        }
        // In the click modes a tap is offered to the band and floor of each player in the view,
        // not only to this one, because the pad may lie on another player's stage.
        std::vector<Player*> players;
        for (IPlayer* p : _view.players())
            if (auto* player = dynamic_cast<Player*>(p)) players.push_back(player);
        if (players.empty()) players.push_back(this);  // a player outside a running game judges its own tap
        for (Player* player : players) {
            if (player->_band) player->_band->onPadClicked(pad);
            if (player->_floor) player->_floor->onPadClicked(pad);
        }
        return;
    }
    // No pad is held and none was hit: the pad last added to the stylus group, thrown but not yet
    // landed, is caught again. It is still in that group and needs no adding. Unlike in
    // activatePad, a missing stage does not stop the grab.
    if (_groupStylus.count() == 0) return;
    const auto pad = _groupStylus.getLast();
    _activePad = pad;
    pad->onAcquire(_lastTick);
    dragStep(*pad, x, y);
    _activePadConveyor = findConveyor(pad);
    if (_activePadConveyor) _activePadConveyor->pickPad(pad);
    pulseColour(*pad, true);
}

void Player::animateActivePad(double x, double y) {
    if (!_activePad) return;
    const auto pad = _activePad;
    dragStep(*pad, x, y);
    // The bounds apply only once the pad has fully reached the pointer. At 0.6 it is still on its
    // way and is left alone.
    if (_floor && pad->lerpToStylus(_lastTick) >= 1) _floor->checkPickedPad(pad, false, false);
}

// --- solving, throwing back, removing ----------------------------------------------------------------------

void Player::solvePad(const std::shared_ptr<PadObject>& pad) {
    if (!pad) return;
    pad->startUnzoom(_lastTick);
    pad->collided();
    pulseColour(*pad, false);
    // The flying stage is not searched, so a pad already in flight is not sent off again. A pad
    // found in none of the three stages is left as it is, unless the band is of the fly-to-centre
    // kind, where it may fly without a holder.
    IConveyor* holder = nullptr;
    for (IConveyor* stage : present({_floor.get(), _conveyor.get(), _band.get()}))
        if (stage->contains(pad)) {
            holder = stage;
            break;
        }
    if (holder) holder->pickPad(pad);
    else if (!bandFliesToCenter()) return;
    if (pad == _activePad) emptyHand();  // a held pad that flies away is no longer in the hand
    _groupFloor.remove(pad.get());
    _groupStylus.remove(pad.get());
    _groupConveyor.remove(pad.get());
    if (!_flyingPads) {
        TraceSink::Write("Player: no flying stage; a solved pad is dropped");
        return;
    }
    // The figure goes along as the destination. Pads that the flying stage returns are offered to
    // the other stages with no source named.
    const PadList rest = _flyingPads->addPads({pad}, 0, _paddedObject.get());
    offerToStages(rest, false);
}

void Player::rethrowPad(const std::shared_ptr<PadObject>& pad) {
    if (!pad) return;
    pad->startUnzoom(_lastTick);
    pulseColour(*pad, false);
    if (pad == _activePad) {
        // The whole stylus group moves, so the pad's next landing is handled as one from the
        // conveyor and not as another drop by hand.
        _groupConveyor.addAll(_groupStylus.removeAll());
        _activePad = nullptr;
        _activePadConveyor = nullptr;
        autoFlipAfterInactivePad();
        return;
    }
    if (!_floor || !_floor->contains(pad)) return;
    pad->collided();
    _floor->pickPad(pad);
    _groupFloor.remove(pad.get());
    // Taken out before it is added, so that the group lists the pad once even if it was already
    // there.
    _groupConveyor.remove(pad.get());
    _groupConveyor.add(pad);
    offerToStages({pad}, false);
}

void Player::removePad(const std::shared_ptr<PadObject>& pad) {
    if (!pad) return;
    // The pad leaves the hand and the groups before it is disposed, so none of them keeps a
    // disposed pad. The stages are not told here; a caller whose pad still sits in one has to take
    // it out itself.
    if (pad == _activePad) emptyHand();
    _groupFloor.remove(pad.get());
    _groupStylus.remove(pad.get());
    _groupConveyor.remove(pad.get());
    _groupDummies.remove(pad.get());
    pad->onRemoveFromScene();
    pad->removeFromParent();
    pad->dispose(true);
}

std::shared_ptr<PadObject> Player::cloneDummyFrom(const std::shared_ptr<PadObj>& cell) {
    if (!_paddedObject || !cell) {
        TraceSink::Write("Player: no figure or cell to clone a dummy pad from");
        return nullptr;
    }
    auto pad = PadObject::CloneDummyFrom(_paddedObject, cell, this);
    // This group is what isDummy asks, and it also gets the clone animated and found under the
    // pointer; no stage is told of it here.
    if (pad) _groupDummies.add(pad);
    return pad;
}

bool Player::isDummy(const std::shared_ptr<PadObject>& pad) const { return pad && _groupDummies.contains(pad.get()); }

void Player::replacePad(const std::shared_ptr<PadObject>& setPad, const std::shared_ptr<PadObject>& dropped) {
    if (!setPad || !dropped) return;
    // Stages and groups are changed together, so that both records of where a pad is stay in step.
    for (IConveyor* stage : present({_floor.get(), _conveyor.get(), _flyingPads.get(), _band.get()}))
        stage->replacePad(setPad, dropped);
    _groupConveyor.replacePad(setPad.get(), dropped);
    _groupFloor.replacePad(setPad.get(), dropped);
    _groupStylus.replacePad(setPad.get(), dropped);
}

IConveyor* Player::findConveyor(const std::shared_ptr<PadObject>& pad) const {
    if (!pad) return nullptr;
    for (IConveyor* stage : present({_band.get(), _conveyor.get(), _floor.get(), _flyingPads.get()}))
        if (stage->contains(pad)) return stage;
    return nullptr;
}

MouseOverResult Player::getMouseOver(double x, double y) const {
    MouseOverResult result;
    const gfx::View* view = _view.view();
    if (!view) return result;
    for (const PadOwner* group : {&_groupFloor, &_groupConveyor, &_groupStylus, &_groupDummies})
        result.offer(group->getMouseOver(*view, x, y));
    return result;
}

// --- per frame ---------------------------------------------------------------------------------------------

void Player::animateConveyors(int32_t delay, double now, bool paused) {
    // All stages tick before a pad is handed on, so a pad that changes stage is first ticked by
    // its new one in the next frame. They tick in a pause too and learn of it through the flag.
    const PadList fromFlying = _flyingPads ? _flyingPads->tick(delay, now, paused) : PadList{};
    const PadList fromBand = _band ? _band->tick(delay, now, paused) : PadList{};
    const PadList fromConveyor = _conveyor ? _conveyor->tick(delay, now, paused) : PadList{};
    if (_floor) _floor->tick(delay, now, paused);
    // In a pause no group changes and _lastTick keeps the time of the last running frame.
    if (paused) return;

    offerToStages(fromFlying, true);
    // Pads from the band start at the conveyor and those from the conveyor go straight to the
    // floor, so neither is offered back to the stage it just left.
    PadList rest = fromBand;
    if (_conveyor) rest = _conveyor->addPads(rest, 0, std::monostate{});
    if (_floor) _floor->addPads(rest, 0, std::monostate{});
    if (_floor) _floor->addPads(fromConveyor, 0, std::monostate{});

    if (_activePad) _activePad->collided();  // a held pad touching something has not landed

    bool doubleDrop = false;
    for (const auto& pad : _groupStylus.removeCollided()) {
        // The first landing from the hand sets the mark and a later one finds it, which costs the
        // player a new pad from the band. Two such pads in one frame still bring only one, since
        // doubleDrop is a plain yes or no.
        if (pad->marks().alreadyDroppedByStylus) doubleDrop = true;
        pad->marks().alreadyDroppedByStylus = true;
        _groupFloor.add(pad);
    }
    for (const auto& pad : _groupConveyor.removeCollided()) {
        // A pad is counted at its first landing from the conveyor only, and not at all while the
        // count is fixed.
        if (!pad->marks().alreadyDroppedByConveyor && !_padsDroppedFixed) ++_padsDropped;
        // A landing from the conveyor sets the stylus mark as well, so picking such a pad up and
        // dropping it once already counts as a double drop.
        pad->marks().alreadyDroppedByStylus = true;
        pad->marks().alreadyDroppedByConveyor = true;
        _groupFloor.add(pad);
    }
    if (doubleDrop && _band) {
        if (const auto next = _band->dropNextPad(); next && _floor) _floor->addPads({next}, 0, std::monostate{});
    }
    _lastTick = now;
}

void Player::animateGroups(double timeElapsed) {
    for (const PadOwner* group : {&_groupConveyor, &_groupFloor, &_groupStylus, &_groupDummies})
        group->animate(timeElapsed);
}

void Player::addClipPlanes(Rectangle& clip, Rectangle& center) {
    // The flying stage is left out, so pads in flight take no room from either rectangle. The
    // others shrink the same two rectangles one after another.
    for (IConveyor* stage : present({_band.get(), _conveyor.get(), _floor.get()})) stage->addClipPlanes(clip, center);
}

void Player::reposition() {
    const glm::dvec4 start = point(Quadrel3D::CONVEYOR_START), end = point(Quadrel3D::CONVEYOR_END),
                     drop = point(Quadrel3D::DROP_POSITION);
    // Only the conveyor runs from the conveyor's start; the other stages get the drop position as
    // their first point.
    if (_band) _band->reposition(drop, end);
    if (_conveyor) _conveyor->reposition(start, end);
    if (_floor) _floor->reposition(drop, end);
    if (_flyingPads) _flyingPads->reposition(drop, end);
}

void Player::updateCounter(const std::vector<int32_t>& limits) {
    if (limits.size() < 3) {
        TraceSink::Write("Player: updateCounter needs three floor limits, got " + std::to_string(limits.size()));
        return;
    }
    InfoPanel* panel = infoPanel();
    if (!panel) return;
    const int32_t counter = _padsDropped;
    // Counts the limits already met. The loop stops at the first one not met, so the limits must
    // be in rising order.
    size_t reached = 0;
    while (reached < 3 && counter >= limits[reached]) ++reached;
    // Gauges and stars run from the highest limit down. With limits 10, 20, 30 and 12 pads
    // dropped, reached is 1, the gauges get 10 (18 capped at the first limit), 8 and -2, the first
    // two stars stay visible, and the text reads "Floor: 12 / 20".
    for (size_t i = 0; i < 3; ++i) {
        if (const auto& gauge = panel->floorPads()[i]) gauge->setVisiblePads(std::min(limits[2 - i] - counter, limits[0]));
        if (const auto& star = panel->floorAchievements()[i]) star->setVisible(3 - i > reached);
    }
    std::string text = std::string("Floor") + ": " + std::to_string(counter);
    // With all three limits met there is no next one to name, and limits[3] could lie past the
    // end.
    if (reached < 3) text += " / " + std::to_string(limits[reached]);
    if (const auto& label = panel->countFloor()) label->setText(text);
}

void Player::updateScore(int32_t points) {
    // The total is kept here even without a panel. The panel gets the change, not the total.
    _score += points;
    if (InfoPanel* panel = infoPanel()) panel->increaseScore(points);
}

// --- end ---------------------------------------------------------------------------------------------------

void Player::onFinished(bool win) {
    if (_finished) return;
    // Set before anything else happens, because letting go of the pad below can place it, and a
    // call coming back from there must return at once.
    _finished = true;
    if (_activePad) {
        // No pointer position is known here, so the pad is let go at the middle of the view.
        const auto [x, y] = viewCentre();
        deactivatePad(x, y);
    }
    for (IConveyor* stage : present({_band.get(), _conveyor.get(), _floor.get(), _flyingPads.get()}))
        stage->onFinished(win);
}

void Player::reset() {
    if (const auto pad = _activePad) {
        // The game is being released: the pad goes back to the floor stage, which disposes it, and is not placed.
        pulseColour(*pad, false);
        emptyHand();
        if (_floor) {
            _floor->addPads({pad}, 0, std::monostate{});
        } else {
            pad->onRemoveFromScene();
            pad->dispose(true);
        }
    }
    // A held pad was handed to the floor above, so it is cleared along with the rest. The stages
    // are released only after the groups are empty.
    for (IConveyor* stage : present({_floor.get(), _band.get(), _conveyor.get(), _flyingPads.get()})) stage->clear();
    for (PadOwner* group : {&_groupConveyor, &_groupStylus, &_groupFloor, &_groupDummies}) group->removeAll();
    // Stages are made in the constructor only, so after this the player cannot take part in
    // another game.
    _band = _conveyor = _floor = _flyingPads = nullptr;
    _paddedObject = nullptr;
    _score = 0;
    if (InfoPanel* panel = infoPanel()) panel->resetScore();
}

// --- helpers -----------------------------------------------------------------------------------------------

void Player::dragStep(PadObject& pad, double x, double y) {
    const gfx::View* view = _view.view();
    if (view && _paddedObject) pad.onRootMouseMove(*view, x, y, *_paddedObject, _lastTick);
}

void Player::pulseColour(const PadObject& pad, bool on) {
    // The flag holds back only the start. A stop goes through regardless, so callers can end a
    // pulse without knowing whether one was running.
    if (on && (_gameFlags & PadFlags::FLAG_OUTLINE_ENABLED) == 0) return;
    const auto cell = pad.padObj();
    if (!_paddedObject || !cell) return;
    if (on) _paddedObject->startAnimateColoredBoxes(*cell);
    else _paddedObject->stopAnimateColoredBoxes(*cell);
}

void Player::offerToStages(const std::vector<std::shared_ptr<PadObject>>& pads, bool fromFlying) {
    const PadDestination source = fromFlying ? PadDestination{_flyingPads.get()} : PadDestination{std::monostate{}};
    // Each stage sees only what the one before it returned. What the floor returns is not used, as
    // no stage comes after it.
    PadList rest = pads;
    if (_band) rest = _band->addPads(rest, 0, source);
    if (_conveyor) rest = _conveyor->addPads(rest, 0, source);
    if (_floor) _floor->addPads(rest, 0, source);
}

void Player::emptyHand() {
    // Must come first, because the group needs the pointer that the next line clears. Callers make
    // sure that a pad is held.
    _groupStylus.remove(_activePad.get());
    _activePad = nullptr;
    _activePadConveyor = nullptr;
}

std::pair<double, double> Player::viewCentre() const {
    const gfx::View* view = _view.view();
    // Without a 3D view the result is the point (0, 0).
    return view ? std::pair{view->width() / 2.0, view->height() / 2.0} : std::pair{0.0, 0.0};
}

// A dynamic_cast of a null pointer gives null, so a player without a band gets false here.
bool Player::bandFliesToCenter() const { return dynamic_cast<const IFlyToCenterBand*>(_band.get()) != nullptr; }

void Player::connect(const std::shared_ptr<PadObject>& pad, double x, double y) {
    _view.placement().onPadConnected(pad, x, y, *this, true);
}

void Player::autoFlipAfterInactivePad() { _view.rotation().autoFlipAfterInactivePad(); }

InfoPanel* Player::infoPanel() const {
    const GameScreen* screen = _view.setup().gameScreen();
    // A player whose index lies beyond the panel list gets null, which the callers take as having
    // no panel to update.
    return screen && _index < screen->hud().infoPanels().size() ? screen->hud().infoPanels()[_index].get() : nullptr;
}

} // namespace quadrel
