// The codes of the keys as DOS console input delivers them: ordinary keys as their code,
// extended keys as a prefix (0, or 224 for the separate cursor block) and then the BIOS scan
// code. The backends produce them; the keyboard filters of the screens read them.
#pragma once
#include <cstdint>

namespace pc {

enum class KeyCode : std::uint8_t {
    // Ordinary codes.
    backspace = 8,
    tab = 9,
    ctrl_enter = 10,
    enter = 13,
    esc = 27,
    space = 32,
    ctrl_backspace = 127,
    // The prefixes of the extended keys.
    extended = 0,
    cursor_block = 224,
    // Scan codes after a prefix.
    ctrl_2 = 3, // Ctrl+@, which would otherwise be NUL
    shift_tab = 15,
    f1 = 59,       // F1..F10: 59..68
    shift_f1 = 84, // with Shift 84..93, Ctrl 94..103, Alt 104..113
    ctrl_f1 = 94,
    alt_f1 = 104,
    home = 71,
    up = 72,
    page_up = 73,
    left = 75,
    right = 77,
    end = 79,
    down = 80,
    page_down = 81,
    insert = 82,
    del = 83,
    alt_1 = 120, // Alt with 1..9, 0, - and =: 120..131
    f11 = 133,   // F11, F12: 133, 134; Shift 135, Ctrl 137, Alt 139
    shift_f11 = 135,
    ctrl_f11 = 137,
    alt_f11 = 139,
};

constexpr std::uint8_t code(KeyCode key) {
    return static_cast<std::uint8_t>(key);
}

} // namespace pc
