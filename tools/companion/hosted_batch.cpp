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
std::string transcript_path(const std::string& dir, const std::string& maze_name) {
    return (fs::path(dir) / (maze_name + ".txt")).string();
}

HostedBatch::HostedBatch(const SimOptions& options) : options_(options) {
    if (!options_.pin) return;
    cpus_ = base::allowed_cpus();
    const int now = base::current_cpu();
    for (std::size_t i = 0; i < cpus_.size(); ++i)
        if (cpus_[i] == now) first_cpu_ = i;
}

int HostedBatch::worker_cpu() {
    if (cpus_.empty()) return -1;
    const std::lock_guard<std::mutex> hold(workers_lock_);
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

void HostedBatch::run(const MazeJob& job, const Maze& maze, MazeRun& run) {
    CappedFile* transcript = nullptr;
    if (!options_.transcript_dir.empty()) {
        auto file = std::make_unique<CappedFile>(transcript_path(options_.transcript_dir, job.name),
                                                 options_.transcript_limit, "--transcript-limit");
        std::error_code ec;
        fs::create_directories(fs::path(file->path()).parent_path(), ec); // a name may hold folders
        std::string why;
        if (!file->open(why)) {
            run.say(job, "quorvan-sim: " + terminal_text(file->path()) +
                             ": cannot write the transcript: " + why + '\n');
            run.fatal = EXIT_FAILED;
            return;
        }
        transcript = file.get();
        run.files.emplace_back(std::move(file), "the transcript");
    }
    hosted::HostOptions host_options = options_.host;
    host_options.maze_name = terminal_text(job.name);
    host_options.profile = options_.contest.profile_for(maze);
    host_options.transcript = transcript;
    host_options.stop = job.stop;
    if (job.many) {
        host_options.errors = &run.errors;
    } else {
        BatchOutput* out = job.output;
        host_options.before_stderr = [out] { out->before_stderr(); };
        host_options.reported = job.reported;
    }
    // The mouse and its worker on one CPU: their lines and replies pass without a move.
    const base::ThreadPin pin(worker_cpu());
    hosted::MouseHost host(maze, host_options);
    std::string why;
    if (!host.start(why)) {
        run.say(job, cannot_start_line(options_.host.words[0], options_.host.folder, why));
        run.fatal = EXIT_USAGE;
        return;
    }
    host.run();
    if (transcript && transcript->cut()) run.say(job, transcript_cut_note(job.name, *transcript));
    const HostedResult result = result_of(host, options_.contest);
    run.figures = figures_of(result);
    run.passed = passed(result, options_.require_goal);
    append_hosted_row(run.row, options_.form, job.name, options_.mouse.value_or(""), maze, result);
}

std::string transcript_cut_note(const std::string& maze_name, const CappedFile& transcript) {
    return "quorvan-sim: " + terminal_text(maze_name) + ": transcript cut at " +
           std::to_string(transcript.limit()) +
           " bytes (--transcript-limit): " + terminal_text(transcript.path()) + '\n';
}
