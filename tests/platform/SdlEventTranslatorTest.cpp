#include "platform/SdlEventTranslator.h"

#include <gtest/gtest.h>

#include <vector>

using platform::KeyEvent;
using platform::MouseEvent;
using platform::SdlEventTranslator;
using platform::StageEvent;
using Type = platform::StageEvent::Type;

namespace {

std::vector<StageEvent> translate(SdlEventTranslator& t, const SDL_Event& e) {
    std::vector<StageEvent> out;
    t.translate(e, out);
    return out;
}

SDL_Event mouseButton(uint32_t type, int x, int y, uint8_t button) {
    SDL_Event e{};
    e.type = type;
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    return e;
}

SDL_Event key(uint32_t type, SDL_Keycode sym, SDL_Scancode scancode, uint16_t mod, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = scancode;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event finger(uint32_t type, SDL_FingerID id, float x, float y, SDL_TouchID device = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event window(uint8_t event, int data1 = 0, int data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.data1 = data1;
    e.window.data2 = data2;
    return e;
}

} // namespace

TEST(SdlEventTranslator, MouseButtonsBecomeStagePixelsWithModifiers) {
    struct Case {
        uint32_t sdlType;
        uint8_t button;
        uint16_t mods;
        Type type;
        bool alt, ctrl, shift;
    };
    const Case cases[] = {
        {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, KMOD_NONE, Type::MouseDown, false, false, false},
        {SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, KMOD_LSHIFT, Type::MouseUp, false, false, true},
        {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, KMOD_RCTRL, Type::MouseDown, false, true, false},
        {SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, KMOD_LALT | KMOD_RSHIFT, Type::MouseUp, true, false, true},
    };
    for (const Case& c : cases) {
        SdlEventTranslator t;
        t.setPixelScale(2, 1.5);   // a high-DPI window: 2 pixels per point across, 1.5 down
        t.setModifiers(c.mods);
        auto out = translate(t, mouseButton(c.sdlType, 100, 40, c.button));
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].type, c.type);
        EXPECT_DOUBLE_EQ(out[0].mouse.x, 200);
        EXPECT_DOUBLE_EQ(out[0].mouse.y, 60);
        EXPECT_EQ(out[0].mouse.button, c.button);
        EXPECT_EQ(out[0].mouse.altKey, c.alt);
        EXPECT_EQ(out[0].mouse.ctrlKey, c.ctrl);
        EXPECT_EQ(out[0].mouse.shiftKey, c.shift);
    }
}

TEST(SdlEventTranslator, MouseSeesModifiersOfTheLatestKeyEvent) {
    SdlEventTranslator t;
    translate(t, key(SDL_KEYDOWN, SDLK_LCTRL, SDL_SCANCODE_LCTRL, KMOD_LCTRL));
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 7;
    move.motion.y = 9;
    auto out = translate(t, move);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].type, Type::MouseMove);
    EXPECT_EQ(out[0].mouse.button, MouseEvent::NONE);
    EXPECT_TRUE(out[0].mouse.ctrlKey);
    translate(t, key(SDL_KEYUP, SDLK_LCTRL, SDL_SCANCODE_LCTRL, KMOD_NONE));
    EXPECT_FALSE(translate(t, move)[0].mouse.ctrlKey);
}

TEST(SdlEventTranslator, WheelGivesLinesAwayFromTheUserAndIgnoresSidewaysScroll) {
    struct Case {
        float preciseY;
        uint32_t direction;
        size_t count;
        double delta;
    };
    const Case cases[] = {
        {1, SDL_MOUSEWHEEL_NORMAL, 1, 1},
        {-2.5f, SDL_MOUSEWHEEL_NORMAL, 1, -2.5},
        {0.5f, SDL_MOUSEWHEEL_FLIPPED, 1, -0.5},
        {0, SDL_MOUSEWHEEL_NORMAL, 0, 0},
    };
    for (const Case& c : cases) {
        SdlEventTranslator t;
        t.setPixelScale(2, 2);
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.preciseY = c.preciseY;
        e.wheel.preciseX = 3;
        e.wheel.direction = c.direction;
        e.wheel.mouseX = 10;
        e.wheel.mouseY = 20;
        auto out = translate(t, e);
        ASSERT_EQ(out.size(), c.count) << c.preciseY;
        if (!c.count) continue;
        EXPECT_EQ(out[0].type, Type::MouseWheel);
        EXPECT_DOUBLE_EQ(out[0].mouse.delta, c.delta);
        EXPECT_DOUBLE_EQ(out[0].mouse.x, 20);
        EXPECT_DOUBLE_EQ(out[0].mouse.y, 40);
    }
}

