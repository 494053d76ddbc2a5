/*
 * Turns SDL's input, window and application events into the stage's own events, appended to a list
 * the caller passes in. One entry point picks a case by event type and hands key, finger and
 * window events to helpers; one SDL event can give no stage event, one or two. Key events leave
 * their modifier state behind, and later mouse and touch events report it, so events have to be
 * translated in the order they arrived. Mouse and window sizes go through the pixel scale and
 * touches through the drawable size, so both must be up to date before the events that depend on
 * them.
 */
#include "platform/SdlEventTranslator.h"

#include "platform/Log.h"

#include <algorithm>
#include <climits>

namespace platform {

namespace {

// KMOD_ALT, KMOD_CTRL and KMOD_SHIFT each cover the left and the right key, so either one counts.
bool altOf(uint16_t mods) { return (mods & KMOD_ALT) != 0; }
bool ctrlOf(uint16_t mods) { return (mods & KMOD_CTRL) != 0; }
bool shiftOf(uint16_t mods) { return (mods & KMOD_SHIFT) != 0; }

// The code is a key code in KEY_TABLE but a character in KEYPAD_CHARS.
struct KeyMapping {
    SDL_Keycode sym;
    uint32_t code;
};

// Keys whose code does not follow from a letter or digit.
constexpr KeyMapping KEY_TABLE[] = {
    {SDLK_BACKSPACE, KeyEvent::BACKSPACE}, {SDLK_TAB, KeyEvent::TAB},
    {SDLK_RETURN, KeyEvent::ENTER},        {SDLK_KP_ENTER, KeyEvent::ENTER},
    {SDLK_LSHIFT, KeyEvent::SHIFT},        {SDLK_RSHIFT, KeyEvent::SHIFT},
    {SDLK_LCTRL, KeyEvent::CONTROL},       {SDLK_RCTRL, KeyEvent::CONTROL},
    {SDLK_LALT, KeyEvent::ALT},            {SDLK_RALT, KeyEvent::ALT},
    {SDLK_PAUSE, KeyEvent::PAUSE},         {SDLK_CAPSLOCK, KeyEvent::CAPS_LOCK},
    {SDLK_ESCAPE, KeyEvent::ESCAPE},       {SDLK_SPACE, KeyEvent::SPACE},
    {SDLK_PAGEUP, KeyEvent::PAGE_UP},       {SDLK_PAGEDOWN, KeyEvent::PAGE_DOWN},
    {SDLK_END, KeyEvent::END},             {SDLK_HOME, KeyEvent::HOME},
    {SDLK_LEFT, KeyEvent::LEFT},           {SDLK_UP, KeyEvent::UP},
    {SDLK_RIGHT, KeyEvent::RIGHT},         {SDLK_DOWN, KeyEvent::DOWN},
    {SDLK_INSERT, KeyEvent::INSERT},       {SDLK_DELETE, KeyEvent::DELETE},
    {SDLK_KP_0, KeyEvent::NUMPAD0},        {SDLK_KP_1, KeyEvent::NUMPAD0 + 1},
    {SDLK_KP_2, KeyEvent::NUMPAD0 + 2},    {SDLK_KP_3, KeyEvent::NUMPAD0 + 3},
    {SDLK_KP_4, KeyEvent::NUMPAD0 + 4},    {SDLK_KP_5, KeyEvent::NUMPAD0 + 5},
    {SDLK_KP_6, KeyEvent::NUMPAD0 + 6},    {SDLK_KP_7, KeyEvent::NUMPAD0 + 7},
    {SDLK_KP_8, KeyEvent::NUMPAD0 + 8},    {SDLK_KP_9, KeyEvent::NUMPAD0 + 9},
    {SDLK_KP_MULTIPLY, KeyEvent::NUMPAD_MULTIPLY}, {SDLK_KP_PLUS, KeyEvent::NUMPAD_ADD},
    {SDLK_KP_MINUS, KeyEvent::NUMPAD_SUBTRACT},    {SDLK_KP_PERIOD, KeyEvent::NUMPAD_DECIMAL},
    {SDLK_KP_DIVIDE, KeyEvent::NUMPAD_DIVIDE},
    {SDLK_NUMLOCKCLEAR, KeyEvent::NUM_LOCK}, {SDLK_SCROLLLOCK, KeyEvent::SCROLL_LOCK},
    {SDLK_SEMICOLON, KeyEvent::SEMICOLON}, {SDLK_EQUALS, KeyEvent::EQUAL},
    {SDLK_COMMA, KeyEvent::COMMA},         {SDLK_MINUS, KeyEvent::MINUS},
    {SDLK_PERIOD, KeyEvent::PERIOD},       {SDLK_SLASH, KeyEvent::SLASH},
    {SDLK_BACKQUOTE, KeyEvent::BACKQUOTE}, {SDLK_LEFTBRACKET, KeyEvent::LEFT_BRACKET},
    {SDLK_BACKSLASH, KeyEvent::BACKSLASH}, {SDLK_RIGHTBRACKET, KeyEvent::RIGHT_BRACKET},
    {SDLK_QUOTE, KeyEvent::QUOTE},         {SDLK_AC_BACK, KeyEvent::BACK},
};

// Keypad keys and the character they type while Num Lock is on.
constexpr KeyMapping KEYPAD_CHARS[] = {
    {SDLK_KP_0, '0'}, {SDLK_KP_1, '1'}, {SDLK_KP_2, '2'}, {SDLK_KP_3, '3'}, {SDLK_KP_4, '4'},
    {SDLK_KP_5, '5'}, {SDLK_KP_6, '6'}, {SDLK_KP_7, '7'}, {SDLK_KP_8, '8'}, {SDLK_KP_9, '9'},
    {SDLK_KP_MULTIPLY, '*'}, {SDLK_KP_PLUS, '+'}, {SDLK_KP_MINUS, '-'}, {SDLK_KP_PERIOD, '.'},
    {SDLK_KP_DIVIDE, '/'},
};

StageEvent eventOf(StageEvent::Type type) {
    StageEvent e;
    e.type = type;
    return e;
}

} // namespace

void SdlEventTranslator::setPixelScale(double scaleX, double scaleY) {
    // A scale that is zero, negative or NaN fails the comparison and becomes 1, so coordinates
    // pass through unscaled.
    _scaleX = scaleX > 0 ? scaleX : 1;
    _scaleY = scaleY > 0 ? scaleY : 1;
}

void SdlEventTranslator::setDrawableSize(int width, int height) {
    // A negative size becomes 0, and with a size of 0 touches land at coordinate 0 on that axis.
    _drawableWidth = std::max(width, 0);
    _drawableHeight = std::max(height, 0);
}

// Tries the key's symbol first, by range and then by table, and its position on the keyboard last,
// so the active layout wins wherever it gives a known symbol. SDLK_c gives A + 2.
uint32_t SdlEventTranslator::keyCodeFor(SDL_Keycode sym, SDL_Scancode scancode) {
    if (sym >= SDLK_a && sym <= SDLK_z) return KeyEvent::A + static_cast<uint32_t>(sym - SDLK_a);
    if (sym >= SDLK_0 && sym <= SDLK_9) return KeyEvent::DIGIT0 + static_cast<uint32_t>(sym - SDLK_0);
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return KeyEvent::F1 + static_cast<uint32_t>(sym - SDLK_F1);
    // SDL's codes for F13 and up do not follow on from F12, so they need a range of their own:
    // SDLK_F14 gives F1 + 12 + 1.
    if (sym >= SDLK_F13 && sym <= SDLK_F15) return KeyEvent::F1 + 12 + static_cast<uint32_t>(sym - SDLK_F13);
    for (const auto& m : KEY_TABLE)
        if (m.sym == sym) return m.code;
    // Layouts whose keys type other scripts still give the letter and digit
    // keys their codes by position.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return KeyEvent::A + static_cast<uint32_t>(scancode - SDL_SCANCODE_A);
    // Scancodes run from 1 to 9 with 0 after them, unlike the characters, so 0 is handled apart.
    // SDL_SCANCODE_3 gives DIGIT0 + 1 + 2.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return KeyEvent::DIGIT0 + 1 + static_cast<uint32_t>(scancode - SDL_SCANCODE_1);
    if (scancode == SDL_SCANCODE_0) return KeyEvent::DIGIT0;
    // An unknown key has code 0; translateKey still reports its event.
    return 0;
}

uint32_t SdlEventTranslator::charCodeFor(SDL_Keycode sym, uint16_t mods) {
    const bool shift = shiftOf(mods);
    if (sym >= SDLK_a && sym <= SDLK_z) {
        // Shift and Caps Lock cancel each other out: b with either one gives 'B', with both 'b'.
        const bool upper = shift != ((mods & KMOD_CAPS) != 0);
        return static_cast<uint32_t>(upper ? sym - SDLK_a + 'A' : sym);
    }
    switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return '\r';
    case SDLK_BACKSPACE: return '\b';
    case SDLK_TAB: return '\t';
    case SDLK_ESCAPE: return 27;
    case SDLK_DELETE: return 127;
    default: break;
    }
    // Keypad symbols carry SDLK_SCANCODE_MASK, so the printable test below would refuse them;
    // their characters come from the table instead.
    for (const auto& m : KEYPAD_CHARS)
        if (m.sym == sym) return (mods & KMOD_NUM) ? m.code : 0;
    // Other printable keys type their own character unshifted. What Shift makes
    // of them depends on the keyboard layout, which SDL does not tell without
    // text input, so a shifted one reports no character.
    const bool printable = (sym >= 32 && sym < 127) || (sym >= 160 && sym < SDLK_SCANCODE_MASK);
    // The ranges leave out the control codes 127 to 159 and the keys without a character, such as
    // the arrows. SDLK_1 gives '1' alone and 0 with Shift.
    if (printable) return shift ? 0 : static_cast<uint32_t>(sym);
    return 0;
}

