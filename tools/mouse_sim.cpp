// quorvan-sim with a hosted mouse: options, the runs over the mazes and their report.
#include "tools/mouse_sim.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/exec_program.h"
#include "hosted/mouse_host.h"
#include "maze/maze.h"
#include "tools/error_spool.h"
#include "tools/mouse_options.h"
#include "tools/mouse_report.h"
#include "tools/mouse_summary.h"
#include "tools/sim_batch.h"
#include "tools/sim_inputs.h"
#include "tools/sim_jobs.h"
#include "tools/sim_progress.h"
#include "tools/sim_terminal.h"
#include "tools/text_escape.h"

namespace fs = std::filesystem;

namespace {

// Runs a hosted mouse over a list of mazes and reports each run. mouse_sim_main reads the options,
// picks its shard of the list and gives run_in_order a worker step and a finishing step. The
// worker step, run_mouse_maze, plays one maze and returns a MouseOutcome; the finishing step takes
// the outcomes in list order, prints messages and rows, moves transcripts into place and adds to
// the summary. With several workers, messages wait in the outcome and transcripts in part files
// until their turn, so the result reads as if one worker had made it.
struct FileCloser {
    // unique_ptr calls its deleter for a non-null pointer only, so a run without a transcript
    // never passes null to fclose.
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using file_handle = std::unique_ptr<std::FILE, FileCloser>;

// What one maze gives: made by a worker, printed in the order of the list.
struct MouseOutcome {
    std::string name;
    ErrorSpool errors; // on a worker of many; with one, the lines are written at once
    // Set once the run has finished. It is also false after a fatal start, which is why the
    // finishing step looks at fatal first.
    bool readable = false;
    MouseResult result;
    // Empty when there is nothing to print, as for an unreadable maze in the table or JSON form.
    std::string row;
    int fatal = 0;               // the exit code that ends the whole run here
    std::string transcript;      // on a worker of many, the transcript is written beside its
    std::string transcript_part; // place and moved there in turn
};

// At most this many results per worker wait for the runs before them.
constexpr std::size_t MOUSE_RESULTS_AHEAD = 4;

// Returns in one of three states: unreadable (perhaps with a CSV row), fatal with an exit code, or
// finished with a result and a row. index is the maze's place in the whole list and keeps part
// files of equally named mazes apart.
MouseOutcome run_mouse_maze(const std::string& path, const std::string& name,
                            const MouseOptions& opt, bool many, std::size_t index) {
    MouseOutcome run;
    run.name = name;
    const auto say = [&](const std::string& text) {
        if (many) {
            run.errors.line(text);
        } else {
            // Takes the progress bar away and flushes the rows printed so far, so the message
            // lands after them on a line of its own.
            opt.host.before_stderr();
            std::fwrite(text.data(), 1, text.size(), stderr);
        }
    };
    Maze maze{};
    std::string why;
    bool repaired = false;
    if (!read_sim_maze(path, maze, why, repaired)) {
        say("quorvan-sim: " + terminal_text(path) + ": " + terminal_text(why) + '\n');
        // CSV keeps a row for each maze of the list, even one that could not be read; the other
        // forms leave it to the message and the summary.
        if (opt.form == MouseOutput::csv) append_mouse_csv_unreadable_row(run.row, name, opt.mouse);
        return run;
    }
    if (repaired)
        say("quorvan-sim: " + terminal_text(path) +
            ": walls repaired (stray bits, one-sided walls or an open boundary)\n");
    // Declared before the host and so destroyed after it: the host is given the raw pointer. The
    // file is closed when this function returns, before the finishing step renames it.
    file_handle transcript;
    if (!opt.transcript_dir.empty()) {
        // The suffix is added to the full file name: a.maz gives a.maz.txt, and the part file of
        // index 7 is .a.maz.txt.7.part in the same folder.
        run.transcript = (fs::path(opt.transcript_dir) / (name + ".txt")).string();
        // Two mazes of the same name: the later one's transcript is kept, as with one worker.
        if (many)
            run.transcript_part = (fs::path(opt.transcript_dir) /
                                   ("." + name + ".txt." + std::to_string(index) + ".part"))
                                      .string();
        const std::string& file = many ? run.transcript_part : run.transcript;
        transcript.reset(std::fopen(file.c_str(), "wb"));
        if (!transcript) {
            say("quorvan-sim: " + terminal_text(run.transcript) +
                ": cannot write the transcript\n");
            run.fatal = EXIT_MOUSE_FAILED;
            return run;
        }
        // Has to come before the first write to the stream. The buffer is 1 << 20 bytes, 1 MiB.
        std::setvbuf(transcript.get(), nullptr, _IOFBF, 1 << 20);
    }
    // A copy for this run, since opt is shared by the workers and the name, transcript and error
    // spool differ from maze to maze.
    hosted::HostOptions host_options = opt.host;
    host_options.maze_name = terminal_text(name);
    host_options.transcript = transcript.get();
    if (many) host_options.errors = &run.errors;
    hosted::MouseHost host(maze, host_options);
    if (!host.start(why)) {
        say("quorvan-sim: cannot start '" + opt.host.words[0] + "': " + why + '\n');
        run.fatal = EXIT_MOUSE_USAGE;
        // A fatal outcome never reaches the rename, so the part file is closed and removed here.
        if (!run.transcript_part.empty()) {
            transcript.reset();
            std::remove(run.transcript_part.c_str());
        }
        return run;
    }
    host.run();
    run.readable = true;
    run.result = result_of(host);
    append_mouse_row(run.row, opt.form, name, opt.mouse, run.result);
    return run;
}

// The window program beside this one, in its place, with the same arguments.
int start_show_program(int argc, char** argv) {
    std::error_code error;
    // The link names the running executable itself, so the folder is right even when the program
    // was found through PATH. argv[0] is the fallback when the link cannot be read.
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (error) self = fs::path(argv[0]);
    const fs::path program = self.parent_path() / "quorvan-show";
    const std::vector<std::string> args(argv, argv + argc);
    // On success the window program takes over this process, so the lines below run only when it
    // could not be started.
    const std::string why = base::exec_program(program.string(), args);
    std::cerr << "quorvan-sim: cannot start " << terminal_text(program.string()) << ": " << why
              << '\n';
    return EXIT_MOUSE_USAGE;
}

} // namespace

bool mouse_sim_wanted(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // What follows "--" is an operand, so a maze file named --show does not count as the
        // option.
        if (arg == "--") break;
        if (arg == "--mouse" || arg.rfind("--mouse=", 0) == 0 || arg == "--show") return true;
    }
    return false;
}

