// Reading keys without echo, the refusal bell and the key filters of the screens.
#include "ui/keyboard.h"

#include <algorithm>
#include <initializer_list>

#include "pc/keyboard.h"
#include "pc/speaker.h"

namespace {

// Turns the raw codes of pc::read_code into single keys and gives each kind of screen a filter
// that returns only the keys it handles. The filters share one loop, which reads through read_key
// and rings the bell for a refused key. They return the code without the extended flag, so callers
// tell keys apart by value alone.
constexpr int PREFIX_EXTENDED = 0;
constexpr int PREFIX_ENHANCED = 224; // the separate cursor block of an enhanced keyboard

bool listed(int code, std::initializer_list<int> codes) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// Reads keys until one is accepted, ringing the bell for every other key.
template <typename Accept> int filter(Accept accept) {
    for (;;) {
        int extended = 0;
        const int code = read_key(extended);
        // The flag is tested with the code because the two sets of codes overlap: 75 is Left when
        // extended and 'K' when not.
        if (accept(code, extended != 0)) return code;
        ring_bell();
    }
}

} // namespace

int read_key(int& extended) {
    const int code = pc::read_code();
    if (code == PREFIX_EXTENDED || code == PREFIX_ENHANCED) {
        extended = 1;
        // The second code is taken in the same call; left waiting, it would be read as a key of
        // its own.
        return pc::read_code();
    }
    extended = 0;
    return code;
}

void wait_key() {
    int extended = 0;
    read_key(extended);
}

bool key_waiting() {
    return pc::key_waiting();
}

void ring_bell() {
    pc::console_bell();
}

int read_yes_no_key() {
    return filter([](int code, bool extended) {
        return extended ? listed(code, {KEY_F1, KEY_LEFT, KEY_RIGHT})
                        : listed(code, {KEY_ENTER, KEY_ESC, 'N', 'Y', 'n', 'y'});
    });
}

int read_menu_key(int first_key, int last_key) {
    return filter([=](int code, bool extended) {
        if (extended) return listed(code, {KEY_F1, KEY_UP, KEY_LEFT, KEY_RIGHT, KEY_DOWN});
        // The hot key range holds for ordinary codes only. With first_key above last_key no hot
        // key is accepted.
        return code == KEY_ENTER || code == KEY_ESC || (code >= first_key && code <= last_key);
    });
}

int read_bar_key() {
    return filter([](int code, bool extended) {
        return extended ? listed(code, {KEY_F1, KEY_UP, KEY_LEFT, KEY_RIGHT, KEY_DOWN})
                        : listed(code, {KEY_ENTER, KEY_ESC});
    });
}

int read_editor_key() {
    return filter([](int code, bool extended) {
        return extended ? listed(code, {KEY_UP, KEY_LEFT, KEY_RIGHT, KEY_DOWN})
                        : listed(code, {KEY_TAB, KEY_ENTER, KEY_ESC, KEY_SPACE});
    });
}

int read_list_key() {
    return filter([](int code, bool extended) {
        return extended ? listed(code, {KEY_F1, KEY_UP, KEY_LEFT, KEY_RIGHT, KEY_DOWN})
                        : listed(code, {KEY_ENTER, KEY_ESC});
    });
}
