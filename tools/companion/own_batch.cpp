// The runs of Quorvan's own mouse over a batch's mazes.
#include "tools/companion/own_batch.h"

#include "tools/companion/own_rows.h"
#include "tools/companion/own_run.h"

std::string OwnBatch::header() const {
    return own_header(form_);
}

void OwnBatch::append_unreadable_row(std::string& out, std::string_view maze_name,
                                     std::string_view why) const {
    append_own_unreadable_row(out, form_, maze_name, why);
}

void OwnBatch::run(const MazeJob& job, const Maze& maze, MazeRun& run) {
    // Kept from maze to maze, so that its lists keep their room.
    thread_local Simulation sim;
    const sim::MouseProfile profile = contest_.profile_for(maze);
    sim::RunClock clock(profile, maze);
    simulate(maze, empty_maze_, speed_, clock, sim);
    const ContestResult contest = own_contest_result(sim, contest_.rules, profile, maze, clock);
    run.figures = figures_of(sim, contest);
    append_own_row(run.row, form_, job.name, maze, sim, contest);
}
