// quorvan-maze: converts, checks and shows maze files in the forms contest collections use.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "base/file_save.h"
#include "maze/maze.h"
#include "maze/maze_check.h"
#include "maze/maze_formats.h"
#include "pc/dos.h"
#include "pc/frame_render.h"
#include "pc/machine.h"
#include "pc/png.h"
#include "pc/video.h"
#include "screens/current_maze.h"
#include "screens/maze_display.h"
#include "sim/fastest_run.h"
#include "sim/mouse_profile.h"
#include "tools/companion/data_files.h"
#include "tools/companion/exit_codes.h"
#include "tools/companion/maze_input.h"
#include "tools/companion/maze_list.h"
#include "tools/companion/standard_output.h"
#include "tools/companion/text_escape.h"
#include "tools/maze/maze_generate.h"

namespace {

// Turns one command line into a conversion, a check or a drawing of maze files, and hands generate
// over to its own module. The first argument picks the command, and the rest are sorted into
// operands and the one option that command may take. Files are read through one loader that
// accepts each maze form and returns either a maze or an error. Mazes, verdicts and routes go to
// standard output, while complaints and warnings go to standard error. Bad use ends with
// EXIT_USAGE, and a file that cannot be read, written or passed ends with EXIT_FAILED.
const char USAGE[] =
    "usage: quorvan-maze convert IN OUT   (OUT .MAZ: binary maze file, .txt: text,\n"
    "                                      .num: cell list)\n"
    "       quorvan-maze check [--profile NAME|FILE] FILE|FOLDER...\n"
    "       quorvan-maze show FILE [--png OUT.png]\n"
    "       quorvan-maze generate [--junctions N|A-B] [--seed S] [--count K] [-j N]\n"
    "                    FOLDER\n"
    "       quorvan-maze generate --size WxH [--seed S] [--count K] FOLDER\n"
    "IN and FILE may be a binary maze file (16 x 16), a text maze or a cell list (1 to 64\n"
    "cells a side); a FOLDER stands for the files in it, in the order of their names, those\n"
    "in no maze form passed over. check --profile adds the fastest run each maze allows a\n"
    "mouse of the profile (classic, half or a profile file), its time and its route.\n";

int usage() {
    std::cerr << USAGE;
    return EXIT_USAGE;
}

// A message about files on standard error, their names made safe for the terminal.
void complain(const std::string& message) {
    std::cerr << "quorvan-maze: " << terminal_text(message) << '\n';
}

// The command's arguments: operands, and the value of --png or --profile where the command
// takes it; after "--" every argument is an operand. False for a bad use (an unknown option
// named).
bool parse_arguments(const std::vector<std::string>& args, std::vector<std::string>& operands,
                     std::optional<std::string>* png, std::optional<std::string>* profile) {
    bool operands_only = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" and an empty argument are shorter than two characters, so they count as
        // operands and not as options.
        if (operands_only || arg.size() < 2 || arg[0] != '-') {
            operands.push_back(arg);
        } else if (arg == "--") {
            operands_only = true;
        } else if ((arg == "--png" && png) || (arg == "--profile" && profile)) {
            // A null pointer marks an option the command does not take, so "check --png x" falls
            // through to the unknown option message below.
            std::optional<std::string>& value = arg == "--png" ? *png : *profile;
            if (value || i + 1 >= args.size()) return false; // given twice or without a value
            // The next argument is taken as the value whatever it looks like, even with a leading
            // dash, and the increment keeps the loop from reading it again as an operand.
            value = args[++i];
        } else {
            complain("unknown option " + arg);
            return false;
        }
    }
    return true;
}

