// Key scripts as the headless backend takes them from QUORVAN_KEYS: parsed, and when
// good, played to the end by reading every code they deliver.
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "pc/key_script.h"
#include "pc/keyboard.h"
#include "pc/machine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view script(reinterpret_cast<const char*>(data), size);
    const pc::ParsedScript parsed = pc::parse_key_script(script);
    if (!parsed.error.empty()) {
        FUZZ_CHECK(parsed.items.empty());
        return 0;
    }
    for (const pc::ScriptItem& item : parsed.items) {
        using Kind = pc::ScriptItem::Kind;
        if (item.kind == Kind::screen || item.kind == Kind::cells) return 0; // writes files
        if (item.kind == Kind::key) {
            FUZZ_CHECK(item.codes.size() == 1 || (item.codes.size() == 2 && item.codes[0] == 0));
        }
    }
    // Reading no more codes than the script holds never meets its end.
    pc::power_on_headless(script);
    for (const pc::ScriptItem& item : parsed.items) {
        if (item.kind != pc::ScriptItem::Kind::key) continue;
        for (const std::uint8_t code : item.codes) FUZZ_CHECK(pc::read_code() == code);
    }
    return 0;
}
