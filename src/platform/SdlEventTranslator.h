#pragma once
// Turns SDL events into stage events, without a window: the real stage feeds
// it what SDL_PollEvent returns, tests feed it synthetic SDL_Event structs.
// Points become stage pixels (window coordinates times the pixel scale of a
// high-DPI window; finger coordinates times the drawable size), keys become
// the classic browser key codes and the character they type, and SDL's finger
// ids become small touch ids that stay fixed from a finger's down to its up.
#include "platform/StageEvent.h"

#include <SDL.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace platform {

class SdlEventTranslator {
public:
    /// Fingers tracked at once; further fingers are dropped until one lifts.
    static constexpr size_t MAX_FINGERS = 20;

    /// Stage pixels per window coordinate (drawable size / window size).
    void setPixelScale(double scaleX, double scaleY);
    /// The drawable size in pixels that normalised finger points are scaled to.
    void setDrawableSize(int width, int height);
    /// The modifier state (SDL_Keymod bits) for the mouse and touch events that
    /// follow; key events update it from their own state.
    void setModifiers(uint16_t mods) { _mods = mods; }

    /// Translates one SDL event, appending what it means for the stage to out
    /// (nothing for events the stage does not deliver).
    void translate(const SDL_Event& event, std::vector<StageEvent>& out);

    /// The browser key code of a key (0 when it has none).
    static uint32_t keyCodeFor(SDL_Keycode sym, SDL_Scancode scancode);
    /// The character a key types with the modifiers mods (0 for none).
    static uint32_t charCodeFor(SDL_Keycode sym, uint16_t mods);

private:
    void translateKey(const SDL_KeyboardEvent& key, bool down, std::vector<StageEvent>& out);
    void translateFinger(const SDL_TouchFingerEvent& finger, uint32_t type, std::vector<StageEvent>& out);
    void translateWindow(const SDL_WindowEvent& window, std::vector<StageEvent>& out);
    StageEvent mouseEvent(StageEvent::Type type, double x, double y, int button) const;
    StageEvent touchEvent(StageEvent::Type type, int id, const SDL_TouchFingerEvent& finger) const;

    double _scaleX = 1, _scaleY = 1;
    int _drawableWidth = 0, _drawableHeight = 0;
    uint16_t _mods = 0;
    std::vector<std::pair<SDL_FingerID, int>> _fingers;   // SDL finger id -> touch id
    int _nextTouchId = 0;
};

} // namespace platform
