/*
 * Drives the running game once per stage frame: input and animation first, then drawing, then the
 * HUD texts and the tests for loss and win. The stage's frame signal is passed on through the
 * view's own signal to onRenderTick, which counts down to the start and then chooses between a
 * game frame, a plain drawing and an empty one. The shared state record holds the ticks that tie
 * the steps together: lastTick gives the frame's length, and startTick is pushed forward during
 * pauses so that paused time doesn't count as play. Loss and win are handed to the end-of-game
 * part, whose finished flag stops further tests.
 */
#include "view/Quadrel3DFrameLoop.h"
#include "view/Quadrel3DState.h"
#include "core/TraceSink.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "view/IApplication.h"
#include "view/IConveyor.h"
#include "view/IExtra.h"
#include "figure/IGameMode.h"
#include "core/IPadDesc.h"
#include "core/PadFlags.h"
#include "hud/Clock.h"
#include "hud/InfoPanel.h"
#include "hud/OverlayManager.h"
#include "view/Quadrel3D.h"
#include "view/Quadrel3DSetup.h"
#include "view/Quadrel3DStageInput.h"
#include "view/Quadrel3DMusic.h"
#include "view/InputGuard.h"
#include "view/Quadrel3DEndOfGame.h"
#include "view/Quadrel3DPlacement.h"
#include "view/Quadrel3DPointer.h"
#include "view/Quadrel3DRotation.h"
#include "hud/Scala.h"
#include "hud/Star.h"
#include "hud/TouchButton.h"
#include "view/Player.h"
#include "stores/IObjectRecords.h"
#include "stores/ResultState.h"
#include "gfx/View.h"
#include "figure/PadObject.h"
#include "figure/PaddedObject.h"
#include "physics/Physics.h"
#include "platform/Clock.h"
#include "platform/Stage.h"
#include "figure/Axis.h"
#include "view/GameContinueScreen.h"
#include "view/GameScreen.h"
#include "ui/Label.h"

#include <glm/gtc/quaternion.hpp>

