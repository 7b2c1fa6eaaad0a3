// A hosted mouse in a batch: the mouse program run once per maze, from a fresh start,
// talking the community's text protocol, its transcript kept when asked for.
#pragma once
#include <cstddef>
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
    // folder it goes in; the spool of its standard error; room for more.
    int descriptors_per_job() const override { return 16; }
    void append_unreadable_row(std::string& out, std::string_view maze_name,
                               std::string_view why) const override;
    void run(const MazeJob& job, const Maze& maze, MazeRun& run) override;

  private:
    // The CPU of the calling worker, which its mice share while they run (options.pin): the
    // workers each on the next of the process's CPUs, from the one the batch started on.
    int worker_cpu();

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

// Where the transcript of the maze's run goes: DIR/NAME.txt, NAME being the maze's name in
// the batch (which holds folders below DIR where names are told apart by their paths).
std::string transcript_path(const std::string& dir, const std::string& maze_name);
// The line for standard error saying that the maze's transcript was cut at its limit.
std::string transcript_cut_note(const std::string& maze_name, const CappedFile& transcript);
