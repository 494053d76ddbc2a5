#pragma once
// The wait screen "loading": its caller makes it current and hands it a target
// screen, a background choice, a check and a callback. The check is asked
// 100 ms after switchTo and then every 100 ms on one chain of platform timers
// (which run while the application is deactivated); the first true answer runs
// the callback once and switches to the target. A caller that leaves "loading"
// ends the wait at the next expiry. An error of the check, the callback or the
// switch is written to the error log and the player is taken back to the
// content browser.
#include "shell/ShellScreen.h"

#include "platform/Timers.h"

#include <functional>
#include <memory>
#include <string>

namespace ui {
class Image;
}

namespace quadrel {

class LoadingScreen : public ShellScreen {
public:
    /// Milliseconds between two checks.
    static constexpr double CHECK_INTERVAL_MS = 100;

    /// The screen with its loading picture.
    LoadingScreen();
    ~LoadingScreen() override;

    /// The platform timers the wait runs on (not owning; none: switchTo logs and switches at once).
    void setTimers(platform::Timers* timers) { _timers = timers; }
    /// Shows the game background (gameBackground) or picture 0, stores target and callbacks and schedules the
    /// first check in 100 ms; a wait already pending is replaced, so only one timer chain runs.
    void switchTo(const std::string& screen, bool gameBackground, std::function<bool()> checkCallback,
                  std::function<void()> beforeSwitchCallback);
    /// One check (the timer's expiry).
    void onTimeout();
    /// Whether a check is pending.
    bool waiting() const { return _timeout != 0; }

    std::shared_ptr<ui::Image> _img;  ///< the loading picture

private:
    // Takes the player back to the content browser after a failed wait.
    void recover();

    platform::Timers* _timers = nullptr;
    std::function<bool()> _checkCallback;
    std::function<void()> _beforeSwitchCallback;
    std::string _destScreen;
    platform::Timers::Id _timeout = 0;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace quadrel
