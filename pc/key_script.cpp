// Key script tokens, separated by white space:
//   x  "text"  Enter Esc Tab Space Backspace  F1 Up Down Left Right Home End Insert Delete
//   PgUp PgDn  wait:MS  screen:FILE.png  cells:FILE.txt
#include "pc/key_script.h"

#include <cctype>
#include <charconv>

#include "pc/key_codes.h"

namespace pc {
namespace {

// Turns a key script into a list of items: key codes to push, waits, and snapshots with their file
// names. parse_key_script cuts the text at white space and tries each token as a single character,
// quoted text, a key name, a wait and a snapshot, in that order; the first match wins. A bad token
// ends the parse with an error and no items, so a script is taken whole or not at all.
struct NamedKey {
    std::string_view name;
    bool extended;
    std::uint8_t code;
};

constexpr NamedKey named_keys[] = {
    {"Enter", false, code(KeyCode::enter)},
    {"Esc", false, code(KeyCode::esc)},
    {"Tab", false, code(KeyCode::tab)},
    {"Space", false, code(KeyCode::space)},
    {"Backspace", false, code(KeyCode::backspace)},
    {"F1", true, code(KeyCode::f1)},
    {"Up", true, code(KeyCode::up)},
    {"Down", true, code(KeyCode::down)},
    {"Left", true, code(KeyCode::left)},
    {"Right", true, code(KeyCode::right)},
    {"Home", true, code(KeyCode::home)},
    {"End", true, code(KeyCode::end)},
    {"Insert", true, code(KeyCode::insert)},
    {"Delete", true, code(KeyCode::del)},
    {"PgUp", true, code(KeyCode::page_up)},
    {"PgDn", true, code(KeyCode::page_down)},
};

ScriptItem key_item(std::vector<std::uint8_t> codes) {
    ScriptItem item;
    item.codes = std::move(codes);
    return item;
}

// The space is left out because it separates tokens. Bytes above 127 fail whether char is signed
// or not.
bool printable(char c) {
    return c > 32 && c < 127;
}

} // namespace

ParsedScript parse_key_script(std::string_view script) {
    ParsedScript parsed;
    std::size_t at = 0;
    while (at < script.size()) {
        while (at < script.size() && std::isspace(static_cast<unsigned char>(script[at]))) ++at;
        if (at >= script.size()) break;
        std::size_t end = at;
        while (end < script.size() && !std::isspace(static_cast<unsigned char>(script[end]))) ++end;
        const std::string_view token = script.substr(at, end - at);
        at = end;

        // Drops the items gathered so far, so that an error never comes with half a script.
        auto fail = [&](std::string_view why) {
            parsed.items.clear();
            parsed.error = "QUORVAN_KEYS: " + std::string(why) + " '" + std::string(token) + "'";
            return parsed;
        };

        // Tested before the quoted form, so a lone quotation mark is a key of its own.
        if (token.size() == 1 && printable(token[0])) {
            parsed.items.push_back(key_item({static_cast<std::uint8_t>(token[0])}));
            continue;
        }
        if (token.size() >= 2 && token.front() == '"' && token.back() == '"') {
            const std::string_view text = token.substr(1, token.size() - 2);
            if (text.empty()) return fail("empty text");
            // Each character becomes its own item, so "ab" gives two keys, the second held back by
            // ScriptFeed until the first is read. White space has already split the tokens, so a
            // space is typed with the Space token.
            for (char c : text) {
                if (!printable(c)) return fail("unprintable character in");
                parsed.items.push_back(key_item({static_cast<std::uint8_t>(c)}));
            }
            continue;
        }
        bool named = false;
        for (const NamedKey& key : named_keys) {
            if (token == key.name) {
                // An extended key is one item of two codes, which keeps prefix and scan code
                // together: Up gives 0, 72, while Enter gives 13 alone.
                parsed.items.push_back(key.extended ? key_item({0, key.code})
                                                    : key_item({key.code}));
                named = true;
                break;
            }
        }
        if (named) continue;
        if (token.starts_with("wait:")) {
            const std::string_view digits = token.substr(5);
            std::int32_t ms = 0;
            const auto [ptr, ec] =
                std::from_chars(digits.data(), digits.data() + digits.size(), ms);
            // from_chars reports overflow in ec and stops at the first character that is no digit,
            // so comparing ptr with the end rejects wait:10x. It accepts a minus sign, hence the
            // test of ms; wait:0 is allowed.
            if (digits.empty() || ec != std::errc() || ptr != digits.data() + digits.size() ||
                ms < 0)
                return fail("bad wait in");
            ScriptItem item;
            item.kind = ScriptItem::Kind::wait;
            item.wait_ms = ms;
            parsed.items.push_back(item);
            continue;
        }
        if (token.starts_with("screen:") || token.starts_with("cells:")) {
            const bool screen = token.starts_with("screen:");
            ScriptItem item;
            item.kind = screen ? ScriptItem::Kind::screen : ScriptItem::Kind::cells;
            // 7 and 6 are the lengths of the two prefixes, so screen:a.png keeps a.png.
            item.path = std::string(token.substr(screen ? 7 : 6));
            if (item.path.empty()) return fail("missing file name in");
            parsed.items.push_back(item);
            continue;
        }
        return fail("unknown token");
    }
    return parsed;
}

} // namespace pc
