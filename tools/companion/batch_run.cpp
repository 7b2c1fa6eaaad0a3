// The one pipeline of a batch.
#include "tools/companion/batch_run.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "base/child_pipes.h"
#include "base/open_files.h"
#include "tools/companion/exit_codes.h"
#include "tools/companion/in_order.h"
#include "tools/companion/maze_input.h"
#include "tools/companion/maze_list.h"
#include "tools/companion/text_escape.h"

namespace {

// Runs a mouse over a list of mazes on one or more workers, and writes the results and a closing
// summary. run_maze fills a MazeRun for one maze; the last callback given to run_in_order then
// replays its held lines, commits its files, adds it to the summary and writes its row. An
// unreadable maze still gets a row. A fatal run, a failed commit or a failed row ends the batch
// early.
MazeRun run_maze(const MazeJob& job, BatchMouse& mouse) {
    MazeRun run;
    run.name = job.name;
    Maze maze{};
    std::string why;
    bool repaired = false;
    NoMaze no_maze = NoMaze::unreadable;
    if (!read_run_maze(job.path, maze, why, repaired, &no_maze)) {
        // A maze whose job has in_folder unset is not passed over: it gets an error line and a row
        // with the reason.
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
    // Kept in the run because the maze itself ends with this call, and the summary needs the grid
    // later.
    run.grid = maze.grid();
    mouse.run(job, maze, run);
    return run;
}

// The workers the open files allow, the soft limit raised first as far as they need; a note
// for standard error when fewer than jobs.
int jobs_within_open_files(int jobs, int per_job, std::string& note) {
    // Beside the workers' own: the standard streams, the folders listed, the libraries' own.
    constexpr int RESERVED = 32;
    const long reserved = base::open_descriptors() + RESERVED;
    const long limit = base::open_file_limit(reserved + static_cast<long>(jobs) * per_job);
    // With a limit of 256, 40 reserved and 8 files per job, (256 - 40) / 8 lets 27 workers run.
    // One worker is kept even when the limit is below the reserve.
    const long fit = std::max(1L, (limit - reserved) / per_job);
    if (fit >= jobs) return jobs;
    note = "quorvan-sim: " + std::to_string(fit) + " at a time instead of " + std::to_string(jobs) +
           ": each holds up to " + std::to_string(per_job) + " open files, and " +
           std::to_string(limit) + " are allowed (ulimit -n)\n";
    return static_cast<int>(fit);
}

} // namespace

void MazeRun::say(const MazeJob& job, std::string_view text) {
    // BatchOutput has no lock of its own, so one of many workers keeps its lines in the run until
    // run_batch replays them; a lone worker writes at once.
    if (job.many)
        errors.line(text);
    else
        job.output->errors(text);
}

int run_batch(const std::vector<std::string>& operands, const BatchSettings& settings,
              BatchMouse& mouse, BatchStreams streams) {
    // A reader of the rows that goes away ends the batch as a full disk does, after the
    // mice are ended, instead of killing the process as they run.
    base::ignore_broken_pipes();
    bool failed = false;
    std::ostringstream listing; // what the folders did not give
    const MazeList list(operands, settings.part, listing, failed);
    const std::size_t count = list.size();
    // This note and the listing wait in strings because BatchOutput needs the number of jobs,
    // which in turn depends on the length of the list.
    std::string fewer_jobs;
    const int jobs =
        jobs_within_open_files(jobs_for(settings, count), mouse.descriptors_per_job(), fewer_jobs);
    BatchOutput out(streams, count, jobs);
    if (!fewer_jobs.empty()) out.errors(fewer_jobs);
    if (!listing.str().empty()) out.errors(listing.str());
    std::set<std::string> reported;
    BatchSummary summary(mouse.kind());
    if (settings.list_not_shortest) summary.list_not_shortest();
    const auto rows_failed = [&](std::size_t done) {
        out.errors("quorvan-sim: standard output: " + out.rows_failure() + "; stopped after " +
                   std::to_string(done) + " of " + std::to_string(count) + " mazes\n");
        return EXIT_FAILED;
    };
    // Only part 1 writes the header, so the outputs of all parts joined in order carry it once.
    if (settings.part.part == 1 && !out.rows(mouse.header())) return rows_failed(0);
    const auto write_errors = [&](std::string_view text) { out.errors(text); };
    int fatal = 0;
    std::size_t done = 0;
    std::atomic<bool> stop{false};
    run_in_order<MazeRun>(
        count, jobs, mouse.results_ahead_per_job() * static_cast<std::size_t>(jobs),
        [&](std::size_t k) { out.progress(k, list.name(k)); },
        [&](std::size_t k) {
            const MazeJob job{.path = list.path(k),
                              .name = list.name(k),
                              .index = list.first() + k,
                              .in_folder = list.in_folder(k),
                              .alone = list.total() == 1,
                              .many = jobs > 1,
                              .output = &out,
                              .reported = &reported,
                              .stop = &stop};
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
            // The lines of the run are already out here, so its messages are seen before the batch
            // ends; its files are not committed and it gets no row.
            if (run.fatal) {
                fatal = run.fatal;
                stop = true;
                return false;
            }
            // Must come before the checks below, where a run without figures would count as
            // unreadable and make the batch fail.
            if (run.skipped) return true;
            if (!run.passed) failed = true;
            // Files are committed before the row is written, so no row appears for a maze whose
            // files could not be put in place.
            for (auto& [file, what] : run.files) {
                std::string why;
                if (file->commit(why)) continue;
                out.errors(cannot_write_line(*file, what, why));
                fatal = EXIT_FAILED;
                stop = true;
                return false;
            }
            if (run.figures) {
                summary.add(run.name, run.grid, *run.figures);
            } else {
                summary.add_unreadable();
                failed = true;
            }
            if (!out.rows(run.row)) {
                stop = true;
                return false;
            }
            // Skipped runs are not counted, so the number in the message about a failed write can
            // be lower than the number of mazes handled.
            ++done;
            return true;
        });
    // A fatal code goes before a failure of the rows, and both return before finish(), so a batch
    // cut short prints no summary. A batch that ran to its end prints one even when failed is set.
    if (fatal) return fatal;
    if (!out.rows_failure().empty()) return rows_failed(done);
    out.finish(summary.text());
    return failed ? EXIT_FAILED : 0;
}
