#pragma once
// A touch point as the stage delivers it: a small id that stays the same from
// the finger's begin to its end (never -1, which the game uses for "no touch"),
// the point in stage pixels and the modifier keys held at the time.

namespace platform {

struct TouchEvent {
    int id = 0;
    double x = 0;
    double y = 0;
    bool altKey = false;
    bool ctrlKey = false;
    bool shiftKey = false;
};

} // namespace platform
