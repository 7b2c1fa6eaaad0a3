// A hosted mouse in a batch: the mouse program run once per maze, from a fresh start,
// talking the community's text protocol, its transcript kept when asked for.
#pragma once
#include <string>

#include "tools/companion/batch_run.h"
#include "tools/companion/options.h"

class HostedBatch : public BatchMouse {
  public:
    // The options of a hosted mouse, as parse_sim_options leaves them.
    explicit HostedBatch(const SimOptions& options) : options_(options) {}

    MouseKind kind() const override { return MouseKind::hosted; }
    // Each result holds its run's standard error, which may be large.
    std::size_t results_ahead_per_job() const override { return 4; }
    std::string header() const override;
    void append_unreadable_row(std::string& out, std::string_view maze_name) const override;
    void run(const MazeJob& job, const Maze& maze, MazeRun& run) override;

  private:
    const SimOptions& options_;
};

// Where the transcript of the maze's run goes: DIR/NAME.txt.
std::string transcript_path(const std::string& dir, const std::string& maze_name);
