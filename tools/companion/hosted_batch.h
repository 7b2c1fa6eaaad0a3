// A hosted mouse in a batch: the mouse program run once per maze, from a fresh start,
// talking the community's text protocol, its transcript and its own log kept when asked for.
#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tools/companion/batch_run.h"
#include "tools/companion/options.h"

class HostedBatch : public BatchMouse {
  public:
    // The options of a hosted mouse, as parse_sim_options leaves them.
    explicit HostedBatch(const SimOptions& options);

    MouseKind kind() const override { return MouseKind::hosted; }
    // Each result holds its run's standard error, which may be large.
    std::size_t results_ahead_per_job() const override { return 4; }
    std::string header() const override;
    // While a mouse starts: five pipes and the keeper's descriptor; its transcript and the
    // folder it goes in; the spool of its standard error; room for more. Its log and its
    // folder besides, in each of the runs ahead.
    int descriptors_per_job() const override {
        return 16 + (keeps_mouse_logs() ? 2 * static_cast<int>(results_ahead_per_job()) : 0);
    }
    void append_unreadable_row(std::string& out, std::string_view maze_name,
                               std::string_view why) const override;
    void run(const MazeJob& job, const Maze& maze, MazeRun& run) override;

  private:
    // The CPU of the calling worker, which its mice share while they run (options.pin): the
    // workers each on the next of the process's CPUs, from the one the batch started on.
    int worker_cpu();
    bool keeps_mouse_logs() const {
        return !options_.mouse_log.empty() && options_.mouse_log != "-";
    }
    CappedFile* open_run_file(const MazeJob& job, MazeRun& run, std::string place,
                              const char* what) const;

    const SimOptions& options_;
    std::vector<int> cpus_;
    std::size_t first_cpu_ = 0;
    std::mutex workers_lock_;
    std::map<std::thread::id, std::size_t> workers_; // in the order they came
};

// Why the mouse's program could not be started, naming where it was looked for: in the
// folder it was to start in (the current one when empty), or, for a bare name, in the
// folders of PATH. A line ending in a newline.
std::string cannot_start_line(const std::string& program, const std::string& folder,
                              const std::string& why);

// What a batch says of a mouse's own lines of standard error that it did not pass on: how many
// there were and where they went (the log and the transcript, when kept). A line ending in a
// newline.
std::string mouse_log_note(const std::string& maze_name, std::int64_t lines,
                           const std::string& transcript, const std::string& log);

// Where the mouse's log of the maze's run goes (--mouse-log DIR): DIR/NAME.log.
std::string mouse_log_path(const std::string& dir, const std::string& maze_name);

// Where the transcript of the maze's run goes: DIR/NAME.txt, NAME being the maze's name in
// the batch (which holds folders below DIR where names are told apart by their paths).
std::string transcript_path(const std::string& dir, const std::string& maze_name);
// The line for standard error saying that the maze's file (what: "transcript", "mouse's log")
// was cut at its limit.
std::string cut_note(const std::string& maze_name, const char* what, const CappedFile& file);