// SDL's mouse events carry no modifiers, so these come from the last key event translated.
// Positions are scaled from window units to pixels: x 100 at a scale of 2 becomes 200.
StageEvent SdlEventTranslator::mouseEvent(StageEvent::Type type, double x, double y, int button) const {
    StageEvent e;
    e.type = type;
    e.mouse.x = x * _scaleX;
    e.mouse.y = y * _scaleY;
    e.mouse.button = button;
    e.mouse.altKey = altOf(_mods);
    e.mouse.ctrlKey = ctrlOf(_mods);
    e.mouse.shiftKey = shiftOf(_mods);
    return e;
}

// Only appends to out, so events already in it stay in front. Types without a case add nothing.
void SdlEventTranslator::translate(const SDL_Event& event, std::vector<StageEvent>& out) {
    using Type = StageEvent::Type;
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        out.push_back(mouseEvent(event.type == SDL_MOUSEBUTTONDOWN ? Type::MouseDown : Type::MouseUp,
                                 event.button.x, event.button.y, event.button.button));
        break;
    case SDL_MOUSEMOTION:
        out.push_back(mouseEvent(Type::MouseMove, event.motion.x, event.motion.y, MouseEvent::NONE));
        break;
    case SDL_MOUSEWHEEL: {
        // The precise value keeps the fractions of a step that fine scrolling devices send.
        double delta = event.wheel.preciseY;
        if (delta == 0) break;   // sideways scrolling means nothing to the stage
        // A flipped direction means the system has reversed the sign; turning it back gives one
        // meaning on all settings, so a flipped -1.5 becomes 1.5.
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) delta = -delta;
        StageEvent e = mouseEvent(Type::MouseWheel, event.wheel.mouseX, event.wheel.mouseY, MouseEvent::NONE);
        e.mouse.delta = delta;
        out.push_back(e);
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        translateFinger(event.tfinger, event.type, out);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        translateKey(event.key, event.type == SDL_KEYDOWN, out);
        break;
    case SDL_WINDOWEVENT:
        translateWindow(event.window, out);
        break;
    case SDL_APP_WILLENTERBACKGROUND: out.push_back(eventOf(Type::Deactivate)); break;
    case SDL_APP_DIDENTERFOREGROUND: out.push_back(eventOf(Type::Activate)); break;
    // Closing the last window also arrives as SDL_QUIT, so the window's own
    // close event is not translated: one request per close.
    case SDL_QUIT: out.push_back(eventOf(Type::ExitRequest)); break;
    default: break;
    }
}

