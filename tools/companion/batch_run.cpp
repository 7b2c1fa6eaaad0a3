// The one pipeline of a batch.
#include "tools/companion/batch_run.h"

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "tools/companion/exit_codes.h"
#include "tools/companion/in_order.h"
#include "tools/companion/maze_input.h"
#include "tools/companion/maze_list.h"
#include "tools/companion/text_escape.h"

namespace fs = std::filesystem;

namespace {

MazeRun run_maze(const MazeJob& job, BatchMouse& mouse) {
    MazeRun run;
    run.name = job.name;
    Maze maze{};
    std::string why;
    bool repaired = false;
    NoMaze no_maze = NoMaze::unreadable;
    if (!read_run_maze(job.path, maze, why, repaired, mouse.kind() == MouseKind::own, &no_maze)) {
        if (job.in_folder && passed_over_in_folder(job.path, no_maze)) {
            run.skipped = true;
            run.say(job,
                    "quorvan-sim: " + terminal_text(job.path) + ": skipped, no maze in any form\n");
            return run;
        }
        run.say(job, "quorvan-sim: " + terminal_text(job.path) + ": " + terminal_text(why) + '\n');
        mouse.append_unreadable_row(run.row, job.name, why);
        return run;
    }
    if (repaired)
        run.say(job, "quorvan-sim: " + terminal_text(job.path) +
                         ": walls repaired (stray bits, one-sided walls or an open boundary)\n");
    run.grid = maze.grid();
    mouse.run(job, maze, run);
    return run;
}

} // namespace

void MazeRun::say(const MazeJob& job, std::string_view text) {
    if (job.many)
        errors.line(text);
    else
        job.output->errors(text);
}

int run_batch(const std::vector<std::string>& operands, const BatchSettings& settings,
              BatchMouse& mouse, BatchStreams streams) {
    bool failed = false;
    std::ostringstream listing; // what the folders did not give
    const MazeList list(operands, settings.part, listing, failed);
    const std::size_t count = list.size();
    const int jobs = jobs_for(settings, count);
    BatchOutput out(streams, count, jobs);
    if (!listing.str().empty()) out.errors(listing.str());
    std::set<std::string> reported;
    BatchSummary summary(mouse.kind());
    if (settings.list_not_shortest) summary.list_not_shortest();
    if (settings.part.part == 1) out.rows(mouse.header());
    const auto write_errors = [&](std::string_view text) { out.errors(text); };
    int fatal = 0;
    run_in_order<MazeRun>(
        count, jobs, mouse.results_ahead_per_job() * static_cast<std::size_t>(jobs),
        [&](std::size_t k) { out.progress(k, list.name(k)); },
        [&](std::size_t k) {
            const MazeJob job{.path = list.path(k),
                              .name = list.name(k),
                              .index = list.first() + k,
                              .in_folder = list.in_folder(k),
                              .many = jobs > 1,
                              .output = &out,
                              .reported = &reported};
            return run_maze(job, mouse);
        },
        [&](std::size_t, MazeRun& run) {
            // The lines of a run on a worker of many: the kinds of lines without a reply
            // reported here, in the order of the runs, as one worker reports them.
            run.errors.replay(write_errors, [&](const std::string& kind, const std::string& text) {
                const hosted::IgnoredVerdict verdict = hosted::admit_ignored(reported, kind);
                if (verdict == hosted::IgnoredVerdict::report)
                    out.errors(hosted::host_report_line(terminal_text(run.name), text));
                if (verdict == hosted::IgnoredVerdict::last)
                    out.errors(hosted::host_report_line(terminal_text(run.name),
                                                        hosted::NO_MORE_REPORTED));
            });
            if (run.fatal) {
                fatal = run.fatal;
                return false;
            }
            if (run.skipped) return true;
            if (!run.passed) failed = true;
            if (!run.file_part.empty()) {
                std::error_code ec;
                fs::rename(run.file_part, run.file, ec);
            }
            if (run.figures) {
                summary.add(run.name, run.grid, *run.figures);
            } else {
                summary.add_unreadable();
                failed = true;
            }
            out.rows(run.row);
            return true;
        });
    if (fatal) return fatal;
    out.finish(summary.text());
    return failed ? EXIT_FAILED : 0;
}
