// quorvan-show: the window of quorvan-sim --show. Animates a run on one maze in Quorvan's
// window (or headless, with key scripts and snapshots): a hosted mouse program, or without
// --mouse Quorvan's own mouse with its planner's costs. Takes quorvan-sim's options; the
// run's row is printed when the window closes.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>

#include "hosted/mouse_host.h"
#include "maze/maze.h"
#include "pc/machine.h"
#include "screens/current_maze.h"
#include "screens/hosted_show.h"
#include "screens/own_show.h"
#include "screens/show_panel.h"
#include "tools/companion/capped_file.h"
#include "tools/companion/data_files.h"
#include "tools/companion/exit_codes.h"
#include "tools/companion/hosted_batch.h"
#include "tools/companion/hosted_rows.h"
#include "tools/companion/maze_input.h"
#include "tools/companion/options.h"
#include "tools/companion/standard_output.h"
#include "tools/companion/text_escape.h"
#include "ui/graphics.h"

namespace fs = std::filesystem;

namespace {

// Paths the user gave are taken from the folder the program was started in.
std::string absolute(const std::string& path) {
    if (path.empty()) return fs::current_path().string();
    std::error_code ec;
    const fs::path full = fs::absolute(path, ec);
    return ec ? path : full.string();
}

// The hosted mouse's run in the window, then its row and whether it passed; the exit code
// when the mouse cannot be started.
std::optional<int> show_hosted(SimOptions& opt, const Maze& maze, const std::string& name,
                               CappedFile* transcript, const fs::path& data, std::string& row,
                               bool& run_passed) {
    std::set<std::string> reported;
    opt.host.maze_name = terminal_text(name);
    opt.host.transcript = transcript;
    opt.host.hold_motions = true;
    opt.host.profile = opt.contest.profile_for(maze);
    opt.host.reported = &reported;
    // No wall-clock limit while a person watches, unless one was asked for.
    if (!opt.time_limit_given) opt.host.time_limit_s = 0;
    hosted::MouseHost host(maze, opt.host);
    std::string why;
    if (!host.start(why)) {
        std::cerr << cannot_start_line(opt.host.words[0], opt.host.folder, why);
        return EXIT_USAGE;
    }
    fs::current_path(data);
    pc::power_on();
    const std::string second = opt.host.words.size() > 1 ? opt.host.words[1] : "";
    show::show_hosted_run(host, name, show::mouse_label(opt.host.words[0], second), opt.speed,
                          {opt.contest.profile_for(maze), opt.contest.rules},
                          [&host] { return host.last_error_lines(); });
    if (!host.ended()) host.stop(hosted::END_STOPPED);
    const HostedResult result = result_of(host, opt.contest);
    row = hosted_header(opt.form);
    append_hosted_row(row, opt.form, name, *opt.mouse, maze, result);
    // A run the watcher ended is no failure of the mouse's.
    run_passed = result.end == hosted::END_STOPPED || passed(result, opt.require_goal);
    return std::nullopt;
}

// Makes the run's file, cut at the transcripts' limit; false, said, when it cannot be.
bool open_run_file(std::optional<CappedFile>& file, std::string place, const char* what,
                   const SimOptions& opt) {
    file.emplace(std::move(place), opt.transcript_limit, "--transcript-limit");
    std::string why;
    if (file->open(why)) return true;
    std::cerr << cannot_write_line(*file, what, why);
    return false;
}

} // namespace

int main(int argc, char** argv) {
    SimOptions opt;
    const std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
    if (const std::optional<int> code = parse_show_options(args, opt, std::cout, std::cerr))
        return *code;
    const std::string path = opt.operands.front();
    const std::string name = fs::path(path).filename().string();
    Maze maze{};
    std::string why;
    bool repaired = false;
    if (!read_run_maze(path, maze, why, repaired)) {
        std::cerr << "quorvan-sim: " << terminal_text(path) << ": " << terminal_text(why) << '\n';
        return EXIT_FAILED;
    }
    opt.host.folder = absolute(opt.host.folder);
    std::optional<CappedFile> transcript, mouse_log;
    if (!opt.transcript_dir.empty() &&
        !open_run_file(transcript, transcript_path(opt.transcript_dir, name), "the transcript",
                       opt))
        return EXIT_FAILED;
    if (!opt.mouse_log.empty() && opt.mouse_log != "-") {
        if (!open_run_file(mouse_log, mouse_log_path(opt.mouse_log, name), "the mouse's log", opt))
            return EXIT_FAILED;
        opt.host.mouse_log = &*mouse_log;
    }
    // The program's pictures and font are read from its data folder.
    const std::optional<fs::path> data =
        find_data_folder(argv[0], {"ROMAN.FON", "mouse45.pic", "grid15.grd"});
    if (!data) {
        std::cerr << "quorvan-sim: cannot find the pictures and the font beside quorvan-show\n";
        return EXIT_USAGE;
    }

    // Closing the window ends the run as Esc does: the mouse is ended and the row printed.
    pc::set_window_close(pc::WindowClose::escape);
    current_maze = maze; // the maze screen draws the current maze
    std::string row;
    bool run_passed = true;
    if (opt.mouse) {
        if (const std::optional<int> code = show_hosted(
                opt, maze, name, transcript ? &*transcript : nullptr, *data, row, run_passed))
            return *code;
    } else {
        fs::current_path(*data);
        pc::power_on();
        show::show_own_run(maze, name, opt.speed,
                           {opt.contest.profile_for(maze), opt.contest.rules});
    }
    set_video_mode(MODE_STARTUP);
    int code = 0;
    const struct {
        std::optional<CappedFile>& file;
        const char* what;
    } files[] = {{transcript, "transcript"}, {mouse_log, "mouse's log"}};
    for (const auto& [file, what] : files) {
        if (!file) continue;
        if (file->cut()) std::cerr << cut_note(name, what, *file);
        if (!file->commit(why)) {
            std::cerr << cannot_write_line(*file, std::string("the ") + what, why);
            code = EXIT_FAILED;
        }
    }
    std::fwrite(row.data(), 1, row.size(), stdout);
    pc::power_off(exit_with_output(run_passed ? code : EXIT_FAILED, "quorvan-sim"));
}
