// Physical keys (US layout) to the codes DOS console input delivers, the host's own keys,
// and the keyboard's typematic repeat. Shared by the window and the browser backends.
#pragma once
#include <array>
#include <cstdint>

namespace pc::host {

// A key by its place on the keyboard, numbered as the USB HID usage table numbers them
// (the numbering SDL scancodes follow; browsers name the same keys in KeyboardEvent.code).
enum class PhysicalKey : std::uint16_t {
    unknown = 0,
    a = 4, // a..z are 4..29
    z = 29,
    digit1 = 30,
    digit2 = 31,
    digit3 = 32,
    digit4 = 33,
    digit5 = 34,
    digit6 = 35,
    digit7 = 36,
    digit8 = 37,
    digit9 = 38,
    digit0 = 39,
    enter = 40,
    escape = 41,
    backspace = 42,
    tab = 43,
    space = 44,
    minus = 45,
    equals = 46,
    left_bracket = 47,
    right_bracket = 48,
    backslash = 49,
    non_us_hash = 50,
    semicolon = 51,
    apostrophe = 52,
    grave = 53,
    comma = 54,
    period = 55,
    slash = 56,
    caps_lock = 57,
    f1 = 58, // F1..F12 are 58..69
    f5 = 62,
    f8 = 65,
    f12 = 69,
    insert = 73,
    home = 74,
    page_up = 75,
    del = 76,
    end = 77,
    page_down = 78,
    right = 79,
    left = 80,
    down = 81,
    up = 82,
    num_lock = 83,
    keypad_divide = 84,
    keypad_multiply = 85,
    keypad_minus = 86,
    keypad_plus = 87,
    keypad_enter = 88,
    keypad_1 = 89, // keypad 1..9 are 89..97
    keypad_2 = 90,
    keypad_3 = 91,
    keypad_4 = 92,
    keypad_5 = 93,
    keypad_6 = 94,
    keypad_7 = 95,
    keypad_8 = 96,
    keypad_9 = 97,
    keypad_0 = 98,
    keypad_period = 99,
    non_us_backslash = 100,
    left_ctrl = 224,
    left_shift = 225,
    left_alt = 226,
    left_gui = 227,
    right_ctrl = 228,
    right_shift = 229,
    right_alt = 230,
    right_gui = 231,
};

// The modifier and lock keys in effect when a key goes down.
struct KeyModifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool caps_lock = false;
    bool num_lock = false;
};

// No code, one ordinary code, or a prefix (0 or 224) and a scan code.
struct DosKey {
    int count = 0;
    std::array<std::uint8_t, 2> codes{};

    friend bool operator==(const DosKey&, const DosKey&) = default;
};

// What the key delivers with these modifiers.
DosKey dos_key(PhysicalKey key, KeyModifiers modifiers);

// Keys the host keeps for itself; they never reach the program.
enum class HostKey { none, toggle_full_screen, screenshot, toggle_mute };
HostKey host_key(PhysicalKey key, KeyModifiers modifiers);

// The typematic repeat of the key held last: the first repeat after delay_ms, then
// rate_per_second repeats a second while it stays down.
class Typematic {
  public:
    void press(PhysicalKey key, std::int64_t now_ms, int delay_ms, int rate_per_second);
    void release(PhysicalKey key);
    void release_all() { held_ = PhysicalKey::unknown; }

    // The key to repeat now, or PhysicalKey::unknown. One repeat per call at most; a repeat
    // missed while nobody looked is dropped rather than delivered late.
    PhysicalKey due(std::int64_t now_ms);

    // Milliseconds until the next repeat (a large number when no key is held).
    std::int32_t wait_ms(std::int64_t now_ms) const;

  private:
    PhysicalKey held_ = PhysicalKey::unknown;
    double next_ms_ = 0;
    double interval_ms_ = 0;
};

} // namespace pc::host
