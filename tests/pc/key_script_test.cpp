// Key script tokens.
#include <gtest/gtest.h>

#include "pc/key_script.h"

using pc::parse_key_script;
using pc::ScriptItem;

namespace {

// Checks the parser that turns script text into a list of items: keys with their DOS codes, waits
// and snapshots. all_codes joins the codes of the key items and passes over the rest, so a test
// can compare one plain byte sequence. An empty error means success; a failed parse names the bad
// token and returns no items.
std::vector<std::uint8_t> all_codes(const pc::ParsedScript& parsed) {
    std::vector<std::uint8_t> codes;
    for (const ScriptItem& item : parsed.items)
        if (item.kind == ScriptItem::Kind::key)
            codes.insert(codes.end(), item.codes.begin(), item.codes.end());
    return codes;
}

// A character gives one byte, while a key without one gives 0 and a second code, as F1 gives 0,
// 59. A quoted word gives one code per character, and a single quote mark alone stands for itself.
TEST(KeyScript, TokensGiveDosCodes) {
    struct Case {
        const char* script;
        std::vector<std::uint8_t> codes;
    } cases[] = {
        {"y 1 _", {'y', '1', '_'}},
        {"\"maze_1\"", {'m', 'a', 'z', 'e', '_', '1'}},
        {"Enter Esc Tab Space Backspace", {13, 27, 9, 32, 8}},
        {"F1 Up Down Left Right", {0, 59, 0, 72, 0, 80, 0, 75, 0, 77}},
        {"Home End Insert Delete PgUp PgDn", {0, 71, 0, 79, 0, 82, 0, 83, 0, 73, 0, 81}},
        {"  \n\t a \n ", {'a'}},
        {"\"", {'"'}},
    };
    for (const Case& c : cases) {
        const auto parsed = parse_key_script(c.script);
        EXPECT_TRUE(parsed.error.empty()) << c.script << ": " << parsed.error;
        EXPECT_EQ(all_codes(parsed), c.codes) << c.script;
    }
}

TEST(KeyScript, WaitsAndSnapshotsKeepTheirOrder) {
    const auto parsed = parse_key_script("a wait:250 screen:x.png cells:y.txt b");
    ASSERT_TRUE(parsed.error.empty());
    // Stops the test here on a wrong count, since the lines below index up to item 3.
    ASSERT_EQ(parsed.items.size(), 5u);
    EXPECT_EQ(parsed.items[1].kind, ScriptItem::Kind::wait);
    EXPECT_EQ(parsed.items[1].wait_ms, 250);
    EXPECT_EQ(parsed.items[2].kind, ScriptItem::Kind::screen);
    EXPECT_EQ(parsed.items[2].path, "x.png");
    EXPECT_EQ(parsed.items[3].kind, ScriptItem::Kind::cells);
    EXPECT_EQ(parsed.items[3].path, "y.txt");
}

TEST(KeyScript, BadTokensAreNamed) {
    // A number must be whole and not negative, an argument must be present, and several letters
    // need quotes. The good "a" in front shows that items parsed before the error are dropped too.
    for (const char* bad :
         {"Enterr", "wait:", "wait:-5", "wait:12x", "screen:", "\"\"", "F13", "ab"}) {
        const auto parsed = parse_key_script(std::string("a ") + bad);
        EXPECT_NE(parsed.error.find(std::string("'") + bad + "'"), std::string::npos)
            << bad << " -> " << parsed.error;
        EXPECT_TRUE(parsed.items.empty());
    }
}

} // namespace
