// Key scripts for the headless backend (QUORVAN_KEYS): keys, waits and snapshots.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pc {

struct ScriptItem {
    enum class Kind { key, wait, screen, cells };
    Kind kind = Kind::key;
    std::vector<std::uint8_t> codes; // key: the codes it delivers (prefix 0 for extended keys)
    std::int32_t wait_ms = 0;        // wait
    std::string path;                // screen, cells
};

struct ParsedScript {
    std::vector<ScriptItem> items;
    std::string error; // empty when the script is good; else names the bad token
};

ParsedScript parse_key_script(std::string_view script);

} // namespace pc
