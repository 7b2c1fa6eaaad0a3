// The PC keyboard as DOS console input reads it: ordinary keys give their character (with
// Shift, Caps Lock and Ctrl applied), extended keys give a prefix and the BIOS scan code:
// 0 for the function keys and the numeric keypad, 224 for the separate cursor block.
#include "pc/host/sdl_keys.h"

#include <cmath>
#include <limits>

namespace pc::host {
namespace {

DosKey none() {
    return {};
}
// The unused second code stays 0, so two equal keys also compare equal as whole DosKey values;
// count tells the reader how many codes to take.
DosKey ordinary(int code) {
    return {1, {static_cast<std::uint8_t>(code), 0}};
}
// Both codes have to travel together: a prefix of 0 is a real code here and counts towards count,
// unlike the filler 0 of an ordinary key.
DosKey extended(int prefix, int scan) {
    return {2, {static_cast<std::uint8_t>(prefix), static_cast<std::uint8_t>(scan)}};
}

// Keys that type a character, US layout: unshifted, shifted, and the code with Ctrl.
struct Printable {
    SDL_Scancode scancode;
    char normal;
    char shifted;
    int with_ctrl; // -1: nothing
};

constexpr Printable PRINTABLE[] = {
    {SDL_SCANCODE_1, '1', '!', -1},
    {SDL_SCANCODE_2, '2', '@', -1},
    {SDL_SCANCODE_3, '3', '#', -1},
    {SDL_SCANCODE_4, '4', '$', -1},
    {SDL_SCANCODE_5, '5', '%', -1},
    {SDL_SCANCODE_6, '6', '^', 30},
    {SDL_SCANCODE_7, '7', '&', -1},
    {SDL_SCANCODE_8, '8', '*', -1},
    {SDL_SCANCODE_9, '9', '(', -1},
    {SDL_SCANCODE_0, '0', ')', -1},
    {SDL_SCANCODE_MINUS, '-', '_', 31},
    {SDL_SCANCODE_EQUALS, '=', '+', -1},
    {SDL_SCANCODE_LEFTBRACKET, '[', '{', 27},
    {SDL_SCANCODE_RIGHTBRACKET, ']', '}', 29},
    {SDL_SCANCODE_BACKSLASH, '\\', '|', 28},
    {SDL_SCANCODE_NONUSHASH, '\\', '|', 28},
    {SDL_SCANCODE_NONUSBACKSLASH, '\\', '|', 28},
    {SDL_SCANCODE_SEMICOLON, ';', ':', -1},
    {SDL_SCANCODE_APOSTROPHE, '\'', '"', -1},
    {SDL_SCANCODE_GRAVE, '`', '~', -1},
    {SDL_SCANCODE_COMMA, ',', '<', -1},
    {SDL_SCANCODE_PERIOD, '.', '>', -1},
    {SDL_SCANCODE_SLASH, '/', '?', -1},
    {SDL_SCANCODE_SPACE, ' ', ' ', 32},
};

// BIOS scan codes of the letters a..z, for Alt+letter.
constexpr std::uint8_t LETTER_SCAN[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                          49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

// The cursor keys: scan code alone and with Ctrl (0: nothing).
struct CursorKey {
    SDL_Scancode block;  // in the separate cursor block
    SDL_Scancode keypad; // on the numeric keypad
    char keypad_digit;
    int scan;
    int with_ctrl;
};

constexpr CursorKey CURSOR_KEYS[] = {
    {SDL_SCANCODE_HOME, SDL_SCANCODE_KP_7, '7', 71, 119},
    {SDL_SCANCODE_UP, SDL_SCANCODE_KP_8, '8', 72, 141},
    {SDL_SCANCODE_PAGEUP, SDL_SCANCODE_KP_9, '9', 73, 132},
    {SDL_SCANCODE_LEFT, SDL_SCANCODE_KP_4, '4', 75, 115},
    {SDL_SCANCODE_RIGHT, SDL_SCANCODE_KP_6, '6', 77, 116},
    {SDL_SCANCODE_END, SDL_SCANCODE_KP_1, '1', 79, 117},
    {SDL_SCANCODE_DOWN, SDL_SCANCODE_KP_2, '2', 80, 145},
    {SDL_SCANCODE_PAGEDOWN, SDL_SCANCODE_KP_3, '3', 81, 118},
    {SDL_SCANCODE_INSERT, SDL_SCANCODE_KP_0, '0', 82, 146},
    {SDL_SCANCODE_DELETE, SDL_SCANCODE_KP_PERIOD, '.', 83, 147},
};

// When several modifiers are down, Alt wins over Ctrl and Ctrl over Shift. Index counts from 0 for
// F1, so Shift+F3 is 84 + 2 = 86 after prefix 0.
DosKey function_key(int index, bool shift, bool ctrl, bool alt) {
    if (index < 10) { // F1..F10
        const int base = alt ? 104 : ctrl ? 94 : shift ? 84 : 59;
        return extended(0, base + index);
    }
    // The two later keys have bases of their own and the other prefix. Index 10 is F11, hence the
    // subtraction: Alt+F12 is 139 + 11 - 10 = 140.
    const int base = alt ? 139 : ctrl ? 137 : shift ? 135 : 133; // F11, F12
    return extended(224, base + index - 10);
}

// Comes last in dos_key, so a scancode found in neither column, such as keypad 5, ends here with
// no code.
DosKey cursor_key(SDL_Scancode scancode, bool shift, bool ctrl, bool alt, bool num_lock) {
    for (const CursorKey& key : CURSOR_KEYS) {
        if (scancode == key.block) {
            if (alt) return none();
            return extended(224, ctrl ? key.with_ctrl : key.scan);
        }
        if (scancode == key.keypad) {
            if (alt) return none();
            // Shift reverses Num Lock: exactly one of the two gives the digit, both or neither the
            // cursor movement. Ctrl rules the digit out whatever Num Lock says. Keypad 7 with Num
            // Lock gives '7', with Num Lock and Shift 0 and 71, with Ctrl 0 and 119.
            if (num_lock != shift && !ctrl) return ordinary(key.keypad_digit);
            return extended(0, ctrl ? key.with_ctrl : key.scan);
        }
    }
    return none();
}

} // namespace

// Tries the groups in turn: function keys, letters, keys with fixed codes, the printable table,
// then the cursor keys. Within a group Alt is tested before Ctrl, so Ctrl+Alt counts as Alt. The
// modifiers come with the call and nothing is remembered between calls.
DosKey dos_key(SDL_Scancode scancode, std::uint16_t modifiers) {
    const bool shift = modifiers & KMOD_SHIFT;
    const bool ctrl = modifiers & KMOD_CTRL;
    const bool alt = modifiers & KMOD_ALT;
    const bool caps_lock = modifiers & KMOD_CAPS;
    const bool num_lock = modifiers & KMOD_NUM;

    // The subtraction needs F1 to F12 to be consecutive scancodes, as they are in SDL; the letters
    // below rely on the same for A to Z.
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
        return function_key(scancode - SDL_SCANCODE_F1, shift, ctrl, alt);

    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        const int index = scancode - SDL_SCANCODE_A;
        if (alt) return extended(0, LETTER_SCAN[index]);
        // The control codes count from 1: Ctrl+A is 1, Ctrl+C is 3 and Ctrl+Z is 26. Shift and
        // Caps Lock make no difference to them.
        if (ctrl) return ordinary(index + 1);
        // Caps Lock and Shift cancel each other out, for letters only; the printable keys below
        // look at Shift alone.
        return ordinary((shift != caps_lock ? 'A' : 'a') + index);
    }