// The maze in the file, or an error naming it (and, when asked, of which kind).
MazeRead load(const std::string& path, NoMaze* kind = nullptr) {
    std::string bytes;
    if (const std::optional<std::string> why = read_whole_file(path, bytes, kind)) {
        MazeRead read;
        read.error = MazeError{path, 0, *why};
        return read;
    }
    MazeRead read = read_maze_bytes(bytes, path);
    // The kind is set here only when parsing failed: bytes that look like a maze form but do not
    // parse are unreadable, the others are in no form. check() relies on this difference to pass
    // over stray files in a folder.
    if (read.error && kind) *kind = in_a_maze_form(bytes) ? NoMaze::unreadable : NoMaze::no_form;
    return read;
}

// "16 x 16".
std::string size_name(const Maze& maze) {
    return std::to_string(maze.width()) + " x " + std::to_string(maze.height());
}

std::string extension_of(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char can hold for bytes above 127. "A.MAZ" gives ".maz", with the dot kept, as
    // output_form() expects.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

// The file written whole or not at all, never through a link or into a pipe at its name.
bool write_file(const std::string& path, const std::string& bytes) {
    std::string why;
    switch (base::save_file(path, bytes, base::Durability::synced, &why)) {
    case base::SaveResult::saved:
        return true;
    case base::SaveResult::protected_target:
        complain(path + ": write-protected: left as it is");
        break;
    case base::SaveResult::failed:
        complain(path + ": cannot write the file: " + why);
        break;
    }
    return false;
}

// Faults the text form cannot carry: it holds one wall per edge and only the wall bits.
void warn_if_text_loses(const std::string& path, const MazeCheck& check) {
    // Only these two faults are lost in text, so a maze with other faults is written without a
    // warning.
    if (check.high_bits.count == 0 && check.disagreeing_walls.count == 0) return;
    complain("warning: " + path +
             ": the text form cannot hold all of this maze: a wall is drawn where either cell "
             "records it, and bits above the four wall bits are left out");
}

// The forms a maze can be written in, by the output's extension.
std::optional<MazeFormat> output_form(const std::string& ext) {
    if (ext == ".maz") return MazeFormat::binary;
    if (ext == ".txt") return MazeFormat::text;
    if (ext == ".num") return MazeFormat::cell_list;
    return std::nullopt;
}

// The output's extension is settled before the input is read, so an unknown form is reported as
// bad use even when the input is missing. Warnings about what a form loses do not stop the
// writing; only a read error, a size the binary form cannot hold or a failed save does.
int convert(const std::string& in_path, const std::string& out_path) {
    const std::optional<MazeFormat> form = output_form(extension_of(out_path));
    if (!form) {
        complain(out_path +
                 ": unknown output form; name it .MAZ (binary), .txt (text) or .num (cell list)");
        return EXIT_USAGE;
    }
    const MazeRead read = load(in_path);
    if (read.error) {
        complain(error_message(*read.error));
        return EXIT_FAILED;
    }
    const Maze& maze = read.maze;
    std::string bytes;
    if (*form == MazeFormat::binary) {
        // An empty result means the maze does not fit the binary form, and nothing has been
        // written at that point, so an existing output file stays as it was.
        const std::optional<std::string> binary = format_binary_maze(maze);
        if (!binary) {
            complain(in_path + ": " + size_name(maze) +
                     " maze; the binary maze file holds 16 x 16");
            return EXIT_FAILED;
        }
        bytes = *binary;
    } else if (*form == MazeFormat::text) {
        warn_if_text_loses(in_path, check_maze(maze));
        bytes = format_text_maze(maze);
    } else {
        bytes = format_cell_list(maze);
    }
    // Checked for all three forms, and before the save, so the warning appears even if the write
    // then fails.
    if (!form_holds_goal(*form, maze))
        complain("warning: " + in_path + ": the " + format_name(*form) +
                 " form keeps no goal: read back, the goal is the centre, not " +
                 describe_goal_region(maze));
    return write_file(out_path, bytes) ? 0 : EXIT_FAILED;
}

// ", goal region (15, 15) to (17, 17) with 1 entrance".
std::string goal_words(const Maze& maze, const MazeCheck& check) {
    const int n = check.goal_entrances;
    return ", goal region " + describe_goal_region(maze) + " with " + std::to_string(n) +
           (n == 1 ? " entrance" : " entrances");
}

// Each file, and each file of a folder as quorvan-sim takes them; a folder's files in no
// maze form are passed over, with a note each.
// The fastest run the maze, as the companions run it (repaired), allows the profile.
void print_fastest_run(Maze maze, const sim::MouseProfile& profile) {
    // The maze is taken by value, so the repair changes this copy only and the caller's maze keeps
    // the faults it was reported with.
    repair_maze(maze);
    const sim::FastestRun fastest = sim::find_fastest_run(maze, profile);
    if (!fastest.found) {
        std::cout << "fastest run: none, no way into the goal\n";
        return;
    }
    char seconds[32];
    // The time is held in milliseconds and shown in seconds to three places: 4250 becomes "4.250".
    std::snprintf(seconds, sizeof seconds, "%.3f", fastest.time_ms / 1000);
    std::cout << "fastest run: " << seconds << " s\nroute: " << sim::format_route(fastest.route)
              << '\n';
}

// Prints one verdict for each maze and goes on after a failure, so a single bad file does not hide
// the results of the rest. The exit code is 0 only if nothing failed; files passed over in a
// folder do not count.
int check(const std::vector<std::string>& operands,
          const std::optional<sim::MouseProfile>& profile) {
    bool unlisted = false;
    const MazeList list(operands, Shard{}, std::cerr, unlisted, "quorvan-maze");
    // Trouble in listing the operands counts as one failure from the start, so the command cannot
    // end with 0 even if each maze that was listed is sound.
    int failed = unlisted ? 1 : 0;
    for (std::size_t k = 0; k < list.size(); ++k) {
        const std::string path = list.path(k);
        NoMaze no_maze = NoMaze::unreadable;
        const MazeRead read = load(path, &no_maze);
        // Only files found through a folder can be passed over. A file named on the command line
        // that holds no maze gets a FAIL line and counts as failed.
        if (read.error && list.in_folder(k) && passed_over_in_folder(path, no_maze)) {
            complain(path + ": skipped, no maze in any form");
            continue;
        }
        if (read.error) {
            std::cout << terminal_text(path)
                      << ": FAIL: " << terminal_text(error_detail(*read.error)) << '\n';
            ++failed;
            continue;
        }
        const MazeCheck result = check_maze(read.maze);
        const std::vector<std::string> faults = maze_faults(result);
        // The program's own maze as ever; any other with its size and goal region.
        const std::string kind = size_name(read.maze) + " maze (" + format_name(read.format) + ")";
        const std::string goal = read.maze.is_program_maze() ? "" : goal_words(read.maze, result);
        if (faults.empty()) {
            std::cout << terminal_text(path) << ": ok: sound " << kind << goal << ", goal "
                      << result.goal_moves << " moves from the start\n";
            if (profile) print_fastest_run(read.maze, *profile);
            continue;
        }
        ++failed;
        std::cout << terminal_text(path) << ": FAIL:";
        // The size and goal come before the faults here, giving "FAIL: 8 x 8 maze (...), goal
        // region ...: first; second", while the program's own kind of maze goes straight to its
        // faults.
        if (!read.maze.is_program_maze()) std::cout << " " << kind << goal << ":";
        for (std::size_t i = 0; i < faults.size(); ++i)
            std::cout << (i == 0 ? " " : "; ") << faults[i];
        std::cout << '\n';
        // A faulty maze gets its fastest run too, worked out on the repaired copy, so the route
        // may not fit the file as it stands.
        if (profile) print_fastest_run(read.maze, *profile);
    }
    return failed == 0 ? 0 : EXIT_FAILED;
}

// The maze screen as the program draws it after loading the file: the maze repaired as
// loading repairs it, the file's name in the name panel; other sizes at their layout.
int show_png(const std::string& file, const std::string& png_path, const char* argv0) {
    const MazeRead read = load(file);
    if (read.error) {
        complain(error_message(*read.error));
        return EXIT_FAILED;
    }
    std::vector<std::string> data_files = {"ROMAN.FON"};
    // Adds grid0.grd to grid15.grd, so with the font the search is given 17 names.
    for (int d = 0; d < 16; ++d) data_files.push_back("grid" + std::to_string(d) + ".grd");
    const std::optional<std::filesystem::path> data = find_data_folder(argv0, data_files);
    if (!data) {
        std::cerr << "quorvan-maze: cannot find the cell pictures grid0.grd to grid15.grd and "
                     "ROMAN.FON beside quorvan-maze or in the share/quorvan of its "
                     "installation\n";
        return EXIT_FAILED;
    }
    Maze maze = read.maze;
    if (repair_maze(maze))
        complain("warning: " + file +
                 ": drawn repaired, as the program loads it (stray bits, one-sided walls or an "
                 "open boundary)");
    // The picture and font files are opened by name from the current folder.
    const std::filesystem::path out = std::filesystem::absolute(png_path);
    pc::power_on_headless("");
    // The maze has been read and the output path made absolute by now, so relative names given by
    // the user no longer depend on the current folder.
    if (!pc::dos::change_directory(data->string())) {
        complain(data->string() + ": cannot enter the folder");
        return EXIT_FAILED;
    }
    // draw_maze() is given only the name to show and takes the maze from this global, so it must
    // be set first.
    current_maze = maze;
    draw_maze(std::filesystem::path(file).filename().string());
    const pc::Frame frame = pc::render_frame(pc::video(), false);
    std::string why;
    if (!pc::write_png(out.string(), frame.width, frame.height, frame.rgb, &why)) {
        complain(png_path + ": cannot write the file: " + why);
        return EXIT_FAILED;
    }
    return 0;
}

int show(const std::string& file, const std::optional<std::string>& png, const char* argv0) {
    if (png) return show_png(file, *png, argv0);
    const MazeRead read = load(file);
    if (read.error) {
        complain(error_message(*read.error));
        return EXIT_FAILED;
    }
    // The warning goes to standard error, so redirected standard output holds the maze text alone.
    warn_if_text_loses(file, check_maze(read.maze));
    std::cout << format_text_maze(read.maze);
    return 0;
}

int run_command(int argc, char** argv) {
    // An argc of 0 is possible, and min() then gives an empty range instead of one that starts
    // past its end.
    const std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
    if (args.empty()) return usage();
    const std::string& command = args[0];
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    // Help is recognised only in the command's place; "check --help" is refused as an unknown
    // option.
    if (command == "--help" || command == "-h") {
        std::cout << USAGE;
        return 0;
    }
    // Sent off before parse_arguments(), which would refuse options such as --seed and --count.
    if (command == "generate") return generate_command(rest, argv[0]);
    std::vector<std::string> operands;
    std::optional<std::string> png, profile_name;
    if (!parse_arguments(rest, operands, command == "show" ? &png : nullptr,
                         command == "check" ? &profile_name : nullptr))
        return usage();
    if (command == "convert" && operands.size() == 2) return convert(operands[0], operands[1]);
    if (command == "check" && !operands.empty()) {
        std::optional<sim::MouseProfile> profile;
        if (profile_name) {
            // The profile is looked up before any maze is opened, so a wrong name ends the command
            // with no verdicts printed.
            sim::ProfileRead read = sim::find_profile(*profile_name);
            if (!read.profile) {
                complain("--profile " + read.error);
                return EXIT_USAGE;
            }
            profile = std::move(read.profile);
        }
        return check(operands, profile);
    }
    if (command == "show" && operands.size() == 1) return show(operands[0], png, argv[0]);
    // Reached by an unknown command and by a known one with the wrong number of operands, such as
    // convert with a single file.
    return usage();
}

} // namespace

int main(int argc, char** argv) {
    return exit_with_output(run_command(argc, argv), "quorvan-maze");
}
