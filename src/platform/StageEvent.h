#pragma once
// One event for the stage, already translated from the windowing system: what
// happened and its payload. The real stage makes these from SDL events, the
// test stage takes them from the test; both hand them to Stage::dispatch.
#include "platform/KeyEvent.h"
#include "platform/MouseEvent.h"
#include "platform/TouchEvent.h"

namespace platform {

struct StageEvent {
    enum class Type {
        MouseDown, MouseUp, MouseMove, MouseWheel,
        TouchBegin, TouchMove, TouchEnd,
        KeyDown, KeyUp,
        BackKey,
        Resize,        // width, height: the new stage size in pixels
        Activate, Deactivate,
        ExitRequest,
    };
    Type type = Type::MouseMove;
    MouseEvent mouse;
    TouchEvent touch;
    KeyEvent key;
    int width = 0;
    int height = 0;
};

} // namespace platform