TEST(SdlEventTranslator, FingersScaleToTheDrawableAndKeepSmallIdsFromDownToUp) {
    SdlEventTranslator t;
    t.setDrawableSize(800, 480);
    auto a = translate(t, finger(SDL_FINGERDOWN, 0x7fff0001, 0.25f, 0.5f));
    auto b = translate(t, finger(SDL_FINGERDOWN, 42, 1.0f, 0.0f));
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(a[0].type, Type::TouchBegin);
    EXPECT_DOUBLE_EQ(a[0].touch.x, 200);
    EXPECT_DOUBLE_EQ(a[0].touch.y, 240);
    EXPECT_DOUBLE_EQ(b[0].touch.x, 800);
    EXPECT_GE(a[0].touch.id, 0);
    EXPECT_NE(a[0].touch.id, b[0].touch.id);

    auto move = translate(t, finger(SDL_FINGERMOTION, 42, 0.5f, 0.5f));
    ASSERT_EQ(move.size(), 1u);
    EXPECT_EQ(move[0].type, Type::TouchMove);
    EXPECT_EQ(move[0].touch.id, b[0].touch.id);
    EXPECT_DOUBLE_EQ(move[0].touch.x, 400);

    auto up = translate(t, finger(SDL_FINGERUP, 0x7fff0001, 0.3f, 0.5f));
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].type, Type::TouchEnd);
    EXPECT_EQ(up[0].touch.id, a[0].touch.id);
    // Once lifted the finger is unknown: its stray events are dropped.
    EXPECT_TRUE(translate(t, finger(SDL_FINGERMOTION, 0x7fff0001, 0.3f, 0.5f)).empty());
    EXPECT_TRUE(translate(t, finger(SDL_FINGERUP, 0x7fff0001, 0.3f, 0.5f)).empty());
    // A down for a finger still held means its up was lost: that touch ends
    // and a new one begins, so a reused finger id never gets stuck.
    auto again = translate(t, finger(SDL_FINGERDOWN, 42, 0.125f, 0.5f));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[0].type, Type::TouchEnd);
    EXPECT_EQ(again[0].touch.id, b[0].touch.id);
    EXPECT_EQ(again[1].type, Type::TouchBegin);
    EXPECT_NE(again[1].touch.id, b[0].touch.id);
    EXPECT_DOUBLE_EQ(again[1].touch.x, 100);
    // Touches that SDL synthesises from the mouse are left to the mouse events.
    EXPECT_TRUE(translate(t, finger(SDL_FINGERDOWN, 7, 0.1f, 0.1f, SDL_MOUSE_TOUCHID)).empty());
}

TEST(SdlEventTranslator, FingersBeyondTheLimitAreDroppedUntilOneLifts) {
    SdlEventTranslator t;
    for (size_t i = 0; i < SdlEventTranslator::MAX_FINGERS; ++i)
        ASSERT_EQ(translate(t, finger(SDL_FINGERDOWN, static_cast<SDL_FingerID>(i), 0, 0)).size(), 1u);
    EXPECT_TRUE(translate(t, finger(SDL_FINGERDOWN, 1000, 0, 0)).empty());
    translate(t, finger(SDL_FINGERUP, 0, 0, 0));
    EXPECT_EQ(translate(t, finger(SDL_FINGERDOWN, 1000, 0, 0)).size(), 1u);
}

TEST(SdlEventTranslator, KeysGiveBrowserKeyCodesAndTypedCharacters) {
    struct Case {
        SDL_Keycode sym;
        SDL_Scancode scancode;
        uint16_t mods;
        uint32_t keyCode;
        uint32_t charCode;
    };
    const Case cases[] = {
        {SDLK_a, SDL_SCANCODE_A, KMOD_NONE, 65, 'a'},
        {SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT, 65, 'A'},
        {SDLK_a, SDL_SCANCODE_A, KMOD_CAPS, 65, 'A'},
        {SDLK_a, SDL_SCANCODE_A, KMOD_CAPS | KMOD_RSHIFT, 65, 'a'},
        {SDLK_z, SDL_SCANCODE_Z, KMOD_NONE, 90, 'z'},
        // A QWERTZ keyboard: the key in the Z position types y.
        {SDLK_y, SDL_SCANCODE_Z, KMOD_NONE, 89, 'y'},
        {SDLK_1, SDL_SCANCODE_1, KMOD_NONE, 49, '1'},
        {SDLK_0, SDL_SCANCODE_0, KMOD_NONE, 48, '0'},
        {SDLK_1, SDL_SCANCODE_1, KMOD_LSHIFT, 49, 0},
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KMOD_NONE, 27, 27},
        {SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE, 13, 13},
        {SDLK_SPACE, SDL_SCANCODE_SPACE, KMOD_NONE, 32, ' '},
        {SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_NONE, 37, 0},
        {SDLK_UP, SDL_SCANCODE_UP, KMOD_NONE, 38, 0},
        {SDLK_RIGHT, SDL_SCANCODE_RIGHT, KMOD_NONE, 39, 0},
        {SDLK_DOWN, SDL_SCANCODE_DOWN, KMOD_NONE, 40, 0},
        {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, 16, 0},
        {SDLK_RCTRL, SDL_SCANCODE_RCTRL, KMOD_RCTRL, 17, 0},
        {SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LALT, 18, 0},
        {SDLK_KP_5, SDL_SCANCODE_KP_5, KMOD_NUM, 101, '5'},
        {SDLK_KP_5, SDL_SCANCODE_KP_5, KMOD_NONE, 101, 0},
        {SDLK_F1, SDL_SCANCODE_F1, KMOD_NONE, 112, 0},
        {SDLK_F15, SDL_SCANCODE_F15, KMOD_NONE, 126, 0},
        {SDLK_AC_BACK, SDL_SCANCODE_AC_BACK, KMOD_NONE, KeyEvent::BACK, 0},
        // A Cyrillic layout: the A position types U+0444; the code follows the position.
        {0x444, SDL_SCANCODE_A, KMOD_NONE, 65, 0x444},
        {SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, KMOD_NONE, 0, 0},
    };
    for (const Case& c : cases) {
        SdlEventTranslator t;
        auto out = translate(t, key(SDL_KEYUP, c.sym, c.scancode, c.mods));
        ASSERT_EQ(out.size(), 1u) << c.sym;
        EXPECT_EQ(out[0].type, Type::KeyUp);
        EXPECT_EQ(out[0].key.keyCode, c.keyCode) << "sym " << c.sym << " mods " << c.mods;
        EXPECT_EQ(out[0].key.charCode, c.charCode) << "sym " << c.sym << " mods " << c.mods;
        EXPECT_EQ(out[0].key.shiftKey, (c.mods & KMOD_SHIFT) != 0);
        EXPECT_EQ(out[0].key.ctrlKey, (c.mods & KMOD_CTRL) != 0);
        EXPECT_EQ(out[0].key.altKey, (c.mods & KMOD_ALT) != 0);
    }
}

