#pragma once
// A mouse event as the stage delivers it: the point in stage pixels (drawable
// pixels, so high-DPI screens give their full resolution), the button and the
// modifier keys held at the time.

namespace platform {

struct MouseEvent {
    /// Buttons as SDL numbers them; moves carry None.
    static constexpr int NONE = 0;
    static constexpr int LEFT = 1;
    static constexpr int MIDDLE = 2;
    static constexpr int RIGHT = 3;

    double x = 0;
    double y = 0;
    int button = NONE;
    bool altKey = false;
    bool ctrlKey = false;
    bool shiftKey = false;
    /// Wheel events only: lines scrolled, positive away from the user.
    double delta = 0;
};

} // namespace platform
