// Quorvan's own mouse in a batch: each maze run as the program runs it, without keys.
#pragma once
#include <cstdint>

#include "maze/maze.h"
#include "tools/companion/batch_run.h"
#include "tools/companion/contest.h"
#include "tools/companion/output_form.h"

class OwnBatch : public BatchMouse {
  public:
    // The mouse starts each run knowing the walls of the empty maze.
    OwnBatch(const Maze& empty_maze, std::int16_t speed, OutputForm form,
             const ContestSettings& contest = {})
        : empty_maze_(empty_maze), speed_(speed), form_(form), contest_(contest) {}

    MouseKind kind() const override { return MouseKind::own; }
    std::size_t results_ahead_per_job() const override { return 64; }
    std::string header() const override;
    // The maze file being read.
    int descriptors_per_job() const override { return 2; }
    void append_unreadable_row(std::string& out, std::string_view maze_name,
                               std::string_view why) const override;
    void run(const MazeJob& job, const Maze& maze, MazeRun& run) override;

  private:
    Maze empty_maze_;
    std::int16_t speed_;
    OutputForm form_;
    ContestSettings contest_;
};