TEST(SdlEventTranslator, EscapeAndBackKeyPressesAlsoGiveOneBackKey) {
    struct Case {
        uint32_t sdlType;
        SDL_Keycode sym;
        SDL_Scancode scancode;
        bool repeat;
        bool back;
    };
    const Case cases[] = {
        {SDL_KEYDOWN, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, false, true},
        {SDL_KEYDOWN, SDLK_AC_BACK, SDL_SCANCODE_AC_BACK, false, true},
        {SDL_KEYDOWN, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, true, false},   // a held key repeats its down, not the back
        {SDL_KEYUP, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, false, false},
        {SDL_KEYDOWN, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, false, false},
    };
    for (const Case& c : cases) {
        SdlEventTranslator t;
        auto out = translate(t, key(c.sdlType, c.sym, c.scancode, KMOD_NONE, c.repeat));
        ASSERT_EQ(out.size(), c.back ? 2u : 1u) << c.sym;
        EXPECT_EQ(out[0].type, c.sdlType == SDL_KEYDOWN ? Type::KeyDown : Type::KeyUp);
        EXPECT_EQ(out[0].key.repeat, c.repeat);
        if (c.back) {
            EXPECT_EQ(out[1].type, Type::BackKey);
        }
    }
}

TEST(SdlEventTranslator, WindowAndApplicationEventsMapToStageEvents) {
    struct Case {
        SDL_Event event;
        std::vector<Type> types;
    };
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    SDL_Event foreground{};
    foreground.type = SDL_APP_DIDENTERFOREGROUND;
    const Case cases[] = {
        {window(SDL_WINDOWEVENT_FOCUS_LOST), {Type::Deactivate}},
        {window(SDL_WINDOWEVENT_MINIMIZED), {Type::Deactivate}},
        {window(SDL_WINDOWEVENT_FOCUS_GAINED), {Type::Activate}},
        {window(SDL_WINDOWEVENT_RESTORED), {Type::Activate}},
        {background, {Type::Deactivate}},
        {foreground, {Type::Activate}},
        {quit, {Type::ExitRequest}},
        {window(SDL_WINDOWEVENT_CLOSE), {}},   // SDL_QUIT follows and carries the request
        {window(SDL_WINDOWEVENT_RESIZED, 900, 500), {}},
        {window(SDL_WINDOWEVENT_SIZE_CHANGED, 900, 500), {Type::Resize}},
    };
    for (const Case& c : cases) {
        SdlEventTranslator t;
        auto out = translate(t, c.event);
        ASSERT_EQ(out.size(), c.types.size()) << c.event.type << "/" << int(c.event.window.event);
        for (size_t i = 0; i < out.size(); ++i) EXPECT_EQ(out[i].type, c.types[i]);
    }
}

TEST(SdlEventTranslator, ResizeIsInStagePixels) {
    SdlEventTranslator t;
    t.setPixelScale(2, 2);
    auto out = translate(t, window(SDL_WINDOWEVENT_SIZE_CHANGED, 900, 500));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].width, 1800);
    EXPECT_EQ(out[0].height, 1000);
}
