// Reading keys and the key filters: prefixes, the shared code range, the refusal bell.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>

#include "pc/keyboard.h"
#include "pc/video.h"
#include "support/test_support.h"
#include "ui/keyboard.h"

namespace {

// The tests reset the simulated machine with test::boot, queue key codes, then check what the
// readers return, how many bells were logged and whether codes are left over. Codes go in through
// push, byte by byte, or through the key script given to test::boot. An extended key takes two
// bytes, a prefix of 0 or 224 and then its code, so a pushed list can hold more numbers than keys.
void push(std::initializer_list<int> codes) {
    for (const int c : codes) pc::push_code(static_cast<std::uint8_t>(c));
}

long bells() {
    // Kept in a local so that begin and end belong to the same container.
    const auto log = test::tones();
    return std::count_if(log.begin(), log.end(), [](const std::string& line) {
        return line.find("bell") != std::string::npos;
    });
}

TEST(Keyboard, ReadKeyReportsExtendedKeysWithoutTheirPrefix) {
    test::boot();
    // Eight bytes but five keys: a, Up, Up, Delete and H.
    push({'a', 0, KEY_UP, 224, KEY_UP, 224, KEY_DELETE, 'H'});
    // Neither of the flag's two values, so the first check fails if read_key leaves it unset.
    int extended = -1;
    EXPECT_EQ(read_key(extended), 'a');
    EXPECT_EQ(extended, 0);
    EXPECT_EQ(read_key(extended), KEY_UP);
    EXPECT_EQ(extended, 1);
    EXPECT_EQ(read_key(extended), KEY_UP); // the enhanced keyboard's prefix reads the same
    EXPECT_EQ(extended, 1);
    EXPECT_EQ(read_key(extended), KEY_DELETE);
    EXPECT_EQ(extended, 1);
    EXPECT_EQ(read_key(extended), 'H'); // same number as Up, told apart by the flag
    EXPECT_EQ(extended, 0);
}

TEST(Keyboard, WaitKeyConsumesAWholeKey) {
    test::boot();
    push({0, KEY_F1, 224, KEY_LEFT, 'x'});
    EXPECT_TRUE(key_waiting());
    // The two calls must use up four bytes. If one took only a prefix, the next read would not
    // give x.
    wait_key();
    wait_key();
    int extended = -1;
    EXPECT_EQ(read_key(extended), 'x');
    EXPECT_EQ(extended, 0);
    EXPECT_FALSE(key_waiting());
}

TEST(Keyboard, KeysFromTheScriptArriveAsDosCodes) {
    test::boot("; F1 Enter");
    EXPECT_EQ(read_menu_key('1', '6'), KEY_F1); // the semicolon is refused first
    EXPECT_EQ(bells(), 1);
    EXPECT_EQ(read_menu_key('1', '6'), KEY_ENTER);
}

TEST(Keyboard, FiltersAcceptTheirSetsAndRingForTheRest) {
    struct Case {
        std::string name;
        int (*read)();
        std::initializer_list<int> codes; // refused keys, then the accepted one
        // Counts keys, not bytes: 'a', 0, KEY_UP, 'y' rings twice, once for a and once for Up.
        int refused;
        int result;
    };
    // Several refused letters share their number with an accepted extended key, such as ';' with
    // F1 and 'K' with Left. The reverse is tried too: 'N' after a 0 prefix is refused, and the
    // plain 'N' is taken.
    const Case cases[] = {
        {"yes/no takes y", read_yes_no_key, {'a', 0, KEY_UP, 'y'}, 2, 'y'},
        {"yes/no takes F1", read_yes_no_key, {';', 'Y' + 1, 0, KEY_F1}, 2, KEY_F1},
        {"yes/no takes Left", read_yes_no_key, {'K', 224, KEY_LEFT}, 1, KEY_LEFT},
        {"yes/no takes N", read_yes_no_key, {0, 'N', 'N'}, 1, 'N'},
        {"menu 1-6 takes 6", [] { return read_menu_key('1', '6'); }, {'0', '7', ';', '6'}, 3, '6'},
        {"menu 1-6 takes Down",
         [] { return read_menu_key('1', '6'); },
         {'P', 0, KEY_DOWN},
         1,
         KEY_DOWN},
        {"bar takes Esc", read_bar_key, {'1', ' ', 0, KEY_HOME, KEY_ESC}, 3, KEY_ESC},
        {"bar takes Right", read_bar_key, {'M', 0, KEY_RIGHT}, 1, KEY_RIGHT},
        {"editor takes Tab", read_editor_key, {0, KEY_F1, KEY_TAB}, 1, KEY_TAB},
        {"editor takes Space", read_editor_key, {'H', KEY_SPACE}, 1, KEY_SPACE},
        {"editor takes Up", read_editor_key, {'x', 224, KEY_UP}, 1, KEY_UP},
        {"list takes Enter", read_list_key, {KEY_TAB, ' ', 0, KEY_HOME, KEY_ENTER}, 3, KEY_ENTER},
        {"list takes F1", read_list_key, {';', 0, KEY_END, 0, KEY_F1}, 2, KEY_F1},
        {"list takes Down", read_list_key, {'P', 0, KEY_DOWN}, 1, KEY_DOWN},
    };
    for (const Case& c : cases) {
        // Bells are compared exactly, so each case needs a new log.
        test::boot();
        push(c.codes);
        EXPECT_EQ(c.read(), c.result) << c.name;
        EXPECT_EQ(bells(), c.refused) << c.name;
        EXPECT_FALSE(key_waiting()) << c.name;
    }
}

TEST(Keyboard, ARefusedKeyLeavesTheScreenAlone) {
    test::boot();
    ASSERT_TRUE(pc::set_mode(pc::MODE_TEXT));
    const auto before = pc::video().text;
    push({'q', KEY_ENTER});
    EXPECT_EQ(read_bar_key(), KEY_ENTER);
    EXPECT_EQ(pc::video().text, before);
    EXPECT_EQ(bells(), 1);
}

} // namespace
