#pragma once
// The start screen "start": the start picture alone, until the first click or
// 2 seconds (a delayed call of the tween engine, so it waits while the
// application is deactivated) hand over to the login step. The hand-over runs
// once.
#include "shell/ShellScreen.h"

#include <cstdint>

namespace quadrel {

class StartScreen : public ShellScreen {
public:
    /// Seconds the start picture shows without a click.
    static constexpr double START_DELAY = 2;

    /// The screen, visible (it is current from the start).
    StartScreen();
    ~StartScreen() override;

    /// Stores the application object and registers the start picture with the background ("zoom", gaps 50).
    void setShell(IShell* shell) override;
    /// Shows the start picture alone, listens for clicks and schedules the hand-over in 2 s.
    void onAddedToStage();
    /// A click or the 2-second call: every tween and delayed call is dropped; at the last step the click
    /// listener goes and the login step runs. Later calls do nothing.
    void onMouseClick();
    /// Whether the hand-over has run.
    bool handedOver() const { return _index == 0; }

    uint32_t _backgroundIndex0 = 0;  ///< the start picture's index in the background
    uint32_t _backgroundIndex1 = 0;  ///< a second start picture's index (never registered)

private:
    uint32_t _index = 1;
    uint64_t _clickListener = 0;
    bool _listening = false;
};

} // namespace quadrel