int mouse_sim_main(int argc, char** argv) {
    MouseOptions opt;
    // Maps -1, help already printed, to exit code 0; other nonzero codes are passed on.
    if (const int code = parse_mouse_options(argc, argv, opt)) return code < 0 ? 0 : code;
    if (opt.show) return start_show_program(argc, argv);

    // Unlike fatal, this lets the remaining mazes run and only changes the exit code at the end.
    bool failed = false;
    const std::vector<std::string> paths = maze_paths(opt.mazes, failed);
    // A half-open range of the list. Later k counts from first: with first = 10, k = 3 means
    // paths[13].
    const auto [first, last] = shard_range(paths.size(), opt.batch.part);
    const std::size_t count = last - first;
    const int jobs = jobs_for(opt.batch, count);
    ProgressBar bar = batch_progress_bar(count, jobs);
    // Rows and bar then share a screen, so the bar has to be hidden before each row.
    const bool rows_on_terminal = bar.enabled && stdout_is_terminal();
    opt.host.before_stderr = [&bar] {
        hide_progress(bar);
        std::fflush(stdout);
    };
    const auto write_errors = [&](std::string_view text) {
        opt.host.before_stderr();
        std::fwrite(text.data(), 1, text.size(), stderr);
    };

    std::set<std::string> reported;
    // One set for the whole batch, so a kind of line already reported for one maze counts as
    // reported for the next.
    opt.host.reported = &reported;
    MouseSummary summary;
    std::string out;
    // Only the first shard prints the header, so the outputs of the shards can be joined in order
    // into one table or CSV file.
    if (opt.batch.part.part == 1) out = mouse_header(opt.form);
    std::fwrite(out.data(), 1, out.size(), stdout);
    const auto name_of = [&](std::size_t k) {
        return fs::path(paths[first + k]).filename().string();
    };
    int fatal = 0;
    // The third argument bounds the finished results that wait for an earlier one: 3 jobs allow 4
    // * 3 = 12.
    run_in_order<MouseOutcome>(
        count, jobs, MOUSE_RESULTS_AHEAD * static_cast<std::size_t>(jobs),
        [&](std::size_t k) { show_progress(bar, static_cast<int>(k), name_of(k)); },
        [&](std::size_t k) {
            return run_mouse_maze(paths[first + k], name_of(k), opt, jobs > 1, first + k);
        },
        [&](std::size_t, MouseOutcome& run) {
            // The lines of a run on a worker of many: the kinds of lines without a reply
            // reported here, in the order of the runs, as one worker reports them.
            run.errors.replay(write_errors, [&](const std::string& kind, const std::string& text) {
                // Judged here and not on the worker, because which maze reports a kind first has
                // to follow list order, not which worker was quickest. A verdict other than report
                // or last prints nothing.
                const hosted::IgnoredVerdict verdict = hosted::admit_ignored(reported, kind);
                if (verdict == hosted::IgnoredVerdict::report)
                    write_errors(hosted::host_report_line(terminal_text(run.name), text));
                if (verdict == hosted::IgnoredVerdict::last)
                    write_errors(hosted::host_report_line(terminal_text(run.name),
                                                          hosted::NO_MORE_REPORTED));
            });
            // Checked after the replay, so the message giving the reason is already out. Returning
            // false ends the batch.
            if (run.fatal) {
                fatal = run.fatal;
                return false;
            }
            // Renaming in list order lets the later of two equally named mazes replace the earlier
            // transcript.
            if (!run.transcript_part.empty()) {
                std::error_code ec;
                fs::rename(run.transcript_part, run.transcript, ec);
            }
            if (!run.readable) {
                ++summary.unreadable;
                failed = true;
            } else {
                add_mouse_run(summary, run.name, run.result);
            }
            if (run.row.empty()) return true;
            if (rows_on_terminal) hide_progress(bar);
            std::fwrite(run.row.data(), 1, run.row.size(), stdout);
            // Pushes the row out before the bar is drawn again.
            if (rows_on_terminal) std::fflush(stdout);
            return true;
        });
    if (fatal) return fatal;
    hide_progress(bar);
    // The totals go to standard error, so the buffered rows are flushed first to keep the totals
    // last.
    std::fflush(stdout);
    const std::string totals = format_mouse_summary(summary);
    std::fwrite(totals.data(), 1, totals.size(), stderr);
    return failed ? EXIT_MOUSE_FAILED : 0;
}
