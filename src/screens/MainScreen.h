#pragma once
// The main menu "main". The menu itself is switched off: switchTo waits for the
// catalogue (asking at once, then every 0.1 s as delayed calls of the tween
// engine) and then opens the content browser 0.1 s after its onLoaded. A
// catalogue that has not finished after CATALOGUE_CHECKS checks (10 s or more) no longer
// holds the start picture: the browser opens with what loaded, and the log says
// what did not.
#include "screens/ShellScreen.h"

namespace quadrel {

class MainScreen : public ShellScreen {
public:
    /// The main menu is never shown: the content browser carries its buttons.
    static constexpr bool sShowMainScreen = false;
    /// The credits are reachable.
    static constexpr bool sShowCreditScreen = true;
    /// Seconds between two catalogue checks, and from onLoaded to the browser.
    static constexpr double CHECK_DELAY = 0.1;
    /// Checks the start road makes (at least 10 s at 0.1 s apart) before it opens the browser anyway.
    static constexpr int CATALOGUE_CHECKS = 100;

    /// A hidden screen.
    MainScreen();
    ~MainScreen() override;

    /// Whether a trailer button is offered: never (no more-apps view, no trailer text).
    static bool ShowTrailerScreen() { return false; }
    /// Waits for the catalogue, then opens the content browser.
    void switchTo();
    /// Whether the pass-through has scheduled the browser.
    bool passedThrough() const { return _passedThrough; }

private:
    void check(int checks);
    bool _passedThrough = false;
};

} // namespace quadrel
