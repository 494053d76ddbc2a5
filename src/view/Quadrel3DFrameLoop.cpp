#include "view/Quadrel3DFrameLoop.h"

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
#include "view/Quadrel3DMusic.h"
#include "hud/Scala.h"
#include "hud/Star.h"
#include "hud/TouchButton.h"
#include "view/Player.h"
#include "stores/Results.h"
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
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
}

/// A whole number with at least two digits.
std::string padded(int64_t v) {
    char text[24];
    std::snprintf(text, sizeof text, "%02lld", static_cast<long long>(v));
    return text;
}

} // namespace

// ------------------------------------------------------------------ hook-up

Quadrel3DFrameLoop::~Quadrel3DFrameLoop() {
    if (_stage) _stage->enterFrame.disconnect(_stageFrame);
}

void Quadrel3DFrameLoop::onAddedToStage(platform::Stage& stage) {
    Quadrel3D& v = _v;
    if (_stage) _stage->enterFrame.disconnect(_stageFrame);
    _stage = &stage;
    _stageFrame = stage.enterFrame.connect([&v] { v.enterFrame.emit(); });
    if (!_frameHooked) v.enterFrame.connect([&v] { v.onRenderTick(); });
    _frameHooked = true;
    v.setStageSize(stage.stageWidth(), stage.stageHeight());
    v.hookInput(stage);
    stage.setFrameRate(FRAME_RATE);
}

// ------------------------------------------------------------------ one frame

void Quadrel3DFrameLoop::onRenderTick() {
    gfx::View* view = _v._view;
    if (!view || !_v._clock) return;
    if (!view->device().contextLost()) _hadContext = true;
    if (!_hadContext) return;  // until the viewport first has a context even the countdown waits
    try {
        const double now = _v._clock->nowMs();
        const double old = _v._lastTick;
        countDown(now);
        if (_v._active && !_v._players.empty() && _v.isLoaded())
            gameFrame(now, old);
        else if (_v._ready < Quadrel3D::READY_IDLE)
            render();
        else
            view->renderEmpty();
    } catch (const std::exception& e) {
        _v._trace(std::string("frame: ") + e.what());
    } catch (...) {
        _v._trace("frame: unknown error");
    }
}

void Quadrel3DFrameLoop::countDown(double now) {
    if (_v._ready == 0 || !_v.isLoaded()) return;
    _v._lastTick = now;
    if (_v._ready >= Quadrel3D::READY_IDLE) return;
    if (--_v._ready != 0) return;
    _v._musicArea->nextTrack();
    _v.updateMusic();
    if ((_v._gameFlags & PadFlags::FLAG_TUTORIAL) && _v._defaultSettings && _v._padDesc) {
        Results& results = Results::Instance();
        const std::string item = _v._padDesc->completeName();
        results.setState(item, results.getState(item) | ResultState::RESULT_STATE_OPENED);
    }
}

void Quadrel3DFrameLoop::gameFrame(double now, double old) {
    const double elapsed = now - _v._lastTick;
    const double dt = elapsed * 0.001;
    const platform::Clock& clock = *_v._clock;
    // Paused time is no play: like the play time, the time since the player's last placement (which times the
    // drag placements and fills the four-star indicator) stands still while the game is paused.
    if (_v._paused) _v._timeSinceLastConnect += elapsed;

    _v.lowerAutoFlipIgnoreTime(dt);
    _v.turnByPointer();

    if (_v._physics) _v._physics->update(dt);
    const double physicsMark = clock.nowMs();

    if (_v._ready == 0) {
        for (const auto& player : _v._players) player->animateConveyors(int32_t(elapsed), now, _v._paused);
        if (!_v._paused) {
            std::vector<std::shared_ptr<IExtra>> expired;
            for (const auto& extra : _v._extrasAssigned)
                if (extra->onTimer(dt)) expired.push_back(extra);
            for (const auto& extra : expired)
                std::erase(_v._extrasAssigned, extra);
        }
    }

    if (!_v.mouse() && _v._paddedObject) _v._paddedObject->setActualCenter(-_v._paddedObject->findCenter(), 1);

    const bool tutorialActive = (_v._gameFlags & PadFlags::FLAG_TUTORIAL_ACTIVE) != 0;
    const double padX = tutorialActive ? _v._tutorialMouseX : _v._lastMouse.x;
    const double padY = tutorialActive ? _v._tutorialMouseY : _v._lastMouse.y;
    for (const auto& player : _v._players) player->animateActivePad(padX, padY);

    std::shared_ptr<gfx::Node> target;
    if (_v._lastMouseMoved) target = mouseOver(_v._lastMouse.x, _v._lastMouse.y).object;
    _v.announceHover(target.get());
    computeHighlightedPad(target);

    for (const auto& axis : _v._axis) axis->onRenderTick(elapsed);
    for (const auto& player : _v._players) player->animateGroups(dt);

    if ((_v._gameFlags & PadFlags::FLAG_TUTORIAL) && _v._gameSettings)
        if (IConveyor* master = _v._gameSettings->getTutorialMaster()) master->tutorial();

    _v.animateFlipAndTurn(wholeMs(now - old) * 0.001, _v._ready != 0);
    _v.refreshPadBorders();
    updateAchievementStars(elapsed, wholeMs(now - _v._startTick));

    const double logicMark = clock.nowMs();
    render();
    const double renderMark = clock.nowMs();
    updateFraps(now - old, physicsMark - now, logicMark - physicsMark, renderMark - logicMark);

    _v._lastTick = now;
    updateTime();
    updateCounter();
    lostCheck();
    wonCheck();
}

