// Physical keys to DOS console codes, the host's own keys and the typematic repeat.
#include <gtest/gtest.h>

#include <vector>

#include "pc/host/sdl/sdl_keys.h"

namespace {

using pc::host::dos_key;
using pc::host::host_key;
using pc::host::HostKey;

// Checks two lookups on a scancode and its modifier mask: the codes a DOS program would read, and
// the commands the host keeps for itself. Both are called directly, without a window or key
// events. A table drives the first check through a helper that turns the fixed-size result into a
// vector, so that code values, order and number are compared together.
std::vector<int> codes(SDL_Scancode scancode, std::uint16_t modifiers) {
    const pc::host::DosKey key = dos_key(scancode, modifiers);
    // Only the first count entries belong to the key; a count of 0 gives an empty vector.
    return std::vector<int>(key.codes.begin(), key.codes.begin() + key.count);
}

// An empty expected list means that the key delivers nothing; two entries are a prefix and then
// the key's code.
struct KeyCase {
    SDL_Scancode scancode;
    std::uint16_t modifiers;
    std::vector<int> expected;
};

TEST(SdlKeys, KeysGiveTheCodesDosConsoleInputDelivers) {
    // Several rows pin how modifiers combine. Caps Lock and Shift cancel out for letters, so Q
    // with both gives 'q'. Shift does not alter Ctrl+Z, which stays 26. Num Lock leaves the
    // separate Up key at 224, 72 but turns keypad 8 from 0, 72 into '8', and adding Shift turns it
    // back. Ctrl changes the second code of Left from 75 to 115 and keeps the prefix.
    const KeyCase cases[] = {
        // Ordinary keys.
        {SDL_SCANCODE_RETURN, KMOD_NONE, {13}},
        {SDL_SCANCODE_KP_ENTER, KMOD_NONE, {13}},
        {SDL_SCANCODE_ESCAPE, KMOD_NONE, {27}},
        {SDL_SCANCODE_TAB, KMOD_NONE, {9}},
        {SDL_SCANCODE_BACKSPACE, KMOD_NONE, {8}},
        {SDL_SCANCODE_SPACE, KMOD_NONE, {32}},
        {SDL_SCANCODE_A, KMOD_NONE, {'a'}},
        {SDL_SCANCODE_Z, KMOD_LSHIFT, {'Z'}},
        {SDL_SCANCODE_Q, KMOD_CAPS, {'Q'}},
        {SDL_SCANCODE_Q, KMOD_CAPS | KMOD_RSHIFT, {'q'}},
        {SDL_SCANCODE_1, KMOD_NONE, {'1'}},
        {SDL_SCANCODE_0, KMOD_NONE, {'0'}},
        {SDL_SCANCODE_1, KMOD_LSHIFT, {'!'}},
        {SDL_SCANCODE_8, KMOD_LSHIFT, {'*'}},
        {SDL_SCANCODE_MINUS, KMOD_LSHIFT, {'_'}},
        {SDL_SCANCODE_SEMICOLON, KMOD_LSHIFT, {':'}},
        {SDL_SCANCODE_APOSTROPHE, KMOD_NONE, {'\''}},
        {SDL_SCANCODE_BACKSLASH, KMOD_NONE, {'\\'}},
        {SDL_SCANCODE_PERIOD, KMOD_NONE, {'.'}},
        {SDL_SCANCODE_SLASH, KMOD_LSHIFT, {'?'}},
        {SDL_SCANCODE_KP_PLUS, KMOD_NONE, {'+'}},
        // Ctrl+letter gives 1..26.
        {SDL_SCANCODE_A, KMOD_LCTRL, {1}},
        {SDL_SCANCODE_Z, KMOD_RCTRL | KMOD_LSHIFT, {26}},
        {SDL_SCANCODE_LEFTBRACKET, KMOD_LCTRL, {27}},
        // Function keys: prefix 0.
        {SDL_SCANCODE_F1, KMOD_NONE, {0, 59}},
        {SDL_SCANCODE_F10, KMOD_NONE, {0, 68}},
        {SDL_SCANCODE_F1, KMOD_LSHIFT, {0, 84}},
        {SDL_SCANCODE_TAB, KMOD_LSHIFT, {0, 15}},
        {SDL_SCANCODE_X, KMOD_LALT, {0, 45}},
        // The separate cursor block: prefix 224.
        {SDL_SCANCODE_HOME, KMOD_NONE, {224, 71}},
        {SDL_SCANCODE_UP, KMOD_NONE, {224, 72}},
        {SDL_SCANCODE_PAGEUP, KMOD_NONE, {224, 73}},
        {SDL_SCANCODE_LEFT, KMOD_NONE, {224, 75}},
        {SDL_SCANCODE_RIGHT, KMOD_NONE, {224, 77}},
        {SDL_SCANCODE_END, KMOD_NONE, {224, 79}},
        {SDL_SCANCODE_DOWN, KMOD_NONE, {224, 80}},
        {SDL_SCANCODE_PAGEDOWN, KMOD_NONE, {224, 81}},
        {SDL_SCANCODE_INSERT, KMOD_NONE, {224, 82}},
        {SDL_SCANCODE_DELETE, KMOD_NONE, {224, 83}},
        {SDL_SCANCODE_UP, KMOD_NUM, {224, 72}},
        {SDL_SCANCODE_LEFT, KMOD_LCTRL, {224, 115}},
        // The keypad: prefix 0 with Num Lock off, digits with it on (Shift inverts).
        {SDL_SCANCODE_KP_7, KMOD_NONE, {0, 71}},
        {SDL_SCANCODE_KP_8, KMOD_NONE, {0, 72}},
        {SDL_SCANCODE_KP_2, KMOD_NONE, {0, 80}},
        {SDL_SCANCODE_KP_0, KMOD_NONE, {0, 82}},
        {SDL_SCANCODE_KP_PERIOD, KMOD_NONE, {0, 83}},
        {SDL_SCANCODE_KP_8, KMOD_NUM, {'8'}},
        {SDL_SCANCODE_KP_PERIOD, KMOD_NUM, {'.'}},
        {SDL_SCANCODE_KP_8, KMOD_NUM | KMOD_LSHIFT, {0, 72}},
        {SDL_SCANCODE_KP_4, KMOD_LSHIFT, {'4'}},
        // Keys with no code of their own.
        {SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, {}},
        {SDL_SCANCODE_CAPSLOCK, KMOD_NONE, {}},
        {SDL_SCANCODE_KP_5, KMOD_NONE, {}},
        {SDL_SCANCODE_1, KMOD_LCTRL, {}},
    };
    // The modifiers are printed in hex because they are a bit mask.
    for (const KeyCase& c : cases)
        EXPECT_EQ(codes(c.scancode, c.modifiers), c.expected)
            << SDL_GetScancodeName(c.scancode) << " with modifiers " << std::hex << c.modifiers;
}

// Alt with either Enter key and Ctrl with F5 or F8 are the host's, and the cases mix left and
// right modifiers because either side counts.
TEST(SdlKeys, HostKeysAreRecognised) {
    EXPECT_EQ(host_key(SDL_SCANCODE_RETURN, KMOD_LALT), HostKey::toggle_full_screen);
    EXPECT_EQ(host_key(SDL_SCANCODE_KP_ENTER, KMOD_RALT), HostKey::toggle_full_screen);
    EXPECT_EQ(host_key(SDL_SCANCODE_F5, KMOD_LCTRL), HostKey::screenshot);
    EXPECT_EQ(host_key(SDL_SCANCODE_F8, KMOD_RCTRL), HostKey::toggle_mute);
    // Without its modifier the key stays with the program: plain Enter still gives 13 in the table
    // above.
    EXPECT_EQ(host_key(SDL_SCANCODE_RETURN, KMOD_NONE), HostKey::none);
    EXPECT_EQ(host_key(SDL_SCANCODE_F5, KMOD_NONE), HostKey::none);
    // Shift does not stand in for Ctrl; a check for just any modifier would fail here.
    EXPECT_EQ(host_key(SDL_SCANCODE_F8, KMOD_LSHIFT), HostKey::none);
}

} // namespace
