// quorvan-show: the window of quorvan-sim --show. Animates a run on one maze in Quorvan's
// window (or headless, with key scripts and snapshots): a hosted mouse program, or without
// --mouse Quorvan's own mouse with its planner's costs. Takes quorvan-sim's options; the
// run's row is printed when the window closes.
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
#include "tools/companion_files.h"
#include "tools/mouse_options.h"
#include "tools/mouse_report.h"
#include "tools/sim_inputs.h"
#include "tools/text_escape.h"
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

} // namespace

int main(int argc, char** argv) {
    MouseOptions opt;
    if (const int code = parse_mouse_options(argc, argv, opt)) return code < 0 ? 0 : code;
    if (!opt.show) opt.show = true;
    const std::string path = opt.mazes.front();
    const std::string name = fs::path(path).filename().string();
    Maze maze{};
    std::string why;
    bool repaired = false;
    if (!read_sim_maze(path, maze, why, repaired)) {
        std::cerr << "quorvan-sim: " << terminal_text(path) << ": " << terminal_text(why) << '\n';
        return EXIT_MOUSE_FAILED;
    }
    opt.host.folder = absolute(opt.host.folder);
    std::FILE* transcript = nullptr;
    if (!opt.transcript_dir.empty()) {
        const std::string file = (fs::path(opt.transcript_dir) / (name + ".txt")).string();
        transcript = std::fopen(file.c_str(), "wb");
        if (!transcript) {
            std::cerr << "quorvan-sim: " << terminal_text(file)
                      << ": cannot write the transcript\n";
            return EXIT_MOUSE_FAILED;
        }
    }
    // The program's pictures and font are read from its data folder.
    const std::optional<fs::path> data =
        find_data_folder(argv[0], {"ROMAN.FON", "mouse45.pic", "grid15.grd"});
    if (!data) {
        std::cerr << "quorvan-sim: cannot find the pictures and the font beside quorvan-show\n";
        return EXIT_MOUSE_USAGE;
    }

    current_maze = maze; // the maze screen draws the current maze
    std::string out;
    if (opt.has_mouse) {
        std::set<std::string> reported;
        opt.host.maze_name = terminal_text(name);
        opt.host.transcript = transcript;
        opt.host.hold_motions = true;
        opt.host.reported = &reported;
        // No wall-clock limit while a person watches, unless one was asked for.
        bool time_limit_given = false;
        for (int i = 1; i < argc; ++i)
            time_limit_given |= std::string(argv[i]).rfind("--time-limit", 0) == 0;
        if (!time_limit_given) opt.host.time_limit_s = 0;
        hosted::MouseHost host(maze, opt.host);
        if (!host.start(why)) {
            std::cerr << "quorvan-sim: cannot start '" << terminal_text(opt.host.words[0])
                      << "': " << why << '\n';
            return EXIT_MOUSE_USAGE;
        }
        fs::current_path(*data);
        pc::power_on();
        const std::string second = opt.host.words.size() > 1 ? opt.host.words[1] : "";
        show::show_hosted_run(host, name, show::mouse_label(opt.host.words[0], second), opt.speed);
        if (!host.ended()) host.stop(hosted::END_STOPPED);
        out = mouse_header(opt.form);
        append_mouse_row(out, opt.form, name, opt.mouse, result_of(host));
    } else {
        fs::current_path(*data);
        pc::power_on();
        show::show_own_run(maze, name, opt.speed);
    }
    set_video_mode(MODE_STARTUP);
    if (transcript) std::fclose(transcript);
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);
    pc::power_off(0);
}
