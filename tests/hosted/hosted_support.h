// Running quorvan-sim with the fixture mice, and reading its JSON lines.
#pragma once
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "maze/maze.h"
#include "support/test_support.h"

namespace hostedtest {

// A word for --mouse, quoted as a shell would need it.
inline std::string quoted(const std::string& word) {
    std::string out = "'";
    for (char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

inline std::string bad_mouse(const std::string& mode) {
    return quoted(std::string(QUORVAN_MICE_DIR) + "/bad_mouse") + " " + mode;
}
inline std::string wall_follower() {
    return quoted(std::string(QUORVAN_MICE_DIR) + "/wall_follower");
}
// A Python mouse of tests/hosted/mice with its arguments.
inline std::string python_mouse(const std::string& script, const std::string& args = "") {
    return quoted(QUORVAN_PYTHON3) + " " +
           quoted(std::string(QUORVAN_SOURCE_DIR) + "/tests/hosted/mice/" + script) +
           (args.empty() ? "" : " " + args);
}
inline std::string fixture_path(const std::string& name) {
    return std::string(QUORVAN_SOURCE_DIR) + "/tests/hosted/fixtures/" + name;
}

// The mouse that sends the '>' lines of a transcript of fixtures/ and checks the replies.
inline std::string replay(const std::string& transcript) {
    return python_mouse("replay_mouse.py", quoted(fixture_path(transcript)));
}

inline std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}
inline void write_maze(const std::string& path, const Maze& maze) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(maze.data()),
               static_cast<std::streamsize>(maze.size()));
}

inline test::ProgramResult sim(const std::vector<std::string>& args, const std::string& dir) {
    return test::run_program(test::run_dir() + "/quorvan-sim", args, {}, dir);
}

inline std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// The value of a field of a flat JSON object line, as written: "exit 0", 12, null.
inline std::string field(const std::string& json, const std::string& name) {
    const std::string key = "\"" + name + "\": ";
    const std::size_t at = json.find(key);
    if (at == std::string::npos) return "<none>";
    std::size_t from = at + key.size();
    if (json[from] == '"') return json.substr(from + 1, json.find('"', from + 1) - from - 1);
    const std::size_t to = json.find_first_of(",}", from);
    return json.substr(from, to - from);
}

} // namespace hostedtest
