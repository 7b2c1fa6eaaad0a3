// Helpers for tests on the headless virtual PC.
#include "support/test_support.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "pc/machine.h"
#include "pc/video.h"

namespace fs = std::filesystem;

namespace test {
namespace {

std::vector<fs::path>& temp_dirs() {
    // Constructed before the exit handler is registered. Exit work runs in reverse order, so the
    // handler still finds the list alive.
    static std::vector<fs::path> dirs;
    static const pid_t owner = ::getpid();
    // A static initialiser runs once, so the handler is registered on the first call only, however
    // many folders are made.
    static const bool cleanup = [] {
        std::atexit([] {
            // A forked death-test child must not remove the parent's folders.
            if (::getpid() != owner) return;
            // The error_code overload keeps a failed removal from throwing out of an exit handler,
            // which would end the process through std::terminate.
            std::error_code ec;
            for (const fs::path& dir : temp_dirs()) fs::remove_all(dir, ec);
        });
        return true;
    }();
    (void)cleanup;
    return dirs;
}

// Makes one shell word of any text. A single quote cannot stand inside single quotes, so the
// quoting is closed, an escaped quote added and the quoting reopened: it's becomes 'it'\''s'.
std::string quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

void boot(std::string_view key_script) {
    // Tones are kept from before power-on; tones() reads them back.
    pc::keep_headless_tones(true);
    pc::power_on_headless(key_script);
}

// Stops at column 80 instead of running into the next row: five characters from column 78 come
// back as three.
std::string text_at(int row, int column, int length) {
    std::string out;
    for (int c = column; c < column + length && c <= 80; ++c)
        out += static_cast<char>(char_at(row, c));
    return out;
}

// Rows and columns count from 1. A row is 80 pairs of character and attribute, 160 bytes, so row
// 2, column 3 is at 160 + 4 = 164 and its attribute at 165.
std::uint8_t char_at(int row, int column) {
    return pc::video().text[160 * (row - 1) + 2 * (column - 1)];
}

std::uint8_t attr_at(int row, int column) {
    return pc::video().text[160 * (row - 1) + 2 * (column - 1) + 1];
}

// Unlike the text helpers, x and y count from 0, in pixels stored row by row.
std::uint8_t pixel_at(int x, int y) {
    return pc::video().pixels[static_cast<std::size_t>(y) * pc::video().width + x];
}

std::vector<std::string> tones() {
    return pc::headless_tones();
}

// Runs the program through the shell and waits for it. The redirections belong to the env command
// alone, so if cd fails the program does not start and both texts come back empty.
ProgramResult run_program(const std::string& program, const std::vector<std::string>& args,
                          const std::vector<std::string>& environment,
                          const std::string& working_directory) {
    const std::string dir = temp_dir();
    const std::string out_path = dir + "/stdout", err_path = dir + "/stderr";
    // Built by appending: GCC 12 warns falsely on "literal" + std::string&& in a Release build.
    std::string command = "cd ";
    const auto word = [&](const std::string& text) {
        command += ' ';
        command += quote(text);
    };
    command += quote(working_directory);
    command += " && env QUORVAN_HOST=headless";
    // Settings follow QUORVAN_HOST, and env applies them in order, so a caller can override the
    // host.
    for (const std::string& setting : environment) word(setting);
    word(program);
    for (const std::string& arg : args) word(arg);
    command += " </dev/null >";
    command += quote(out_path);
    command += " 2>";
    command += quote(err_path);
    const int status = std::system(command.c_str());
    ProgramResult result;
    // An exit code exists only if the shell ended normally; otherwise the result is -1.
    result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = slurp(out_path);
    result.err = slurp(err_path);
    return result;
}

// Starts the program without a shell and returns at once; wait_for_program() collects it later. A
// failed pipe gives a default StartedProgram.
StartedProgram start_program(const std::string& program, const std::vector<std::string>& args,
                             const std::string& working_directory, bool read_output,
                             const std::string& errors_path) {
    int ends[2] = {-1, -1};
    // Close-on-exec drops both original pipe ends in the new program. The copy that dup2 puts on
    // descriptor 1 does not carry the flag and stays open.
    if (read_output && ::pipe2(ends, O_CLOEXEC) != 0) return {};
    std::vector<std::string> words = {program};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers lead into the strings of words, which must therefore stay unchanged until
    // execvp. The list has to end in a null pointer.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int in = ::open("/dev/null", O_RDONLY);
        const int out = read_output ? ends[1] : ::open("/dev/null", O_WRONLY);
        const int err = ::open(errors_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // The errors file is opened before chdir, so a relative errors_path is taken from the
        // caller's folder. The child leaves with _exit, which skips the exit handlers and buffered
        // output inherited from the parent.
        if (in < 0 || out < 0 || err < 0 || ::chdir(working_directory.c_str()) != 0) _exit(126);
        ::dup2(in, 0), ::dup2(out, 1), ::dup2(err, 2);
        ::setenv("QUORVAN_HOST", "headless", 1);
        ::execvp(argv[0], argv.data());
        _exit(127);
    }
    StartedProgram started;
    started.pid = pid;
    // The parent must close its own write end, or a reader would never see end of file. The read
    // end stays open for the caller.
    if (read_output) {
        ::close(ends[1]);
        started.output = ends[0];
    }
    return started;
}

// Returns the raw wait status, to be taken apart with WIFEXITED and its relatives. A wait
// interrupted by a signal is tried again.
int wait_for_program(int pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

std::string temp_dir() {
    static int counter = 0;
    const fs::path dir = fs::temp_directory_path() / ("quorvan-test-" + std::to_string(::getpid()) +
                                                      "-" + std::to_string(counter++));
    // Process ids are reused, so a folder of the same name may remain from an earlier process; it
    // is emptied first.
    fs::remove_all(dir);
    fs::create_directories(dir);
    temp_dirs().push_back(dir);
    return dir.string();
}

std::string read_file(const std::string& path) {
    return slurp(path);
}

std::vector<std::string> entry_names(const std::string& dir) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no fixed order, so the names are sorted to be comparable.
    std::sort(names.begin(), names.end());
    return names;
}

std::string run_dir() {
    return QUORVAN_RUN_DIR;
}

// Beside the project, or where QUORVAN_SHARED_DIR names (for a checkout elsewhere).
std::string shared_dir() {
    // A variable set to an empty string counts as unset.
    const char* dir = std::getenv("QUORVAN_SHARED_DIR");
    return dir && *dir ? std::string(dir) : std::string(QUORVAN_SOURCE_DIR) + "/../shared";
}

std::string shared_mazes_dir() {
    return shared_dir() + "/mazes";
}

std::string shared_half_mazes_dir() {
    return shared_dir() + "/mazes-half";
}

std::string no_shared_mazes() {
    return "needs the contest mazes of ../shared/mazes beside the project folder (or of the "
           "folder QUORVAN_SHARED_DIR names), not found at " +
           shared_mazes_dir();
}

} // namespace test
