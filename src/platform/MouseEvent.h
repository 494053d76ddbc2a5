#pragma once
// A mouse event as the stage delivers it: the point in stage pixels (drawable
// pixels, so high-DPI screens give their full resolution), the button and the
// modifier keys held at the time.

namespace platform {

struct MouseEvent {
    /// Buttons as SDL numbers them; moves carry None.
    static constexpr int kNone = 0;
    static constexpr int kLeft = 1;
    static constexpr int kMiddle = 2;
    static constexpr int kRight = 3;

    double x = 0;
    double y = 0;
    int button = kNone;
    bool altKey = false;
    bool ctrlKey = false;
    bool shiftKey = false;
    /// Wheel events only: lines scrolled, positive away from the user.
    double delta = 0;
};

} // namespace platform
