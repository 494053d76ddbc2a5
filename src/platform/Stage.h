#pragma once
// The stage: the window the game draws into and the source of its events.
// It delivers frame events at its frame rate, input, resize and activation
// events through signals, and answers questions about the window. Every
// listener is guarded: an exception it throws is logged and reported through
// uncaughtError, and the other listeners still run.
//
// One iteration of the main loop: the window's events (each dispatched to its
// signal), then the main thread's queue, then the due timers, then enterFrame.
#include "platform/Clock.h"
#include "platform/GuardedSignal.h"
#include "platform/KeyEvent.h"
#include "platform/MouseEvent.h"
#include "platform/StageEvent.h"
#include "platform/Timers.h"
#include "platform/TouchEvent.h"

#include <string>

namespace platform {

/// Whether the stage fills the screen or sits in a window.
enum class DisplayState { Window, FullScreen };

/// The orientation the stage is turned to on phones and tablets.
enum class StageOrientation { Default, RotatedLeft, RotatedRight, UpsideDown };

class Stage {
public:
    static constexpr double DEFAULT_FRAME_RATE = 30;
    static constexpr double MAX_FRAME_RATE = 1000;

    /// A stage whose time comes from clock (which must outlive it).
    explicit Stage(const Clock& clock);
    virtual ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    GuardedSignal<> enterFrame{errorReporter()};
    /// The new stage width and height in pixels.
    GuardedSignal<int, int> resize{errorReporter()};
    GuardedSignal<> activate{errorReporter()};
    GuardedSignal<> deactivate{errorReporter()};
    /// Once, before the first frame.
    GuardedSignal<> invoke{errorReporter()};
    /// The hardware back key, and Escape on desktops.
    GuardedSignal<> backKey{errorReporter()};
    /// The user asked to close the application (window closed, system quit).
    GuardedSignal<> exitRequest{errorReporter()};
    /// Presses and releases of every button (MouseEvent::button tells which).
    GuardedSignal<const MouseEvent&> mouseDown{errorReporter()};
    GuardedSignal<const MouseEvent&> mouseUp{errorReporter()};
    GuardedSignal<const MouseEvent&> mouseMove{errorReporter()};
    GuardedSignal<const MouseEvent&> mouseWheel{errorReporter()};
    /// Touch points: each id runs from one begin through its moves to one end.
    GuardedSignal<const TouchEvent&> touchBegin{errorReporter()};
    GuardedSignal<const TouchEvent&> touchMove{errorReporter()};
    GuardedSignal<const TouchEvent&> touchEnd{errorReporter()};
    /// Key presses (repeated while a key is held) and releases.
    GuardedSignal<const KeyEvent&> keyDown{errorReporter()};
    GuardedSignal<const KeyEvent&> keyUp{errorReporter()};
    /// The message of every exception that escaped a stage handler or a timer.
    GuardedSignal<const std::string&> uncaughtError{failedReporter()};

    /// Stage size in pixels (drawable pixels: high-DPI screens count in full).
    virtual int stageWidth() const = 0;
    /// Stage height in pixels.
    virtual int stageHeight() const = 0;
    /// Frames per second the loop aims at (default 30).
    double frameRate() const { return _frameRate; }
    /// Sets the frame rate; values that are not in (0, 1000] are refused with an error line.
    virtual void setFrameRate(double fps);
    /// Whether the stage is full-screen or in a window.
    virtual DisplayState displayState() const = 0;
    /// Switches between full-screen (the desktop's resolution) and the window.
    virtual void setDisplayState(DisplayState state) = 0;
    /// Maximises the window (nothing where windows have no such state).
    virtual void maximize() = 0;
    /// The orientation last set; desktops only keep it.
    StageOrientation orientation() const { return _orientation; }
    /// Turns the stage on devices that can; desktops only keep the value.
    virtual void setOrientation(StageOrientation orientation) { _orientation = orientation; }
    /// Whether a touch device is attached.
    virtual bool hasTouch() const = 0;
    /// Ends the main loop after the current iteration; run() returns code.
    void exit(int code);
    /// Whether exit() has been called.
    bool exiting() const { return _exiting; }
    /// The code run() returns once exiting.
    int exitCode() const { return _exitCode; }
    /// Whether the application is active (has not been deactivated since it was last activated).
    bool active() const { return _active; }

    /// The clock of the main loop.
    const Clock& clock() const { return _clock; }
    /// The platform timers, run by the main loop before each frame.
    Timers& timers() { return _timers; }

    /// Delivers one event to its signal. Activate and deactivate are passed on
    /// only when they change the state; a resize only when the size changes.
    void dispatch(const StageEvent& event);

protected:
    /// The work of one frame after the events: main queue, timers, enterFrame.
    void runFrame();
    /// Emits invoke the first time it is called, nothing afterwards.
    void invokeOnce();
    /// Records a new stage size; returns whether it differs from the old one.
    virtual bool applySize(int width, int height) = 0;
    /// Logs and reports an exception that escaped a handler.
    void reportError(const std::string& message);

private:
    // Reporters for the signal initialisers above: they only capture this.
    std::function<void(const std::string&)> errorReporter();
    static std::function<void(const std::string&)> failedReporter();
    void runTimers();

    const Clock& _clock;
    Timers _timers;
    double _frameRate = DEFAULT_FRAME_RATE;
    StageOrientation _orientation = StageOrientation::Default;
    bool _active = true;
    bool _invoked = false;
    bool _exiting = false;
    int _exitCode = 0;
};

} // namespace platform
