/*
 * Queues injected events and plays them back frame by frame on the manual clock. The typed helpers
 * each fill one StageEvent and go through inject(), so the observer sees them all; step() then
 * empties the queue.
 */
#include "support/FakeStage.h"

#include <utility>

namespace platform {

FakeStage::FakeStage(ManualClock& clock, int width, int height)
    : Stage(clock), _manualClock(clock), _pacer(clock, DEFAULT_FRAME_RATE), _width(width), _height(height) {}

void FakeStage::inject(const StageEvent& event) {
    if (_injectObserver) _injectObserver(event);
    _queued.push_back(event);
}

void FakeStage::injectMouse(StageEvent::Type type, double x, double y, int button) {
    StageEvent e;
    e.type = type;
    e.mouse.x = x;
    e.mouse.y = y;
    e.mouse.button = button;
    inject(e);
}

void FakeStage::injectTouch(StageEvent::Type type, int id, double x, double y) {
    StageEvent e;
    e.type = type;
    e.touch.id = id;
    e.touch.x = x;
    e.touch.y = y;
    inject(e);
}

void FakeStage::injectKey(StageEvent::Type type, uint32_t keyCode, uint32_t charCode) {
    StageEvent e;
    e.type = type;
    e.key.keyCode = keyCode;
    e.key.charCode = charCode;
    inject(e);
}

void FakeStage::injectResize(int width, int height) {
    StageEvent e;
    e.type = StageEvent::Type::Resize;
    e.width = width;
    e.height = height;
    inject(e);
}

void FakeStage::injectSimple(StageEvent::Type type) {
    StageEvent e;
    e.type = type;
    inject(e);
}

void FakeStage::setFrameRate(double fps) {
    Stage::setFrameRate(fps);
    // Reads the rate back from Stage, so the pacer follows what the base class holds rather than
    // the raw argument.
    _pacer.setFrameRate(frameRate());
}

bool FakeStage::applySize(int width, int height) {
    if (width == _width && height == _height) return false;
    _width = width;
    _height = height;
    return true;
}

void FakeStage::step(int frames) {
    // Once a frame has run, later calls continue the pacer's schedule instead of starting it
    // again.
    if (_frames == 0) _pacer.start();
    for (int i = 0; i < frames; ++i) {
        invokeOnce();
        std::vector<StageEvent> events;
        // Looping over a local list also keeps the iteration valid while a handler adds to
        // _queued.
        events.swap(_queued);   // events injected by a handler wait for the next frame
        for (const StageEvent& e : events) dispatch(e);
        runFrame();
        ++_frames;
        // Time moves only after the frame's work, in place of a real wait.
        _manualClock.advance(_pacer.endFrame());
    }
}

} // namespace platform
