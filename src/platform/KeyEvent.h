#pragma once
// A key event as the stage delivers it. Key codes are the classic browser
// virtual key codes (A-Z 65-90, 0-9 48-57, ...); the character code is the
// Unicode character the key types, case-sensitive, or 0 when it types none.
#include <cstdint>

namespace platform {

struct KeyEvent {
    static constexpr uint32_t BACKSPACE = 8;
    static constexpr uint32_t TAB = 9;
    static constexpr uint32_t ENTER = 13;
    static constexpr uint32_t SHIFT = 16;
    static constexpr uint32_t CONTROL = 17;
    static constexpr uint32_t ALT = 18;
    static constexpr uint32_t PAUSE = 19;
    static constexpr uint32_t CAPS_LOCK = 20;
    static constexpr uint32_t ESCAPE = 27;
    static constexpr uint32_t SPACE = 32;
    static constexpr uint32_t PAGE_UP = 33;
    static constexpr uint32_t PAGE_DOWN = 34;
    static constexpr uint32_t END = 35;
    static constexpr uint32_t HOME = 36;
    static constexpr uint32_t LEFT = 37;
    static constexpr uint32_t UP = 38;
    static constexpr uint32_t RIGHT = 39;
    static constexpr uint32_t DOWN = 40;
    static constexpr uint32_t INSERT = 45;
    static constexpr uint32_t DELETE = 46;
    static constexpr uint32_t DIGIT0 = 48;   // DIGIT0 + n for the digit n
    static constexpr uint32_t A = 65;        // A + n for the n-th letter
    static constexpr uint32_t NUMPAD0 = 96;  // NUMPAD0 + n for the keypad digit n
    static constexpr uint32_t NUMPAD_MULTIPLY = 106;
    static constexpr uint32_t NUMPAD_ADD = 107;
    static constexpr uint32_t NUMPAD_SUBTRACT = 109;
    static constexpr uint32_t NUMPAD_DECIMAL = 110;
    static constexpr uint32_t NUMPAD_DIVIDE = 111;
    static constexpr uint32_t F1 = 112;      // F1 + n - 1 for Fn, up to F15
    static constexpr uint32_t NUM_LOCK = 144;
    static constexpr uint32_t SCROLL_LOCK = 145;
    static constexpr uint32_t SEMICOLON = 186;
    static constexpr uint32_t EQUAL = 187;
    static constexpr uint32_t COMMA = 188;
    static constexpr uint32_t MINUS = 189;
    static constexpr uint32_t PERIOD = 190;
    static constexpr uint32_t SLASH = 191;
    static constexpr uint32_t BACKQUOTE = 192;
    static constexpr uint32_t LEFT_BRACKET = 219;
    static constexpr uint32_t BACKSLASH = 220;
    static constexpr uint32_t RIGHT_BRACKET = 221;
    static constexpr uint32_t QUOTE = 222;
    /// The hardware back key of phones and tablets.
    static constexpr uint32_t BACK = 0x01000016;

    uint32_t keyCode = 0;
    uint32_t charCode = 0;
    bool altKey = false;
    bool ctrlKey = false;
    bool shiftKey = false;
    /// True for the repeated downs of a held key.
    bool repeat = false;
};

} // namespace platform