void Quadrel3DFrameLoop::render() {
    if (_v._view) _v._view->render();
}

void Quadrel3DFrameLoop::lostCheck() {
    GameScreen* screen = _v._gameScreen;
    if (!screen || _v._finished) return;
    // Only scales of players that exist take part: a one-player game has no second player to lose.
    const size_t scales = std::min(screen->hud().scalas().size(), _v._players.size());
    for (size_t p = 0; p < scales; ++p) {
        const Scala* scala = screen->hud().scalas()[p].get();
        if (!scala || !scala->gameOver() || _v._players[p]->finished()) continue;
        if (_v._players.size() == 1) {
            const bool wasPaused = screen->onEnterPause(false);
            if (wasPaused) return;
            IApplication* app = screen->quadrel();
            if (!app) return;
            Quadrel3D& v = _v;
            app->gameContinueScreen().switchTo(
                [&v, p](bool continued, bool full) {
                    GameScreen* gs = v.gameScreen();
                    if (!gs) return;
                    gs->onLeavePause(false, false);
                    if (continued) {
                        if (gs->hud().scalas()[p]) gs->hud().scalas()[p]->reset(full);
                    } else {
                        v.endGame(false, uint32_t(p));
                    }
                },
                &_v);
            return;
        }
        _v.endGame(false, uint32_t(p));
        return;
    }
}

void Quadrel3DFrameLoop::wonCheck() {
    if (!_v._paddedObject || _v._finished || _v._paddedObject->countRemainingPads() != 0) return;
    GameScreen* screen = _v._gameScreen;
    if (screen) screen->hud().setCancelEnabled(false);
    if (screen && screen->hud().overlays() && screen->hud().overlays()->hasOverlays()) return;
    _v.endGame(true, 0);
}

// ------------------------------------------------------------------ hover and highlight

MouseOverResult Quadrel3DFrameLoop::mouseOver(double viewX, double viewY) {
    MouseOverResult best;
    if (std::shared_ptr<gfx::Node> pressed = _v.pressedPad()) {
        best.offer(0, pressed);
        return best;
    }
    for (const auto& player : _v._players) {
        const MouseOverResult r = player->getMouseOver(viewX, viewY);
        best.offer(r.distance, r.object);
    }
    if (_v._view)
        for (const auto& axis : _v._axis) {
            if (!axis->visible()) continue;
            const MouseOverResult r = axis->getMouseOver(*_v._view, viewX, viewY);
            best.offer(r.distance, r.object);
        }
    return best;
}

gfx::Node* Quadrel3DFrameLoop::computeMouseOver(double viewX, double viewY) {
    return mouseOver(viewX, viewY).object.get();
}

void Quadrel3DFrameLoop::computeHighlightedPad(const std::shared_ptr<gfx::Node>& target) {
    const bool holding = !_v._players.empty() && _v._players[0]->activePad();
    std::shared_ptr<PadObject> candidate = holding ? nullptr : std::dynamic_pointer_cast<PadObject>(target);
    if (holding ? !_v._highlightedPad : candidate == _v._highlightedPad) return;
    if (_v._highlightedPad) _v._highlightedPad->setHighlighted(false);
    _v._highlightedPad = candidate;
    if (candidate) candidate->setHighlighted(true);
}