    switch (scancode) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
        // Alt+Enter has no code here because host_key takes it for full screen.
        return alt ? none() : ordinary(ctrl ? 10 : 13);
    case SDL_SCANCODE_ESCAPE:
        return alt ? none() : ordinary(27);
    case SDL_SCANCODE_BACKSPACE:
        return alt ? none() : ordinary(ctrl ? 127 : 8);
    case SDL_SCANCODE_TAB:
        if (alt || ctrl) return none();
        // Shift+Tab has no character of its own, so it goes out as an extended key.
        return shift ? extended(0, 15) : ordinary(9);
    case SDL_SCANCODE_KP_DIVIDE:
        return alt ? none() : ordinary('/');
    case SDL_SCANCODE_KP_MULTIPLY:
        return alt ? none() : ordinary('*');
    case SDL_SCANCODE_KP_MINUS:
        return alt ? none() : ordinary('-');
    case SDL_SCANCODE_KP_PLUS:
        return alt ? none() : ordinary('+');
    default:
        break;
    }

    for (const Printable& key : PRINTABLE) {
        if (key.scancode != scancode) continue;
        // SDL orders the digit row 1 to 9 and then 0, so Alt+1 gives 120, Alt+9 gives 128 and
        // Alt+0 gives 129, just below the two codes for - and =.
        if (alt) {
            // The digit row and - = give 120..131 with Alt.
            if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_0)
                return extended(0, 120 + (scancode - SDL_SCANCODE_1));
            if (scancode == SDL_SCANCODE_MINUS) return extended(0, 130);
            if (scancode == SDL_SCANCODE_EQUALS) return extended(0, 131);
            return none();
        }
        if (ctrl) {
            // Tested before the table's column, which could hold only a single code; this key
            // needs two, 0 and 3.
            if (scancode == SDL_SCANCODE_2) return extended(0, 3); // Ctrl+@: NUL
            return key.with_ctrl < 0 ? none() : ordinary(key.with_ctrl);
        }
        return ordinary(shift ? key.shifted : key.normal);
    }

    return cursor_key(scancode, shift, ctrl, alt, num_lock);
}