void SdlEventTranslator::translateKey(const SDL_KeyboardEvent& key, bool down, std::vector<StageEvent>& out) {
    // Kept for the mouse and touch events that follow.
    _mods = key.keysym.mod;
    StageEvent e;
    e.type = down ? StageEvent::Type::KeyDown : StageEvent::Type::KeyUp;
    e.key.keyCode = keyCodeFor(key.keysym.sym, key.keysym.scancode);
    e.key.charCode = charCodeFor(key.keysym.sym, key.keysym.mod);
    e.key.altKey = altOf(key.keysym.mod);
    e.key.ctrlKey = ctrlOf(key.keysym.mod);
    e.key.shiftKey = shiftOf(key.keysym.mod);
    e.key.repeat = key.repeat != 0;
    out.push_back(e);
    // The back key fires once per press, not for the repeats of a held key.
    const bool back = key.keysym.sym == SDLK_ESCAPE || key.keysym.sym == SDLK_AC_BACK ||
                      key.keysym.scancode == SDL_SCANCODE_AC_BACK;
    // The KeyDown is already in the list, so a first press of Escape gives KeyDown and then
    // BackKey.
    if (down && back && !key.repeat) out.push_back(eventOf(StageEvent::Type::BackKey));
}

// SDL gives finger positions as fractions of the window, so they are multiplied by the drawable
// size and not by the pixel scale: 0.25 of a width of 800 is 200.
StageEvent SdlEventTranslator::touchEvent(StageEvent::Type type, int id, const SDL_TouchFingerEvent& finger) const {
    StageEvent e;
    e.type = type;
    e.touch.id = id;
    e.touch.x = static_cast<double>(finger.x) * _drawableWidth;
    e.touch.y = static_cast<double>(finger.y) * _drawableHeight;
    e.touch.altKey = altOf(_mods);
    e.touch.ctrlKey = ctrlOf(_mods);
    e.touch.shiftKey = shiftOf(_mods);
    return e;
}

