// The PC keyboard as DOS console input reads it: ordinary keys give their character (with
// Shift, Caps Lock and Ctrl applied), extended keys give a prefix and the BIOS scan code:
// 0 for the function keys and the numeric keypad, 224 for the separate cursor block.
#include "pc/host/physical_keys.h"

#include <cmath>
#include <limits>

#include "pc/key_codes.h"

namespace pc::host {
namespace {

// How far a key is from the first of its run (letters, digits, function keys).
int offset(PhysicalKey key, PhysicalKey first) {
    // Rests on PhysicalKey numbering each run without gaps. digit0 comes after digit9, so it is 39
    // - 30 = 9 from digit1.
    return static_cast<int>(key) - static_cast<int>(first);
}

DosKey none() {
    return {};
}
// The unused second byte stays 0, since DosKey's comparison looks at both bytes whatever the
// count.
DosKey ordinary(int value) {
    return {1, {static_cast<std::uint8_t>(value), 0}};
}
DosKey ordinary(KeyCode key) {
    return ordinary(code(key));
}
DosKey extended(KeyCode prefix, int scan) {
    return {2, {code(prefix), static_cast<std::uint8_t>(scan)}};
}
DosKey extended(KeyCode prefix, KeyCode scan) {
    return extended(prefix, code(scan));
}

// Keys that type a character, US layout: unshifted, shifted, and the code with Ctrl.
struct Printable {
    PhysicalKey key;
    char normal;
    char shifted;
    // Ctrl clears the upper bits of the character: '[' is 91, and 91 - 64 = 27.
    int with_ctrl; // -1: nothing
};

// Each key has one row, so the first match in dos_key settles it. digit2 has -1 here although
// Ctrl+2 delivers a code: that one takes a prefix, and dos_key returns it before reading this
// column.
constexpr Printable PRINTABLE[] = {
    {PhysicalKey::digit1, '1', '!', -1},
    {PhysicalKey::digit2, '2', '@', -1},
    {PhysicalKey::digit3, '3', '#', -1},
    {PhysicalKey::digit4, '4', '$', -1},
    {PhysicalKey::digit5, '5', '%', -1},
    {PhysicalKey::digit6, '6', '^', 30},
    {PhysicalKey::digit7, '7', '&', -1},
    {PhysicalKey::digit8, '8', '*', -1},
    {PhysicalKey::digit9, '9', '(', -1},
    {PhysicalKey::digit0, '0', ')', -1},
    {PhysicalKey::minus, '-', '_', 31},
    {PhysicalKey::equals, '=', '+', -1},
    {PhysicalKey::left_bracket, '[', '{', 27},
    {PhysicalKey::right_bracket, ']', '}', 29},
    {PhysicalKey::backslash, '\\', '|', 28},
    {PhysicalKey::non_us_hash, '\\', '|', 28},
    {PhysicalKey::non_us_backslash, '\\', '|', 28},
    {PhysicalKey::semicolon, ';', ':', -1},
    {PhysicalKey::apostrophe, '\'', '"', -1},
    {PhysicalKey::grave, '`', '~', -1},
    {PhysicalKey::comma, ',', '<', -1},
    {PhysicalKey::period, '.', '>', -1},
    {PhysicalKey::slash, '/', '?', -1},
    {PhysicalKey::space, ' ', ' ', 32},
};

// BIOS scan codes of the letters a..z, for Alt+letter.
constexpr std::uint8_t LETTER_SCAN[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                          49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

// The cursor keys: scan code alone and with Ctrl (0: nothing).
struct CursorKey {
    PhysicalKey block;  // in the separate cursor block
    PhysicalKey keypad; // on the numeric keypad
    // Sent instead of the scan code while Num Lock and Shift differ.
    char keypad_digit;
    KeyCode scan;
    int with_ctrl;
};

// The keypad's 5 has no row, so it delivers nothing, with Num Lock or without.
constexpr CursorKey CURSOR_KEYS[] = {
    {PhysicalKey::home, PhysicalKey::keypad_7, '7', KeyCode::home, 119},
    {PhysicalKey::up, PhysicalKey::keypad_8, '8', KeyCode::up, 141},
    {PhysicalKey::page_up, PhysicalKey::keypad_9, '9', KeyCode::page_up, 132},
    {PhysicalKey::left, PhysicalKey::keypad_4, '4', KeyCode::left, 115},
    {PhysicalKey::right, PhysicalKey::keypad_6, '6', KeyCode::right, 116},
    {PhysicalKey::end, PhysicalKey::keypad_1, '1', KeyCode::end, 117},
    {PhysicalKey::down, PhysicalKey::keypad_2, '2', KeyCode::down, 145},
    {PhysicalKey::page_down, PhysicalKey::keypad_3, '3', KeyCode::page_down, 118},
    {PhysicalKey::insert, PhysicalKey::keypad_0, '0', KeyCode::insert, 146},
    {PhysicalKey::del, PhysicalKey::keypad_period, '.', KeyCode::del, 147},
};

// index is 0 for F1 up to 11 for F12. With several modifiers down, Alt wins over Ctrl and Ctrl
// over Shift.
DosKey function_key(int index, bool shift, bool ctrl, bool alt) {
    if (index < 10) { // F1..F10
        const KeyCode base = alt     ? KeyCode::alt_f1
                             : ctrl  ? KeyCode::ctrl_f1
                             : shift ? KeyCode::shift_f1
                                     : KeyCode::f1;
        return extended(KeyCode::extended, code(base) + index);
    }
    // F11 and F12 have their own bases and the other prefix, so the index counts from F11: F12
    // gives 11 - 10 = 1 above the base.
    const KeyCode base = alt     ? KeyCode::alt_f11
                         : ctrl  ? KeyCode::ctrl_f11
                         : shift ? KeyCode::shift_f11
                                 : KeyCode::f11;
    return extended(KeyCode::cursor_block, code(base) + index - 10);
}

// The last resort of dos_key: a key found in neither column, such as Shift or Caps Lock alone,
// ends with no code.
DosKey cursor_key(PhysicalKey key, bool shift, bool ctrl, bool alt, bool num_lock) {
    for (const CursorKey& entry : CURSOR_KEYS) {
        if (key == entry.block) {
            if (alt) return none();
            return extended(KeyCode::cursor_block, ctrl ? entry.with_ctrl : code(entry.scan));
        }
        if (key == entry.keypad) {
            if (alt) return none();
            // Shift reverses Num Lock, so the two together cancel out: keypad 7 types '7' with
            // either one, and is Home with both or neither. Ctrl rules the digit out.
            if (num_lock != shift && !ctrl) return ordinary(entry.keypad_digit);
            return extended(KeyCode::extended, ctrl ? entry.with_ctrl : code(entry.scan));
        }
    }
    return none();
}

} // namespace

// Alt is tested before Ctrl throughout, so Ctrl+Alt acts as Alt. The monitor calls this for a key
// press and again for each repeat, with the modifiers of that moment: pressing Shift while A is
// held turns the repeats from 'a' to 'A'.
DosKey dos_key(PhysicalKey key, KeyModifiers modifiers) {
    const bool shift = modifiers.shift;
    const bool ctrl = modifiers.ctrl;
    const bool alt = modifiers.alt;
    const bool caps_lock = modifiers.caps_lock;
    const bool num_lock = modifiers.num_lock;

    if (key >= PhysicalKey::f1 && key <= PhysicalKey::f12)
        return function_key(offset(key, PhysicalKey::f1), shift, ctrl, alt);

    if (key >= PhysicalKey::a && key <= PhysicalKey::z) {
        const int index = offset(key, PhysicalKey::a);
        if (alt) return extended(KeyCode::extended, LETTER_SCAN[index]);
        // Ctrl+A to Ctrl+Z are the control codes 1 to 26: C has index 2 and gives 3.
        if (ctrl) return ordinary(index + 1);
        // Caps Lock and Shift cancel each other. Caps Lock counts for letters alone; the table
        // below ignores it.
        return ordinary((shift != caps_lock ? 'A' : 'a') + index);
    }

    switch (key) {
    case PhysicalKey::enter:
    case PhysicalKey::keypad_enter:
        return alt ? none() : ordinary(ctrl ? KeyCode::ctrl_enter : KeyCode::enter);
    case PhysicalKey::escape:
        return alt ? none() : ordinary(KeyCode::esc);
    case PhysicalKey::backspace:
        return alt ? none() : ordinary(ctrl ? KeyCode::ctrl_backspace : KeyCode::backspace);
    case PhysicalKey::tab:
        if (alt || ctrl) return none();
        return shift ? extended(KeyCode::extended, KeyCode::shift_tab) : ordinary(KeyCode::tab);
    // The keypad's operators give the same character whatever Shift, Ctrl and Num Lock say.
    case PhysicalKey::keypad_divide:
        return alt ? none() : ordinary('/');
    case PhysicalKey::keypad_multiply:
        return alt ? none() : ordinary('*');
    case PhysicalKey::keypad_minus:
        return alt ? none() : ordinary('-');
    case PhysicalKey::keypad_plus:
        return alt ? none() : ordinary('+');
    default:
        break;
    }

    for (const Printable& entry : PRINTABLE) {
        if (entry.key != key) continue;
        if (alt) {
            // The digit row and - = give 120..131 with Alt.
            const int alt_1 = code(KeyCode::alt_1);
            // The range holds because digit0 is numbered last: Alt+0 gives 120 + 9 = 129.
            if (key >= PhysicalKey::digit1 && key <= PhysicalKey::digit0)
                return extended(KeyCode::extended, alt_1 + offset(key, PhysicalKey::digit1));
            if (key == PhysicalKey::minus) return extended(KeyCode::extended, alt_1 + 10);
            if (key == PhysicalKey::equals) return extended(KeyCode::extended, alt_1 + 11);
            return none();
        }
        if (ctrl) {
            if (key == PhysicalKey::digit2) return extended(KeyCode::extended, KeyCode::ctrl_2);
            return entry.with_ctrl < 0 ? none() : ordinary(entry.with_ctrl);
        }
        return ordinary(shift ? entry.shifted : entry.normal);
    }

    return cursor_key(key, shift, ctrl, alt, num_lock);
}

// The monitor asks this first and calls dos_key only on none. Each shortcut needs its one modifier
// without the other, so Ctrl+Alt+Enter is not taken here; Shift makes no difference.
HostKey host_key(PhysicalKey key, KeyModifiers modifiers) {
    const bool ctrl = modifiers.ctrl;
    const bool alt = modifiers.alt;
    if (alt && !ctrl && (key == PhysicalKey::enter || key == PhysicalKey::keypad_enter))
        return HostKey::toggle_full_screen;
    if (ctrl && !alt && key == PhysicalKey::f5) return HostKey::screenshot;
    if (ctrl && !alt && key == PhysicalKey::f8) return HostKey::toggle_mute;
    return HostKey::none;
}

// A new press replaces the held key, so one key repeats at a time. now_ms must come from the same
// clock as in due and wait_ms.
void Typematic::press(PhysicalKey key, std::int64_t now_ms, int delay_ms, int rate_per_second) {
    held_ = key;
    // A rate of zero or less counts as one a second. The interval keeps its fraction: 30 a second
    // is 33.33 ms.
    interval_ms_ = 1000.0 / (rate_per_second > 0 ? rate_per_second : 1);
    next_ms_ = static_cast<double>(now_ms) + delay_ms;
}

// Releasing an older key leaves the newer one repeating; releasing the newer one does not bring
// the older back.
void Typematic::release(PhysicalKey key) {
    if (key == held_) held_ = PhysicalKey::unknown;
}

PhysicalKey Typematic::due(std::int64_t now_ms) {
    const double now = static_cast<double>(now_ms);
    if (held_ == PhysicalKey::unknown || now < next_ms_) return PhysicalKey::unknown;
    // Steps from the time the repeat was due, not from now, so small delays don't slow the rate.
    next_ms_ += interval_ms_;
    // Drops what was missed: with 100 ms steps, a repeat due at 500 and seen at 730 would leave
    // 600, already past, so the next is at 830.
    if (next_ms_ <= now) next_ms_ = now + interval_ms_;
    return held_;
}

std::int32_t Typematic::wait_ms(std::int64_t now_ms) const {
    if (held_ == PhysicalKey::unknown) return std::numeric_limits<std::int32_t>::max();
    // Rounded up, since a wait cut short by a fraction would end before due has a repeat to give.
    const double wait = std::ceil(next_ms_ - static_cast<double>(now_ms));
    return wait > 0 ? static_cast<std::int32_t>(wait) : 0;
}

} // namespace pc::host
