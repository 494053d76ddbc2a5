#pragma once
// A key event as the stage delivers it. Key codes are the classic browser
// virtual key codes (A-Z 65-90, 0-9 48-57, ...); the character code is the
// Unicode character the key types, case-sensitive, or 0 when it types none.
#include <cstdint>

namespace platform {

struct KeyEvent {
    static constexpr uint32_t kBackspace = 8;
    static constexpr uint32_t kTab = 9;
    static constexpr uint32_t kEnter = 13;
    static constexpr uint32_t kShift = 16;
    static constexpr uint32_t kControl = 17;
    static constexpr uint32_t kAlt = 18;
    static constexpr uint32_t kPause = 19;
    static constexpr uint32_t kCapsLock = 20;
    static constexpr uint32_t kEscape = 27;
    static constexpr uint32_t kSpace = 32;
    static constexpr uint32_t kPageUp = 33;
    static constexpr uint32_t kPageDown = 34;
    static constexpr uint32_t kEnd = 35;
    static constexpr uint32_t kHome = 36;
    static constexpr uint32_t kLeft = 37;
    static constexpr uint32_t kUp = 38;
    static constexpr uint32_t kRight = 39;
    static constexpr uint32_t kDown = 40;
    static constexpr uint32_t kInsert = 45;
    static constexpr uint32_t kDelete = 46;
    static constexpr uint32_t kDigit0 = 48;   // kDigit0 + n for the digit n
    static constexpr uint32_t kA = 65;        // kA + n for the n-th letter
    static constexpr uint32_t kNumpad0 = 96;  // kNumpad0 + n for the keypad digit n
    static constexpr uint32_t kNumpadMultiply = 106;
    static constexpr uint32_t kNumpadAdd = 107;
    static constexpr uint32_t kNumpadSubtract = 109;
    static constexpr uint32_t kNumpadDecimal = 110;
    static constexpr uint32_t kNumpadDivide = 111;
    static constexpr uint32_t kF1 = 112;      // kF1 + n - 1 for Fn, up to F15
    static constexpr uint32_t kNumLock = 144;
    static constexpr uint32_t kScrollLock = 145;
    static constexpr uint32_t kSemicolon = 186;
    static constexpr uint32_t kEqual = 187;
    static constexpr uint32_t kComma = 188;
    static constexpr uint32_t kMinus = 189;
    static constexpr uint32_t kPeriod = 190;
    static constexpr uint32_t kSlash = 191;
    static constexpr uint32_t kBackquote = 192;
    static constexpr uint32_t kLeftBracket = 219;
    static constexpr uint32_t kBackslash = 220;
    static constexpr uint32_t kRightBracket = 221;
    static constexpr uint32_t kQuote = 222;
    /// The hardware back key of phones and tablets.
    static constexpr uint32_t kBack = 0x01000016;

    uint32_t keyCode = 0;
    uint32_t charCode = 0;
    bool altKey = false;
    bool ctrlKey = false;
    bool shiftKey = false;
    /// True for the repeated downs of a held key.
    bool repeat = false;
};

} // namespace platform