// _fingers pairs SDL's finger id with the touch id given to the stage. A down adds a pair, moves
// look it up, and an up removes it, so a finger keeps one touch id from begin to end and gets a
// new one when it comes down again.
void SdlEventTranslator::translateFinger(const SDL_TouchFingerEvent& finger, uint32_t type,
                                         std::vector<StageEvent>& out) {
    using Type = StageEvent::Type;
    // Touches that SDL makes up from the mouse already arrive as mouse events.
    if (finger.touchId == SDL_MOUSE_TOUCHID) return;
    auto it = std::find_if(_fingers.begin(), _fingers.end(), [&](auto& f) { return f.first == finger.fingerId; });
    if (type != SDL_FINGERDOWN) {
        if (it == _fingers.end()) return;   // a finger that went down before we saw it
        // The event is built before the erase, which invalidates the iterator that holds the touch
        // id.
        out.push_back(touchEvent(type == SDL_FINGERUP ? Type::TouchEnd : Type::TouchMove, it->second, finger));
        if (type == SDL_FINGERUP) _fingers.erase(it);
        return;
    }
    if (it != _fingers.end()) {
        // Systems reuse finger ids; a down for one still held means its up was
        // lost (the app left the foreground mid-touch), so that touch ends here
        // and a fresh one begins.
        out.push_back(touchEvent(Type::TouchEnd, it->second, finger));
        // Removed before the limit is checked, so the lost touch does not take up a place.
        _fingers.erase(it);
    }
    // A dropped finger is not recorded, so its later moves and its up find no pair above and are
    // ignored too.
    if (_fingers.size() >= MAX_FINGERS) {
        Log::warn("touch dropped: %zu fingers are down already", _fingers.size());
        return;
    }
    const int id = _nextTouchId;
    // Starts again at 0 after INT_MAX, since going past it would overflow a signed int.
    _nextTouchId = _nextTouchId == INT_MAX ? 0 : _nextTouchId + 1;
    _fingers.emplace_back(finger.fingerId, id);
    out.push_back(touchEvent(Type::TouchBegin, id, finger));
}

void SdlEventTranslator::translateWindow(const SDL_WindowEvent& window, std::vector<StageEvent>& out) {
    using Type = StageEvent::Type;
    switch (window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
        StageEvent e = eventOf(Type::Resize);
        // Adding 0.5 before the cast rounds to the nearest pixel: 333 at a scale of 1.5 is 499.5
        // and becomes 500. The drawable size used for touches is not changed here; setDrawableSize
        // has to be called for that.
        e.width = static_cast<int>(window.data1 * _scaleX + 0.5);
        e.height = static_cast<int>(window.data2 * _scaleY + 0.5);
        out.push_back(e);
        break;
    }
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED: out.push_back(eventOf(Type::Activate)); break;
    // Minimising a window can send both of these, and nothing here merges them, so a receiver has
    // to accept a Deactivate while already inactive. The same holds for Activate above.
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED: out.push_back(eventOf(Type::Deactivate)); break;
    default: break;
    }
}

} // namespace platform
