// The runs of a hosted mouse over a batch's mazes.
#include "tools/companion/hosted_batch.h"

#include <filesystem>
#include <memory>
#include <utility>

#include "base/cpu_cores.h"
#include "hosted/mouse_host.h"
#include "tools/companion/exit_codes.h"
#include "tools/companion/hosted_rows.h"
#include "tools/companion/text_escape.h"

namespace fs = std::filesystem;

// Runs a hosted mouse on one maze at a time and puts its files, messages, figures and row into the
// MazeRun. HostedBatch::run opens the transcript and log first, then starts a host with options
// fitted to the maze, and reads the result once the host has finished. A file that cannot be made
// or a mouse that cannot start sets fatal and leaves no row. Several workers may share the object:
// run writes to the caller's MazeRun, and the shared table of workers is guarded by a lock. The
// free functions build the messages and file paths.
std::string cannot_start_line(const std::string& program, const std::string& folder,
                              const std::string& why) {
    std::error_code ec;
    fs::path where = fs::absolute(folder.empty() ? fs::path(".") : fs::path(folder), ec);
    std::string shown = terminal_text(where.lexically_normal().string());
    if (shown.size() > 1 && shown.back() == '/') shown.pop_back();
    std::string text = "quorvan-sim: cannot start '" + terminal_text(program) + "'";
    if (program.find('/') == std::string::npos) {
        text += ", looked for in the folders of PATH: " + why;
        if (fs::is_regular_file(where / program, ec))
            text += "; the one in " + shown + " is started as './" + terminal_text(program) + "'";
    } else if (fs::path(program).is_relative()) {
        text += " in " + shown + ": " + why;
    } else {
        text += ": " + why;
    }
    return text + '\n';
}

std::string mouse_log_note(const std::string& maze_name, std::int64_t lines,
                           const std::string& transcript, const std::string& log) {
    std::string note = "quorvan-sim: " + terminal_text(maze_name) + ": the mouse wrote " +
                       std::to_string(lines) + (lines == 1 ? " line" : " lines") +
                       " on its standard error";
    if (!log.empty()) note += ", in " + terminal_text(log);
    // With both files kept the note ends ", in LOG and TRANSCRIPT"; with one, ", in" and that
    // file.
    if (!transcript.empty()) note += (log.empty() ? ", in " : " and ") + terminal_text(transcript);
    if (log.empty() && transcript.empty())
        note += ", not kept (--mouse-log DIR keeps them, --mouse-log - shows them)";
    return note + '\n';
}

std::string mouse_log_path(const std::string& dir, const std::string& maze_name) {
    // The ending is added, not exchanged: "a.maz" gives "a.maz.log", so names that differ only in
    // their ending keep separate logs.
    return (fs::path(dir) / (maze_name + ".log")).string();
}

std::string transcript_path(const std::string& dir, const std::string& maze_name) {
    return (fs::path(dir) / (maze_name + ".txt")).string();
}

HostedBatch::HostedBatch(const SimOptions& options) : options_(options) {
    // Without pinning cpus_ stays empty, and worker_cpu answers -1.
    if (!options_.pin) return;
    cpus_ = base::allowed_cpus();
    // The first worker gets the CPU this thread is on now, if it is among the allowed ones.
    const int now = base::current_cpu();
    for (std::size_t i = 0; i < cpus_.size(); ++i)
        if (cpus_[i] == now) first_cpu_ = i;
}

int HostedBatch::worker_cpu() {
    if (cpus_.empty()) return -1;
    const std::lock_guard<std::mutex> hold(workers_lock_);
    // The size is taken before the insertion, so new threads are numbered 0, 1, 2 and a known
    // thread keeps its number. With 4 CPUs and first_cpu_ at 2, the third worker gets (2 + 2) % 4,
    // the CPU at place 0; more workers than CPUs share them in turn.
    const auto [worker, added] = workers_.try_emplace(std::this_thread::get_id(), workers_.size());
    return cpus_[(first_cpu_ + worker->second) % cpus_.size()];
}

std::string HostedBatch::header() const {
    return hosted_header(options_.form);
}

void HostedBatch::append_unreadable_row(std::string& out, std::string_view maze_name,
                                        std::string_view why) const {
    append_hosted_unreadable_row(out, options_.form, maze_name, options_.mouse.value_or(""), why);
}

