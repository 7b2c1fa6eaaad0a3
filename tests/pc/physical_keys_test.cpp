// The shared key table: the browser's key names, the window's scancodes and the typematic.
#include <gtest/gtest.h>

#include <string_view>

#include "pc/host/physical_keys.h"
#include "pc/host/sdl/sdl_keys.h"
#include "pc/host/web/web_keys.h"

namespace {

using Key = pc::host::PhysicalKey;
using pc::host::physical_key_named;

// Checks that browser key names and window scancodes lead to the same physical keys, and that a
// held key repeats on time. The first test looks up each pair through both functions and compares
// the results. The second drives one Typematic with made-up millisecond times, so nothing sleeps.
// Its calls build on each other: a due() that returns a key also moves the next repeat, so their
// order matters.
TEST(PhysicalKeys, BrowserKeyNamesAreTheKeysTheWindowReads) {
    struct Case {
        std::string_view code;
        SDL_Scancode scancode;
    };
    const Case cases[] = {
        {"KeyA", SDL_SCANCODE_A},
        {"KeyQ", SDL_SCANCODE_Q},
        {"KeyZ", SDL_SCANCODE_Z},
        {"Digit1", SDL_SCANCODE_1},
        {"Digit9", SDL_SCANCODE_9},
        {"Digit0", SDL_SCANCODE_0},
        {"Enter", SDL_SCANCODE_RETURN},
        {"NumpadEnter", SDL_SCANCODE_KP_ENTER},
        {"Escape", SDL_SCANCODE_ESCAPE},
        {"Backspace", SDL_SCANCODE_BACKSPACE},
        {"Tab", SDL_SCANCODE_TAB},
        {"Space", SDL_SCANCODE_SPACE},
        {"Minus", SDL_SCANCODE_MINUS},
        {"Equal", SDL_SCANCODE_EQUALS},
        {"BracketLeft", SDL_SCANCODE_LEFTBRACKET},
        {"Backslash", SDL_SCANCODE_BACKSLASH},
        {"IntlBackslash", SDL_SCANCODE_NONUSBACKSLASH},
        {"Quote", SDL_SCANCODE_APOSTROPHE},
        {"Backquote", SDL_SCANCODE_GRAVE},
        {"Slash", SDL_SCANCODE_SLASH},
        {"F1", SDL_SCANCODE_F1},
        {"F9", SDL_SCANCODE_F9},
        {"F10", SDL_SCANCODE_F10},
        {"F12", SDL_SCANCODE_F12},
        {"ArrowUp", SDL_SCANCODE_UP},
        {"ArrowLeft", SDL_SCANCODE_LEFT},
        {"PageDown", SDL_SCANCODE_PAGEDOWN},
        {"Insert", SDL_SCANCODE_INSERT},
        {"Delete", SDL_SCANCODE_DELETE},
        {"Numpad0", SDL_SCANCODE_KP_0},
        {"Numpad7", SDL_SCANCODE_KP_7},
        {"NumpadDecimal", SDL_SCANCODE_KP_PERIOD},
        {"NumpadSubtract", SDL_SCANCODE_KP_MINUS},
        {"ShiftLeft", SDL_SCANCODE_LSHIFT},
        {"AltRight", SDL_SCANCODE_RALT},
    };
    for (const Case& c : cases)
        EXPECT_EQ(physical_key_named(c.code), pc::host::physical_key(c.scancode)) << c.code;
    // A name must match whole and in exact case: a bare prefix, an extra letter or a number just
    // outside F1 to F12 gives unknown.
    for (std::string_view unknown :
         {"", "Key", "KeyAA", "Keya", "F0", "F13", "Digit", "Numpad", "Fn", "MediaPlayPause"})
        EXPECT_EQ(physical_key_named(unknown), Key::unknown) << unknown;
}

TEST(PhysicalKeys, HeldKeyRepeatsAfterTheDelayAtTheRate) {
    pc::host::Typematic typematic;
    EXPECT_EQ(typematic.due(1000), Key::unknown);
    typematic.press(Key::up, 1000, 250, 30);
    EXPECT_EQ(typematic.wait_ms(1000), 250);
    EXPECT_EQ(typematic.due(1249), Key::unknown);
    EXPECT_EQ(typematic.due(1250), Key::up);
    EXPECT_EQ(typematic.due(1250), Key::unknown); // one repeat per turn
    // 30 a second: the next ones 33.3 ms apart, not drifting.
    int repeats = 0;
    // Thirty steps of 33.3 ms lead from 1250 to 2250, and the next would be 2283. Steps rounded up
    // to 34 ms would reach only 29 by 2260.
    for (int t = 1251; t <= 2260; ++t) repeats += typematic.due(t) == Key::up;
    EXPECT_EQ(repeats, 30);
    // Repeats nobody took in time are dropped, not delivered in a burst.
    EXPECT_EQ(typematic.due(5000), Key::up);
    EXPECT_EQ(typematic.due(5001), Key::unknown);
    // The late repeat at 5000 restarts the count: the next is due at 5033.3, and the 32.3 ms left
    // are rounded up.
    EXPECT_EQ(typematic.wait_ms(5001), 33);
    // Releasing another key changes nothing; releasing the held one stops the repeat.
    typematic.release(Key::down);
    EXPECT_EQ(typematic.due(5040), Key::up);
    typematic.release(Key::up);
    EXPECT_EQ(typematic.due(6000), Key::unknown);
    // A new key takes over with a fresh delay.
    typematic.press(Key::a, 7000, 250, 30);
    typematic.press(Key::z, 7100, 250, 30);
    // The first key would have repeated at 7250; the second press replaced it and is due at 7100 +
    // 250.
    EXPECT_EQ(typematic.due(7300), Key::unknown);
    EXPECT_EQ(typematic.due(7350), Key::z);
}
} // namespace
