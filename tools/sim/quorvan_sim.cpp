// quorvan-sim: runs whole simulations headless on maze files: Quorvan's own mouse with no
// keys pressed (exploration, optimum path, return and one fast run there and back), or a
// mouse program of one's own; shows one run in the window (--show), or sums up the CSV rows
// of earlier runs (--summary).
#include <algorithm>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "base/exec_program.h"
#include "maze/maze.h"
#include "tools/companion/data_files.h"
#include "tools/companion/exit_codes.h"
#include "tools/companion/hosted_batch.h"
#include "tools/companion/options.h"
#include "tools/companion/own_batch.h"
#include "tools/companion/standard_output.h"
#include "tools/companion/summary_csv.h"
#include "tools/companion/text_escape.h"

namespace {

// The window program beside this one, in its place, with the same arguments.
int start_show_program(int argc, char** argv) {
    const std::filesystem::path program = own_program_path(argv[0]).parent_path() / "quorvan-show";
    const std::vector<std::string> args(argv, argv + argc);
    const std::string why = base::exec_program(program.string(), args);
    std::cerr << "quorvan-sim: cannot start " << terminal_text(program.string()) << ": " << why
              << '\n';
    return EXIT_USAGE;
}

int run_own_mouse(const SimOptions& options, const char* argv0) {
    Maze empty_maze{};
    if (!read_data_maze(argv0, "NEWMAZE.DAT", empty_maze)) {
        std::cerr << "quorvan-sim: cannot find NEWMAZE.DAT, the empty maze the mouse starts "
                     "from, beside quorvan-sim or in the share/quorvan of its installation\n";
        return EXIT_USAGE;
    }
    OwnBatch mouse(empty_maze, options.speed, options.form, options.contest);
    return run_batch(options.operands, options.batch, mouse);
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
    SimOptions options;
    if (const std::optional<int> code = parse_sim_options(args, options, std::cout, std::cerr))
        return exit_with_output(*code, "quorvan-sim");
    // A batch checks its rows as it writes them.
    switch (options.mode) {
    case SimMode::summary:
        return exit_with_output(print_csv_summary(options.operands, options.require_goal,
                                                  options.batch.list_not_shortest),
                                "quorvan-sim");
    case SimMode::hosted:
        if (options.show) return start_show_program(argc, argv);
        {
            HostedBatch mouse(options);
            return run_batch(options.operands, options.batch, mouse);
        }
    case SimMode::own:
        break;
    }
    return run_own_mouse(options, argv[0]);
}
