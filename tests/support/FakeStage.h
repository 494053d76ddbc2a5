#pragma once
// A stage without a window for tests: events are injected and delivered at
// the next step, frames are stepped by hand on a manual clock, and the window
// controls only record what was asked of them.
#include "platform/Clock.h"
#include "platform/FramePacer.h"
#include "platform/Stage.h"

#include <functional>
#include <vector>

namespace platform {

class FakeStage : public Stage {
public:
    /// A stage of width x height pixels on clock (which must outlive it).
    explicit FakeStage(ManualClock& clock, int width = 800, int height = 480);

    /// Queues an event; the next step delivers it before its frame.
    void inject(const StageEvent& event);
    /// Sees every event as it is queued (null: none).
    void setInjectObserver(std::function<void(const StageEvent&)> observer) { _injectObserver = std::move(observer); }
    /// Queues a mouse event of type at x, y.
    void injectMouse(StageEvent::Type type, double x, double y, int button = MouseEvent::LEFT);
    /// Queues a touch event of type for touch id at x, y.
    void injectTouch(StageEvent::Type type, int id, double x, double y);
    /// Queues a key event of type.
    void injectKey(StageEvent::Type type, uint32_t keyCode, uint32_t charCode = 0);
    /// Queues a stage resize.
    void injectResize(int width, int height);
    /// Queues an event that has no payload (activate, back key, exit request...).
    void injectSimple(StageEvent::Type type);

    /// Runs frames as the real loop does: invoke before the first, then for
    /// each the queued events, the main queue, the timers and enterFrame; the
    /// clock then moves on to the next frame's planned start.
    void step(int frames = 1);
    /// Frames stepped so far.
    int framesRun() const { return _frames; }

    int stageWidth() const override { return _width; }
    int stageHeight() const override { return _height; }
    void setFrameRate(double fps) override;
    DisplayState displayState() const override { return _displayState; }
    void setDisplayState(DisplayState state) override { _displayState = state; }
    void maximize() override { ++_maximizeCount; }
    bool hasTouch() const override { return _hasTouch; }
    /// What hasTouch() answers.
    void setHasTouch(bool hasTouch) { _hasTouch = hasTouch; }
    /// How often maximize() was called.
    int maximizeCount() const { return _maximizeCount; }

protected:
    bool applySize(int width, int height) override;

private:
    ManualClock& _manualClock;
    FramePacer _pacer;
    std::vector<StageEvent> _queued;
    int _width, _height;
    DisplayState _displayState = DisplayState::Window;
    bool _hasTouch = false;
    int _maximizeCount = 0;
    int _frames = 0;
    std::function<void(const StageEvent&)> _injectObserver;
};

} // namespace platform