void Quadrel3DFrameLoop::recomputePaddedObject() {
    if (_v._axis.size() != 3 || !_v._paddedObject) return;
    for (const auto& axis : _v._axis) axis->getMinMax(_v._minInterval, _v._maxInterval);
    _v._paddedObject->setClip(_v._minInterval, _v._maxInterval);
    _v._paddedObject->checkVisibilities();
}

// ------------------------------------------------------------------ HUD counters

void Quadrel3DFrameLoop::updateTime() {
    const double t = (_v._finished ? _v._endTick : _v._lastTick) - _v._startTick;
    const int64_t seconds = int64_t(std::floor(std::max(0.0, t) / 1000));
    const std::string text = "Time: " + std::to_string(seconds / 3600) + ":" + padded((seconds / 60) % 60) + ":" +
                             padded(seconds % 60);
    GameScreen* screen = _v._gameScreen;
    if (!screen) return;
    screen->hud().showTime(text, t / 1000);
}

void Quadrel3DFrameLoop::updateAchievements() {
    GameScreen* screen = _v._gameScreen;
    IGameMode* mode = _v._gameSettings;
    if (!screen) return;
    const std::vector<std::string> keys = mode ? mode->getAchievements() : std::vector<std::string>{};
    const auto show = [&](uint32_t player) {
        InfoPanel* panel = screen->hud().infoPanels()[player].get();
        if (!panel) return;
        if (keys.size() == 5)
            panel->updateAchievements(mode->actAchievement(player, keys[1]), mode->actAchievement(player, keys[2]),
                                      mode->actAchievement(player, keys[3]));
        else
            panel->updateAchievements(-1, -1, -1);
    };
    show(0);
    if (_v._players.size() > 1) show(1);
}

void Quadrel3DFrameLoop::updateAchievementStars(double timeElapsed, double millis) {
    if (_v._paused) _v._startTick += timeElapsed;
    if (_v._finished) millis = _v._endTick - _v._startTick;
    GameScreen* screen = _v._gameScreen;
    if (!screen) return;
    const double warning = _v._finished ? 0 : 30000;
    const bool blinkOn = std::fmod(_v._clock ? _v._clock->nowMs() : 0, 2000) < 1000;
    for (size_t i = 0; i < screen->hud().clockAchievements().size(); ++i) {
        Star* star = screen->hud().clockAchievements()[i].get();
        if (!star) continue;
        const double limit = _v._bpz * 6000.0 * double(i + 1);
        if (millis >= limit)
            star->setHidden(true);
        else if (millis < limit - warning)
            star->setHidden(false);
        else
            star->setHidden(!blinkOn);
    }
}

void Quadrel3DFrameLoop::updateCounter() {
    for (const auto& player : _v._players) player->updateCounter(_v._padsOnFloorLimits);
}

void Quadrel3DFrameLoop::updateFraps(double all, double physics, double logic, double render) {
    const double samples[4] = {all, physics, logic, render};
    double averages[4];
    for (size_t i = 0; i < 4; ++i) {
        std::vector<double>& list = _fraps[i];
        list.push_back(samples[i]);
        if (list.size() > FRAPS_SAMPLES) list.erase(list.begin());
        double sum = 0;
        for (const double s : list) sum += s;
        averages[i] = sum / double(list.size());
    }
    // A frame measured at 0 ms on average has no frame rate to show (and must not divide by zero).
    const std::string fps = averages[0] > 0 ? twoDigits(1000 / averages[0]) : "-";
    _frapsText = "all: " + twoDigits(averages[0]) + "ms (" + fps + " fps)" + "  phy: " + twoDigits(averages[1]) +
                    "ms  game: " + twoDigits(averages[2]) + "ms  3d: " + twoDigits(averages[3]) +
                    "ms  rest: " + twoDigits(averages[0] - averages[1] - averages[2] - averages[3]) + "ms";
    GameScreen* screen = _v._gameScreen;
    if (!screen) return;
    if (screen->hud().fraps()) screen->hud().fraps()->setText(_frapsText);
    if (screen->hud().rotation() && _v._paddedObject) {
        const glm::dquat q = glm::quat_cast(glm::dmat3(_v.getRotation()));
        const double angle = glm::angle(q);
        const glm::dvec3 axis = angle != 0 ? glm::axis(q) : glm::dvec3(0, 0, 1);
        screen->hud().rotation()->setText("rot: " + twoDigits(axis.x) + ", " + twoDigits(axis.y) + ", " + twoDigits(axis.z) +
                                   ", " + twoDigits(angle));
    }
}

} // namespace quadrel