// Makes the run's file at the place, and the folders it names, to be put in place in turn;
// null, said, when it cannot be.
CappedFile* HostedBatch::open_run_file(const MazeJob& job, MazeRun& run, std::string place,
                                       const char* what) const {
    auto file = std::make_unique<CappedFile>(std::move(place), options_.transcript_limit,
                                             "--transcript-limit");
    std::error_code ec;
    // The error is not looked at here: if the folder is missing, making the file in it fails below
    // and gives the reason.
    fs::create_directories(fs::path(file->path()).parent_path(), ec); // a name may hold folders
    std::string why;
    if (!file->open(why)) {
        run.say(job, cannot_write_line(*file, what, why));
        run.fatal = EXIT_FAILED;
        return nullptr;
    }
    // The plain pointer stays valid after the move, since run.files then owns the same object. The
    // host writes through it during the run, and the file is committed later, in the batch's
    // order.
    CappedFile* made = file.get();
    run.files.emplace_back(std::move(file), what);
    return made;
}

void HostedBatch::run(const MazeJob& job, const Maze& maze, MazeRun& run) {
    CappedFile* transcript = nullptr;
    CappedFile* mouse_log = nullptr;
    if (!options_.transcript_dir.empty()) {
        transcript = open_run_file(job, run, transcript_path(options_.transcript_dir, job.name),
                                   "the transcript");
        // open_run_file has already said why and set the fatal code.
        if (!transcript) return;
    }
    if (keeps_mouse_logs()) {
        mouse_log = open_run_file(job, run, mouse_log_path(options_.mouse_log, job.name),
                                  "the mouse's log");
        if (!mouse_log) return;
    }
    // A copy for this maze, because options_ is shared by the workers.
    hosted::HostOptions host_options = options_.host;
    host_options.maze_name = terminal_text(job.name);
    host_options.profile = options_.contest.profile_for(maze);
    host_options.transcript = transcript;
    host_options.mouse_log = mouse_log;
    host_options.stop = job.stop;
    // A batch of many mazes stays readable: the mice's own lines are only counted there.
    host_options.forward_errors =
        options_.mouse_log == "-" || (options_.mouse_log.empty() && job.alone);
    // With several workers the lines wait in run.errors, which must outlive the host. A single
    // worker writes straight away, so before_stderr is called through the batch's output and the
    // kinds already reported are shared across mazes.
    if (job.many) {
        host_options.errors = &run.errors;
    } else {
        BatchOutput* out = job.output;
        host_options.before_stderr = [out] { out->before_stderr(); };
        host_options.reported = job.reported;
    }
    // The mouse and its worker on one CPU: their lines and replies pass without a move.
    const base::ThreadPin pin(worker_cpu());
    // Declared after the pin and so destroyed before it: the thread stays pinned from the start of
    // the mouse until the host is gone.
    hosted::MouseHost host(maze, host_options);
    std::string why;
    if (!host.start(why)) {
        run.say(job, cannot_start_line(options_.host.words[0], options_.host.folder, why));
        run.fatal = EXIT_USAGE;
        return;
    }
    host.run();
    // Only for lines that were not shown; forwarded ones need no count.
    if (!host_options.forward_errors && host.error_lines() > 0)
        run.say(job,
                mouse_log_note(job.name, host.error_lines(), transcript ? transcript->path() : "",
                               mouse_log ? mouse_log->path() : ""));
    if (transcript && transcript->cut())
        run.say(job, cut_note(job.name, "transcript", *transcript));
    if (mouse_log && mouse_log->cut()) run.say(job, cut_note(job.name, "mouse's log", *mouse_log));
    const HostedResult result = result_of(host, options_.contest);
    // The figures, the pass mark and the row all come from the one result, so the summary and the
    // row describe the same run.
    run.figures = figures_of(result);
    run.passed = passed(result, options_.require_goal);
    append_hosted_row(run.row, options_.form, job.name, options_.mouse.value_or(""), maze, result);
}

std::string cut_note(const std::string& maze_name, const char* what, const CappedFile& file) {
    return "quorvan-sim: " + terminal_text(maze_name) + ": " + what + " cut at " +
           std::to_string(file.limit()) +
           " bytes (--transcript-limit): " + terminal_text(file.path()) + '\n';
}
