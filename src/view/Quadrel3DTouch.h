#pragma once
// The game view's touch input. Up to four fingers are followed, each in a
// fixed slot: 0 the pad finger (takes, drags and taps pads and drives the
// pointer), 1 the first turn finger, 3 the second turn finger (the two make a
// pinch that zooms and twists the figure), 2 the zoom-slider finger. The
// handlers only record the fingers; the turning, the pinch and the slider
// finger are applied once per frame (Quadrel3DRotation::rotateAction).
// Presses go through the pointer chain with touch mask 1: a finger may take
// a pad and never turns the figure through the chain.
#include "platform/TouchEvent.h"

#include <glm/mat4x4.hpp>

#include <array>
#include <cstdint>
#include <optional>

namespace quadrel {

class IViewInputHost;
class Quadrel3D;

class Quadrel3DTouch {
public:
    /// The slots.
    static constexpr int PAD_FINGER = 0, TURN_FINGER = 1, SLIDER_FINGER = 2, SECOND_TURN_FINGER = 3;
    /// A free slot.
    static constexpr int32_t TOUCH_STATE_NONE = -1;
    /// Milliseconds after the pad finger is lifted during which a touch on empty space starts nothing.
    static constexpr double RELEASE_GUARD_MS = 1000;
    /// The tap tolerance is (view width + view height) / this many pixels.
    static constexpr double TAP_TOLERANCE_DIVISOR = 400;

    /// The touch input of view.
    explicit Quadrel3DTouch(Quadrel3D& view);

    /// A finger touched at the event's point; onView: the topmost thing there is the 3D view.
    void onTouchBegin(const platform::TouchEvent& e, bool onView);
    /// A finger moved; true when a slot follows that finger (the event is consumed).
    bool onTouchMove(const platform::TouchEvent& e);
    /// A finger lifted; onView as for the begin (false takes the release path).
    void onTouchEnd(const platform::TouchEvent& e, bool onView);

    /// Whether slot i follows a finger, and its last point.
    bool slotTaken(int i) const { return _touchEvents[size_t(i)] != TOUCH_STATE_NONE; }
    double slotX(int i) const { return _touchPointX[size_t(i)]; }
    double slotY(int i) const { return _touchPointY[size_t(i)]; }
    /// No slot follows a finger.
    bool allSlotsFree() const;
    /// The present touch gesture still counts as a tap.
    bool touchClick() const { return _touchClick; }
    /// Wall-clock milliseconds when the pad finger was last lifted (0 before).
    double touchLastRelease() const { return _touchLastRelease; }

    /// Records the pinch start from the two turn fingers (nothing while a flip runs).
    void startTouchZoomRotate();
    /// Applies the pinch: zoom by the fingers' distance, twist by their angle (nothing while a flip runs or
    /// before a start was recorded).
    void updateTouchZoomRotate();
    /// The pinch start: the fingers' angle (radians) and distance, the zoom; whether a start is recorded.
    double touchStartAlpha() const { return _touchStartAlpha; }
    double touchStartLen() const { return _touchStartLen; }
    double touchStartZoom() const { return _touchStartZoom; }
    bool pinchStarted() const { return _touchStartRotation.has_value(); }

    /// Frees all four slots and forgets the pinch start.
    void reset();

private:
    bool gatePassed(bool onView) const;
    /// The pad finger's begin; false when nothing lies under it and it may go on to turn.
    bool beginPadFinger(const platform::TouchEvent& e);
    bool beginInUsableArea(double x, double y) const;
    void beginTurnFinger(const platform::TouchEvent& e);
    void endPadFinger(const platform::TouchEvent& e);
    /// A finger lifted where the view does not take it (or before a continue): its slot is freed, no end call.
    void releasePath(int slot, const platform::TouchEvent& e);
    void tapInTapAndDragMode();
    double liftedY(double y) const;
    double tapTolerance() const;
    double now() const;
    int slotOf(int id) const;
    void take(int slot, const platform::TouchEvent& e);
    void free(int slot);

    IViewInputHost& host() const;

    Quadrel3D& _view;
    std::array<int32_t, 4> _touchEvents{TOUCH_STATE_NONE, TOUCH_STATE_NONE, TOUCH_STATE_NONE, TOUCH_STATE_NONE};
    std::array<double, 4> _touchPointX{}, _touchPointY{};
    bool _touchClick = false;
    double _touchLastRelease = 0;
    double _touchStartAlpha = 0, _touchStartLen = 0, _touchStartZoom = 1;
    std::optional<glm::mat4> _touchStartRotation;
};

} // namespace quadrel