namespace quadrel {

namespace {

/// Whole milliseconds of a span, as the animations and the clock stars take it.
double wholeMs(double ms) { return std::floor(ms); }

/// A number with exactly two fraction digits.
std::string twoDigits(double v) {
    char text[48];
    // snprintf stops at the buffer's size, so a huge value is cut short instead of running past
    // the end.
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
}

/// A whole number with at least two digits.
std::string padded(int64_t v) {
    char text[24];
    // 7 becomes "07", while 123 keeps its three digits.
    std::snprintf(text, sizeof text, "%02lld", static_cast<long long>(v));
    return text;
}

} // namespace

// ------------------------------------------------------------------ hook-up

Quadrel3DFrameLoop::~Quadrel3DFrameLoop() {
    // The connected function holds a reference to the view, so it must not stay on a stage that
    // outlives this object.
    if (_stage) _stage->enterFrame.disconnect(_stageFrame);
}

void Quadrel3DFrameLoop::onAddedToStage(platform::Stage& stage) {
    Quadrel3D& v = _v;
    // Moving to another stage drops the old connection first; otherwise both stages would drive
    // the view.
    if (_stage) _stage->enterFrame.disconnect(_stageFrame);
    _stage = &stage;
    _stageFrame = stage.enterFrame.connect([&v] { v.enterFrame.emit(); });
    // This connection is on the view's own signal and survives a change of stage, so a second one
    // would run each frame twice.
    if (!_frameHooked) v.enterFrame.connect([&v] { v.frameLoop().onRenderTick(); });
    _frameHooked = true;
    v.setup().setStageSize(stage.stageWidth(), stage.stageHeight());
    v.stageInput().connect(stage);
    stage.setFrameRate(FRAME_RATE);
}

// ------------------------------------------------------------------ one frame

void Quadrel3DFrameLoop::onRenderTick() {
    gfx::View* view = _s.view;
    if (!view || !_s.clock) return;
    // The flag is never cleared here, so a context lost later doesn't hold the loop back again.
    if (!view->device().contextLost()) _hadContext = true;
    if (!_hadContext) return;  // until the viewport first has a context even the countdown waits
    // An exception costs the rest of this frame only; it is traced and the next frame signal
    // starts afresh.
    try {
        const double now = _s.clock->nowMs();
        // Read before countDown, which may set lastTick to now. With lastTick 1000, now 1016 and a
        // countdown running, gameFrame gets an elapsed time of 0 for play but still a span of 16
        // ms for turning the view.
        const double old = _s.lastTick;
        countDown(now);
        // Without a playable game the scene is still drawn while ready is below READY_IDLE;
        // otherwise only an empty picture is rendered.
        if (_s.active && !_s.players.empty() && _v.setup().isLoaded())
            gameFrame(now, old);
        else if (_s.ready < Quadrel3D::READY_IDLE)
            render();
        else
            view->renderEmpty();
    } catch (const std::exception& e) {
        TraceSink::Write(std::string("frame: ") + e.what());
    } catch (...) {
        TraceSink::Write("frame: unknown error");
    }
}

void Quadrel3DFrameLoop::countDown(double now) {
    // Ready 0 means play has begun. While loading, the count waits and lastTick stays as it is.
    if (_s.ready == 0 || !_v.setup().isLoaded()) return;
    _s.lastTick = now;
    if (_s.ready >= Quadrel3D::READY_IDLE) return;
    // From 3 the count goes to 2 and 1 and returns each time; only the frame that reaches 0 goes
    // on to start the music and, for a tutorial, mark the item as opened.
    if (--_s.ready != 0) return;
    _v.music().nextTrack();
    _v.music().updateMusic();
    if ((_s.gameFlags & PadFlags::FLAG_TUTORIAL) && _s.defaultSettings && _s.padDesc && _s.records) {
        const std::string item = _s.padDesc->completeName();
        // The flag is added to the stored state with OR, so results already recorded for the item
        // remain.
        _s.records->setState(item, _s.records->getState(item) | ResultState::RESULT_STATE_OPENED);
    }
}

void Quadrel3DFrameLoop::gameFrame(double now, double old) {
    // This is 0 while countDown has just set lastTick, so physics, axes and groups get no time
    // during the countdown.
    const double elapsed = now - _s.lastTick;
    const double dt = elapsed * 0.001;
    const platform::Clock& clock = *_s.clock;
    // Paused time is no play: like the play time, the time since the player's last placement (which times the
    // drag placements and fills the four-star indicator) stands still while the game is paused.
    if (_s.paused) _s.timeSinceLastConnect += elapsed;

    const glm::dvec2 lastMouse = _v.pointer().lastMouse();
    _v.rotation().rotateAction(lastMouse.x, lastMouse.y);

    if (_s.physics) _s.physics->update(dt);
    // The marks split the frame for updateFraps: up to here counts as physics (with the drag
    // rotation), then logic, then drawing.
    const double physicsMark = clock.nowMs();

    if (_s.ready == 0) {
        // Conveyors are called during a pause too and are told of it, whereas the extras' timers
        // below simply don't run.
        for (const auto& player : _s.players) player->animateConveyors(int32_t(elapsed), now, _s.paused);
        if (!_s.paused) {
            // Expired extras are collected first, because erasing from the list while looping over
            // it would invalidate the loop.
            std::vector<std::shared_ptr<IExtra>> expired;
            for (const auto& extra : _s.extrasAssigned)
                if (extra->onTimer(dt)) expired.push_back(extra);
            for (const auto& extra : expired)
                std::erase(_s.extrasAssigned, extra);
        }
    }

    if (!_v.mouse() && _s.paddedObject) _s.paddedObject->setActualCenter(-_s.paddedObject->findCenter(), 1);

    // An active tutorial moves the held pad with its own pointer position; hovering below still
    // uses the real mouse.
    const bool tutorialActive = (_s.gameFlags & PadFlags::FLAG_TUTORIAL_ACTIVE) != 0;
    const glm::dvec2 padMouse = _v.pointer().lastMouse();
    const double padX = tutorialActive ? _v.pointer().tutorialMouseX() : padMouse.x;
    const double padY = tutorialActive ? _v.pointer().tutorialMouseY() : padMouse.y;
    for (const auto& player : _s.players) player->animateActivePad(padX, padY);

    // The target stays null when the pointer reports no movement, and that null goes to both calls
    // below, so computeHighlightedPad then clears an existing highlight.
    std::shared_ptr<gfx::Node> target;
    if (_v.pointer().lastMouseMoved()) {
        const glm::dvec2 hoverMouse = _v.pointer().lastMouse();
        target = mouseOver(hoverMouse.x, hoverMouse.y).object;
    }
    guardInput([&] { _v.pointer().onMouseOver(target); });
    computeHighlightedPad(target);

    for (const auto& axis : _s.axis) axis->onRenderTick(elapsed);
    for (const auto& player : _s.players) player->animateGroups(dt);

    if ((_s.gameFlags & PadFlags::FLAG_TUTORIAL) && _s.gameSettings)
        if (IConveyor* master = _s.gameSettings->getTutorialMaster()) master->tutorial();

    // Uses old rather than lastTick so that the view can turn during the countdown; a span of 16.7
    // ms counts as 0.016 s.
    const double turnSeconds = wholeMs(now - old) * 0.001;
    _v.rotation().flipAnim(turnSeconds);
    if (_s.rotationSpeed != 0) _v.rotation().rotateAnim(turnSeconds, _s.ready != 0);
    _v.placement().recomputeBorder();
    updateAchievementStars(elapsed, wholeMs(now - _s.startTick));

    const double logicMark = clock.nowMs();
    render();
    const double renderMark = clock.nowMs();
    updateFraps(now - old, physicsMark - now, logicMark - physicsMark, renderMark - logicMark);

    // Set only after the steps that need the frame's length, but before updateTime, which reads it
    // as the current time.
    _s.lastTick = now;
    updateTime();
    updateCounter();
    // Loss is tested first: if it finishes the game, wonCheck returns at once and the same frame
    // can't also win.
    lostCheck();
    wonCheck();
}

void Quadrel3DFrameLoop::render() {
    if (_s.view) _s.view->render();
}

void Quadrel3DFrameLoop::lostCheck() {
    GameScreen* screen = _s.gameScreen;
    if (!screen || _s.finished) return;
    // Only scales of players that exist take part: a one-player game has no second player to lose.
    const size_t scales = std::min(screen->hud().scalas().size(), _s.players.size());
    for (size_t p = 0; p < scales; ++p) {
        const Scala* scala = screen->hud().scalas()[p].get();
        // A player who has already lost is passed over, so a full scale doesn't end that player's
        // part again in later frames.
        if (!scala || !scala->gameOver() || _s.players[p]->finished()) continue;
        if (_s.players.size() == 1) {
            // A lone player is offered to continue before the loss counts. When onEnterPause
            // returns true the check stops, so the continue screen isn't requested again.
            const bool wasPaused = screen->onEnterPause(false);
            if (wasPaused) return;
            IApplication* app = screen->quadrel();
            if (!app) return;
            Quadrel3D& v = _v;
            // The answer comes through a callback, so the game screen is looked up again inside it
            // and may be gone by then.
            app->gameContinueScreen().switchTo(
                [&v, p](bool continued, bool full) {
                    GameScreen* gs = v.setup().gameScreen();
                    if (!gs) return;
                    gs->onLeavePause(false, false);
                    if (continued) {
                        // Continuing resets the scale that reported the loss; declining sends the
                        // loss to onFinished instead.
                        if (gs->hud().scalas()[p]) gs->hud().scalas()[p]->reset(full);
                    } else {
                        v.endOfGame().onFinished(false, uint32_t(p));
                    }
                },
                &_v);
            return;
        }
        _v.endOfGame().onFinished(false, uint32_t(p));
        // At most one loss is handled per frame; a second player's full scale is found in the next
        // one.
        return;
    }
}

void Quadrel3DFrameLoop::wonCheck() {
    if (!_s.paddedObject || _s.finished || _s.paddedObject->countRemainingPads() != 0) return;
    GameScreen* screen = _s.gameScreen;
    if (screen) screen->hud().setCancelEnabled(false);
    // An open overlay postpones the win: cancel is already off, and the test repeats each frame
    // until no overlay is left.
    if (screen && screen->hud().overlays() && screen->hud().overlays()->hasOverlays()) return;
    // The index is only used for a loss, so 0 serves for a win by whichever player.
    _v.endOfGame().onFinished(true, 0);
}

// ------------------------------------------------------------------ hover and highlight

MouseOverResult Quadrel3DFrameLoop::mouseOver(double viewX, double viewY) {
    MouseOverResult best;
    const std::shared_ptr<gfx::Node>& held = _v.pointer().mouseActiveTarget();
    // While a pad is held with the mouse it is the only candidate, so nothing it passes over can
    // take the hover from it.
    if (_v.pointer().mouse() && std::dynamic_pointer_cast<PadObject>(held)) {
        const std::shared_ptr<gfx::Node> pressed = held;
        best.offer(0, pressed);
        return best;
    }
    for (const auto& player : _s.players) {
        // Players and visible axes put their hits into the same result with a distance, so pads
        // and axis handles compete on equal terms.
        const MouseOverResult r = player->getMouseOver(viewX, viewY);
        best.offer(r.distance, r.object);
    }
    if (_s.view)
        for (const auto& axis : _s.axis) {
            if (!axis->visible()) continue;
            const MouseOverResult r = axis->getMouseOver(*_s.view, viewX, viewY);
            best.offer(r.distance, r.object);
        }
    return best;
}

gfx::Node* Quadrel3DFrameLoop::computeMouseOver(double viewX, double viewY) {
    return mouseOver(viewX, viewY).object.get();
}

void Quadrel3DFrameLoop::computeHighlightedPad(const std::shared_ptr<gfx::Node>& target) {
    const bool holding = !_s.players.empty() && _s.players[0]->activePad();
    // While the first player holds a pad there is no candidate, so nothing new lights up. A target
    // that isn't a pad casts to null and likewise clears the highlight.
    std::shared_ptr<PadObject> candidate = holding ? nullptr : std::dynamic_pointer_cast<PadObject>(target);
    // Leaves early when nothing would change: while holding, if no pad is lit; otherwise, if the
    // same pad is still the target.
    if (holding ? !_s.highlightedPad : candidate == _s.highlightedPad) return;
    if (_s.highlightedPad) _s.highlightedPad->setHighlighted(false);
    _s.highlightedPad = candidate;
    if (candidate) candidate->setHighlighted(true);
}

void Quadrel3DFrameLoop::recomputePaddedObject() {
    // The interval arrays are complete only when all three axes have filled in their part, so
    // nothing is clipped before that.
    if (_s.axis.size() != 3 || !_s.paddedObject) return;
    for (const auto& axis : _s.axis) axis->getMinMax(_s.minInterval, _s.maxInterval);
    _s.paddedObject->setClip(_s.minInterval, _s.maxInterval);
    // Runs after setClip so that visibility is judged by the new intervals.
    _s.paddedObject->checkVisibilities();
}

// ------------------------------------------------------------------ HUD counters

void Quadrel3DFrameLoop::updateTime() {
    // Once the game is finished the time stands at endTick instead of running on.
    const double t = (_s.finished ? _s.endTick : _s.lastTick) - _s.startTick;
    const int64_t seconds = int64_t(std::floor(std::max(0.0, t) / 1000));
    // 3,725,000 ms are 3725 seconds and read "Time: 1:02:05". A negative time shows as zero in the
    // text, but the number passed to showTime isn't clamped.
    const std::string text = "Time: " + std::to_string(seconds / 3600) + ":" + padded((seconds / 60) % 60) + ":" +
                             padded(seconds % 60);
    GameScreen* screen = _s.gameScreen;
    if (!screen) return;
    screen->hud().showTime(text, t / 1000);
}

void Quadrel3DFrameLoop::updateAchievements() {
    GameScreen* screen = _s.gameScreen;
    IGameMode* mode = _s.gameSettings;
    if (!screen) return;
    // Without a mode the list is empty, so the test for five keys below also keeps the null mode
    // from being used.
    const std::vector<std::string> keys = mode ? mode->getAchievements() : std::vector<std::string>{};
    const auto show = [&](uint32_t player) {
        InfoPanel* panel = screen->hud().infoPanels()[player].get();
        if (!panel) return;
        // Only the three middle keys are shown; with any other number of keys the panel gets -1
        // three times.
        if (keys.size() == 5)
            panel->updateAchievements(mode->actAchievement(player, keys[1]), mode->actAchievement(player, keys[2]),
                                      mode->actAchievement(player, keys[3]));
        else
            panel->updateAchievements(-1, -1, -1);
    };
    show(0);
    if (_s.players.size() > 1) show(1);
}

void Quadrel3DFrameLoop::updateAchievementStars(double timeElapsed, double millis) {
    // Moving the start along with the pause keeps the play time, measured from startTick, from
    // growing.
    if (_s.paused) _s.startTick += timeElapsed;
    if (_s.finished) millis = _s.endTick - _s.startTick;
    GameScreen* screen = _s.gameScreen;
    if (!screen) return;
    // During play a star blinks for the last 30 seconds before its limit; after the end the span
    // is 0, so stars are either shown or hidden.
    const double warning = _s.finished ? 0 : 30000;
    // The blink follows the clock, one second on and one second off, so all stars in their warning
    // span blink together.
    const bool blinkOn = std::fmod(_s.clock ? _s.clock->nowMs() : 0, 2000) < 1000;
    for (size_t i = 0; i < screen->hud().clockAchievements().size(); ++i) {
        Star* star = screen->hud().clockAchievements()[i].get();
        if (!star) continue;
        // With bpz 10 the limits are 60,000 ms, 120,000 ms and so on. The first star is steady
        // until 30,000, blinks until 60,000 and is hidden from then on.
        const double limit = _s.bpz * 6000.0 * double(i + 1);
        if (millis >= limit)
            star->setHidden(true);
        else if (millis < limit - warning)
            star->setHidden(false);
        else
            star->setHidden(!blinkOn);
    }
}

void Quadrel3DFrameLoop::updateCounter() {
    for (const auto& player : _s.players) player->updateCounter(_s.padsOnFloorLimits);
}

void Quadrel3DFrameLoop::updateFraps(double all, double physics, double logic, double render) {
    const double samples[4] = {all, physics, logic, render};
    double averages[4];
    for (size_t i = 0; i < 4; ++i) {
        std::vector<double>& list = _fraps[i];
        list.push_back(samples[i]);
        // Dropping the oldest sample keeps a moving average over at most FRAPS_SAMPLES frames.
        if (list.size() > FRAPS_SAMPLES) list.erase(list.begin());
        double sum = 0;
        for (const double s : list) sum += s;
        averages[i] = sum / double(list.size());
    }
    // A frame measured at 0 ms on average has no frame rate to show (and must not divide by zero).
    const std::string fps = averages[0] > 0 ? twoDigits(1000 / averages[0]) : "-";
    // The total runs from the previous frame's tick to this one's, while the parts are measured
    // within this frame, so "rest" can briefly be negative when a frame is slower than the one
    // before.
    _frapsText = "all: " + twoDigits(averages[0]) + "ms (" + fps + " fps)" + "  phy: " + twoDigits(averages[1]) +
                    "ms  game: " + twoDigits(averages[2]) + "ms  3d: " + twoDigits(averages[3]) +
                    "ms  rest: " + twoDigits(averages[0] - averages[1] - averages[2] - averages[3]) + "ms";
    GameScreen* screen = _s.gameScreen;
    if (!screen) return;
    if (screen->hud().fraps()) screen->hud().fraps()->setText(_frapsText);
    if (screen->hud().rotation() && _s.paddedObject) {
        const glm::dquat q = glm::quat_cast(glm::dmat3(_v.getRotation()));
        const double angle = glm::angle(q);
        // A zero turn has no axis of its own, so z is shown for it.
        const glm::dvec3 axis = angle != 0 ? glm::axis(q) : glm::dvec3(0, 0, 1);
        screen->hud().rotation()->setText("rot: " + twoDigits(axis.x) + ", " + twoDigits(axis.y) + ", " + twoDigits(axis.z) +
                                   ", " + twoDigits(angle));
    }
}

void Quadrel3DFrameLoop::setActive(bool active) {
    _s.active = active;
    // Restarting the tick keeps the inactive span out of the next frame's elapsed time, which
    // would otherwise reach physics and animation in one jump.
    if (_s.clock) _s.lastTick = _s.clock->nowMs();
}

double Quadrel3DFrameLoop::timeSinceLastConnect() const {
    // The field holds a tick, not a duration, and gameFrame moves it forward during pauses. A mark
    // at 10,000 ms, a pause of 1,000 ms and a clock at 14,000 ms give 3 seconds.
    return _s.clock ? (_s.clock->nowMs() - _s.timeSinceLastConnect) * 0.001 : 0.0;
}

void Quadrel3DFrameLoop::setTimeSinceLastConnect() {
    if (_s.clock) _s.timeSinceLastConnect = _s.clock->nowMs();
}

void Quadrel3DFrameLoop::setPaused(bool p) {
    // Repeating the same state must do nothing, or a flat object would be turned half over a
    // second time.
    if (p == _s.paused) return;
    _s.paused = p;
    if ((_s.gameFlags & PadFlags::FLAG_FLIP_WHEN_PAUSE) == 0 || !_s.flatObject) return;
    if (p) _v.rotation().flipOrientationHalf();
    else _v.rotation().flipOrientationHalfBack();
}

// Like the three counts below, this gives 0 without a figure, so callers needn't test for one.
int32_t Quadrel3DFrameLoop::allPads() const { return _s.paddedObject ? int32_t(_s.paddedObject->countPads()) : 0; }

int32_t Quadrel3DFrameLoop::addedPads() const { return _s.paddedObject ? int32_t(_s.paddedObject->countAddedPads()) : 0; }

int32_t Quadrel3DFrameLoop::remainingPads() const {
    return _s.paddedObject ? int32_t(_s.paddedObject->countRemainingPads()) : 0;
}

int32_t Quadrel3DFrameLoop::neighbouredPads() const {
    return _s.paddedObject ? int32_t(_s.paddedObject->countNeighbouredPads()) : 0;
}

} // namespace quadrel
