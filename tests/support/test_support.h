// Helpers for tests on the headless virtual PC.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace test {

// Powers on a fresh headless machine (video memory, keyboard, clock, speaker reset)
// with the key script, as QUORVAN_KEYS would give it.
void boot(std::string_view key_script = "");

// Text page: characters of row (1-based) from column for length, as CP437 bytes.
std::string text_at(int row, int column, int length);
std::uint8_t char_at(int row, int column);
std::uint8_t attr_at(int row, int column);
std::uint8_t pixel_at(int x, int y);

// Tones recorded since boot: "START_MS FREQUENCY_HZ DURATION_MS" lines, the bell as "bell".
std::vector<std::string> tones();

// Runs a program of the run folder headless and captures what it writes.
struct ProgramResult {
    int exit_code = -1;
    std::string out;
    std::string err;
};
ProgramResult run_program(const std::string& program, const std::vector<std::string>& args,
                          const std::vector<std::string>& environment,
                          const std::string& working_directory);

// A program started in the background, headless, in the working directory: its standard
// output on a pipe whose reading end is `output` (when asked for; else /dev/null), its
// standard error into the file errors_path.
struct StartedProgram {
    int pid = -1;
    int output = -1;
};
StartedProgram start_program(const std::string& program, const std::vector<std::string>& args,
                             const std::string& working_directory, bool read_output,
                             const std::string& errors_path);
// Waits for a program started so: its wait status.
int wait_for_program(int pid);

// Text joined from its pieces, for test names and expected lines: GCC 12 warns falsely on
// "literal" + std::string&& in a Release build.
template <typename Char = char, typename... Pieces>
std::basic_string<Char> join(const Pieces&... pieces) {
    std::basic_string<Char> text;
    ((text += pieces), ...);
    return text;
}

// A fresh empty temporary folder, removed when the process ends.
std::string temp_dir();

// The bytes of a file; empty when it cannot be read.
std::string read_file(const std::string& path);

// The names of the entries of a folder, sorted.
std::vector<std::string> entry_names(const std::string& dir);

// The run folder and the shared maze collections (beside the project, or in the folder
// QUORVAN_SHARED_DIR names): the 256-byte contest mazes and the half-size text mazes.
std::string run_dir();
std::string shared_mazes_dir();
std::string shared_half_mazes_dir();
// Why a test that needs the shared contest mazes (and their text forms beside them) skips:
// for GTEST_SKIP, so that the test's output says where they were looked for.
std::string no_shared_mazes();

} // namespace test
