// The runs of a hosted mouse over a batch's mazes.
#include "tools/companion/hosted_batch.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "hosted/mouse_host.h"
#include "tools/companion/exit_codes.h"
#include "tools/companion/hosted_rows.h"
#include "tools/companion/text_escape.h"

namespace fs = std::filesystem;

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using file_handle = std::unique_ptr<std::FILE, FileCloser>;

} // namespace

std::string transcript_path(const std::string& dir, const std::string& maze_name) {
    return (fs::path(dir) / (maze_name + ".txt")).string();
}

std::string HostedBatch::header() const {
    return hosted_header(options_.form);
}

void HostedBatch::append_unreadable_row(std::string& out, std::string_view maze_name) const {
    append_hosted_unreadable_row(out, options_.form, maze_name, options_.mouse.value_or(""));
}

void HostedBatch::run(const MazeJob& job, const Maze& maze, MazeRun& run) {
    file_handle transcript;
    if (!options_.transcript_dir.empty()) {
        run.file = transcript_path(options_.transcript_dir, job.name);
        // Two mazes of the same name: the later one's transcript is kept, as with one worker.
        if (job.many)
            run.file_part = (fs::path(options_.transcript_dir) /
                             ("." + job.name + ".txt." + std::to_string(job.index) + ".part"))
                                .string();
        const std::string& file = job.many ? run.file_part : run.file;
        transcript.reset(std::fopen(file.c_str(), "wb"));
        if (!transcript) {
            run.say(job,
                    "quorvan-sim: " + terminal_text(run.file) + ": cannot write the transcript\n");
            run.fatal = EXIT_FAILED;
            return;
        }
        std::setvbuf(transcript.get(), nullptr, _IOFBF, 1 << 20);
    }
    hosted::HostOptions host_options = options_.host;
    host_options.maze_name = terminal_text(job.name);
    host_options.transcript = transcript.get();
    if (job.many) {
        host_options.errors = &run.errors;
    } else {
        BatchOutput* out = job.output;
        host_options.before_stderr = [out] { out->before_stderr(); };
        host_options.reported = job.reported;
    }
    hosted::MouseHost host(maze, host_options);
    std::string why;
    if (!host.start(why)) {
        run.say(job, "quorvan-sim: cannot start '" + options_.host.words[0] + "': " + why + '\n');
        run.fatal = EXIT_USAGE;
        if (!run.file_part.empty()) {
            transcript.reset();
            std::remove(run.file_part.c_str());
        }
        return;
    }
    host.run();
    const HostedResult result = result_of(host);
    run.figures = figures_of(result);
    append_hosted_row(run.row, options_.form, job.name, options_.mouse.value_or(""), maze, result);
}
