// KeyboardEvent.code names the key's place, whatever the layout prints on it, as the USB
// HID usage it stands for: the same keys the window backend reads as scancodes.
#include "pc/host/web/web_keys.h"

#include <string>

namespace pc::host {
namespace {

// One row of the lookup table. The view points at a string literal, so it stays valid for the life
// of the program.
struct Named {
    std::string_view code;
    PhysicalKey key;
};

// Holds the names that form no run of consecutive characters. Letters, digits, F keys and Numpad1
// to Numpad9 are worked out in physical_key_named and need no row; Numpad0 has one because its run
// starts at 1.
constexpr Named NAMED[] = {
    {"Enter", PhysicalKey::enter},
    {"Escape", PhysicalKey::escape},
    {"Backspace", PhysicalKey::backspace},
    {"Tab", PhysicalKey::tab},
    {"Space", PhysicalKey::space},
    {"Minus", PhysicalKey::minus},
    {"Equal", PhysicalKey::equals},
    {"BracketLeft", PhysicalKey::left_bracket},
    {"BracketRight", PhysicalKey::right_bracket},
    {"Backslash", PhysicalKey::backslash},
    {"IntlBackslash", PhysicalKey::non_us_backslash},
    {"Semicolon", PhysicalKey::semicolon},
    {"Quote", PhysicalKey::apostrophe},
    {"Backquote", PhysicalKey::grave},
    {"Comma", PhysicalKey::comma},
    {"Period", PhysicalKey::period},
    {"Slash", PhysicalKey::slash},
    {"CapsLock", PhysicalKey::caps_lock},
    {"Insert", PhysicalKey::insert},
    {"Home", PhysicalKey::home},
    {"PageUp", PhysicalKey::page_up},
    {"Delete", PhysicalKey::del},
    {"End", PhysicalKey::end},
    {"PageDown", PhysicalKey::page_down},
    {"ArrowRight", PhysicalKey::right},
    {"ArrowLeft", PhysicalKey::left},
    {"ArrowDown", PhysicalKey::down},
    {"ArrowUp", PhysicalKey::up},
    {"NumLock", PhysicalKey::num_lock},
    {"NumpadDivide", PhysicalKey::keypad_divide},
    {"NumpadMultiply", PhysicalKey::keypad_multiply},
    {"NumpadSubtract", PhysicalKey::keypad_minus},
    {"NumpadAdd", PhysicalKey::keypad_plus},
    {"NumpadEnter", PhysicalKey::keypad_enter},
    {"NumpadDecimal", PhysicalKey::keypad_period},
    {"Numpad0", PhysicalKey::keypad_0},
    {"ControlLeft", PhysicalKey::left_ctrl},
    {"ShiftLeft", PhysicalKey::left_shift},
    {"AltLeft", PhysicalKey::left_alt},
    {"MetaLeft", PhysicalKey::left_gui},
    {"ControlRight", PhysicalKey::right_ctrl},
    {"ShiftRight", PhysicalKey::right_shift},
    {"AltRight", PhysicalKey::right_alt},
    {"MetaRight", PhysicalKey::right_gui},
};

// A name made of a fixed head and one character, such as "KeyQ" or "Digit7".
bool one_of_run(std::string_view code, std::string_view head, char first, char last, int& index) {
    // The exact length matters: "F10" must not pass as "F1" with a tail, nor "NumpadAdd" as a
    // keypad digit.
    if (code.size() != head.size() + 1 || !code.starts_with(head)) return false;
    const char c = code.back();
    if (c < first || c > last) return false;
    // Written only on a match, so a failed try leaves the caller's index alone. "KeyQ" gives 'Q' -
    // 'A' = 16.
    index = c - first;
    return true;
}

// Relies on the enumerators of a run having consecutive values in PhysicalKey. The index is not
// checked here; callers keep it within the run.
PhysicalKey key_at(PhysicalKey first, int index) {
    return static_cast<PhysicalKey>(static_cast<int>(first) + index);
}

} // namespace

// Tries the computed runs first, then the table. Matching is exact and case-sensitive.
PhysicalKey physical_key_named(std::string_view code) {
    int index = 0;
    if (one_of_run(code, "Key", 'A', 'Z', index)) return key_at(PhysicalKey::a, index);
    if (one_of_run(code, "Digit", '1', '9', index)) return key_at(PhysicalKey::digit1, index);
    // Zero comes after nine in the key order, not before one, so it cannot join the run above.
    if (code == "Digit0") return PhysicalKey::digit0;
    if (one_of_run(code, "Numpad", '1', '9', index)) return key_at(PhysicalKey::keypad_1, index);
    if (one_of_run(code, "F", '1', '9', index)) return key_at(PhysicalKey::f1, index);
    // Two-digit names don't fit one_of_run. The last digit is added to 9, the offset of F10 from
    // F1: "F12" gives 9 + 2 = 11.
    if (code == "F10" || code == "F11" || code == "F12")
        return key_at(PhysicalKey::f1, 9 + (code[2] - '0'));
    for (const Named& named : NAMED)
        if (named.code == code) return named.key;
    return PhysicalKey::unknown;
}

// WebBackend::key_event asks this after the host's own keys are handled; true makes it leave the
// key to the browser.
bool browser_keeps(PhysicalKey key, KeyModifiers modifiers) {
    const int n = static_cast<int>(key);
    // The range test needs letters, 1 to 9 and then 0 to be contiguous in PhysicalKey. Shift
    // doesn't matter here, but Ctrl with Alt goes on to the program.
    if (modifiers.ctrl && !modifiers.alt && n >= static_cast<int>(PhysicalKey::a) &&
        n <= static_cast<int>(PhysicalKey::digit0))
        return true;
    // Caps Lock and Num Lock don't count as modifiers. With Shift, Ctrl or Alt held, these
    // function keys reach the program; offset 10 from F1 is F11.
    const bool alone = !modifiers.ctrl && !modifiers.alt && !modifiers.shift;
    return alone && (key == PhysicalKey::f5 || key == key_at(PhysicalKey::f1, 10) ||
                     key == PhysicalKey::f12);
}

} // namespace pc::host
