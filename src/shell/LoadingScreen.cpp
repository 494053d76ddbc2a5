/*
 * Polls a caller's check on a timer and moves on to the target screen once it answers true.
 * switchTo stores the wait and starts the timer; onTimeout asks the check and either finishes or
 * schedules itself again, and recover ends a wait that threw. _timeout holds the pending timer,
 * with 0 for none, and keeps the chain single.
 */
#include "shell/LoadingScreen.h"

#include "hud/GFX.h"
#include "shell/IShell.h"
#include "hud/Background.h"
#include "core/TraceSink.h"
#include "hud/SkinPictures.h"
#include "ui/Image.h"

#include <cmath>
#include <exception>

namespace quadrel {

LoadingScreen::LoadingScreen() : _img(std::make_shared<ui::Image>()) {
    setId("loading");
    _img->setPicture(SkinPictures::Get(GFX::LoadingImage()));
    addChild(_img);
}

LoadingScreen::~LoadingScreen() {
    *_alive = false;
    if (_timers && _timeout) _timers->cancel(_timeout);
}

void LoadingScreen::switchTo(const std::string& screen, bool gameBackground, std::function<bool()> checkCallback,
                             std::function<void()> beforeSwitchCallback) {
    if (_shell) {
        if (gameBackground) _shell->background().showBackground();
        else _shell->background().showImage(0);
    }
    _destScreen = screen;
    _checkCallback = std::move(checkCallback);
    _beforeSwitchCallback = std::move(beforeSwitchCallback);
    // A second switchTo replaces the wait: one timer chain, one callback run.
    if (_timers && _timeout) _timers->cancel(_timeout);
    _timeout = 0;
    if (!_timers) {
        TraceSink::Write("loading screen: no timers; switching at once");
        onTimeout();
        return;
    }
    // The weak pointer expires with the screen, so a late expiry does not touch a destroyed
    // object.
    std::weak_ptr<bool> alive = _alive;
    _timeout = _timers->setTimeout(CHECK_INTERVAL_MS, [this, alive] {
        if (alive.lock()) onTimeout();
    });
}

void LoadingScreen::onTimeout() {
    // This timer is spent; clearing the id first lets a nonzero value further down mean that the
    // check itself started a new wait.
    _timeout = 0;
    if (!_shell) return;
    try {
        if (_checkCallback && _checkCallback()) {
            // Taken out first, so a callback that starts a new wait keeps its own.
            const std::function<void()> before = std::move(_beforeSwitchCallback);
            // Copied because before() may call switchTo, which overwrites _destScreen.
            const std::string dest = _destScreen;
            _checkCallback = nullptr;
            _beforeSwitchCallback = nullptr;
            if (before) before();
            _shell->setScreen(dest);
            return;
        }
    } catch (const std::exception& e) {
        TraceSink::Write(std::string("loading \"") + _destScreen + "\" failed: " + e.what());
        recover();
        return;
    } catch (...) {
        TraceSink::Write("loading \"" + _destScreen + "\" failed: Uncaught error");
        recover();
        return;
    }
    // Leaving the loading screen stops the chain, and a wait started by the check already has its
    // own timer.
    if (_shell->getScreen() != IApplication::LOADING || _timeout || !_timers) return;
    std::weak_ptr<bool> alive = _alive;
    _timeout = _timers->setTimeout(CHECK_INTERVAL_MS, [this, alive] {
        if (alive.lock()) onTimeout();
    });
}

void LoadingScreen::recover() {
    _checkCallback = nullptr;
    _beforeSwitchCallback = nullptr;
    // A callback may have opened another screen before it threw; that screen then stays.
    if (!_shell || _shell->getScreen() != IApplication::LOADING) return;
    try {
        _shell->switchToSelection();
    } catch (const std::exception& e) {
        TraceSink::Write(std::string("the content browser could not open: ") + e.what());
    }
}

} // namespace quadrel