// To be asked before dos_key, which knows nothing of these keys and would give Ctrl+F5 and Ctrl+F8
// codes of their own. Ctrl and Alt must not both be down, so Ctrl+Alt+Enter is no host key.
HostKey host_key(SDL_Scancode scancode, std::uint16_t modifiers) {
    const bool ctrl = modifiers & KMOD_CTRL;
    const bool alt = modifiers & KMOD_ALT;
    if (alt && !ctrl && (scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER))
        return HostKey::toggle_full_screen;
    if (ctrl && !alt && scancode == SDL_SCANCODE_F5) return HostKey::screenshot;
    if (ctrl && !alt && scancode == SDL_SCANCODE_F8) return HostKey::toggle_mute;
    return HostKey::none;
}

// A new key replaces the one held before, so only the latest repeats. A rate of zero or less is
// taken as one a second, which keeps the division valid.
void Typematic::press(SDL_Scancode scancode, std::int64_t now_ms, int delay_ms,
                      int rate_per_second) {
    held_ = scancode;
    interval_ms_ = 1000.0 / (rate_per_second > 0 ? rate_per_second : 1);
    next_ms_ = static_cast<double>(now_ms) + delay_ms;
}

// Letting go of an earlier key leaves the repeat of the later one running.
void Typematic::release(SDL_Scancode scancode) {
    if (scancode == held_) held_ = SDL_SCANCODE_UNKNOWN;
}

SDL_Scancode Typematic::due(std::int64_t now_ms) {
    const double now = static_cast<double>(now_ms);
    if (held_ == SDL_SCANCODE_UNKNOWN || now < next_ms_) return SDL_SCANCODE_UNKNOWN;
    // Counting from the planned time, not from now, keeps the rate even when the call comes a
    // little late. With 100 ms between repeats and one planned at 1500, a call at 1520 plans the
    // next at 1600. A call at 1750 finds 1600 already past and plans 1850, so no burst follows.
    next_ms_ += interval_ms_;
    if (next_ms_ <= now) next_ms_ = now + interval_ms_;
    return held_;
}

std::int32_t Typematic::wait_ms(std::int64_t now_ms) const {
    if (held_ == SDL_SCANCODE_UNKNOWN) return std::numeric_limits<std::int32_t>::max();
    // Rounded up, since a wait cut short would wake the caller before due() has anything to give:
    // 33.3 ms left becomes 34. An overdue repeat gives 0.
    const double wait = std::ceil(next_ms_ - static_cast<double>(now_ms));
    return wait > 0 ? static_cast<std::int32_t>(wait) : 0;
}

} // namespace pc::host
