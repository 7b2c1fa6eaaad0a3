// A hosted mouse's side of the maze: the commands of the text protocol, one line at a time,
// against the true walls. Pure: no input or output, no clock; the host feeds it lines and
// sends the replies it writes.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "hosted/mms_display.h"
#include "hosted/mms_geometry.h"
#include "hosted/mms_stats.h"
#include "maze/maze.h"

namespace hosted {

// A motion the mouse made: a move of `driven` half-steps along from.heading, or a turn of
// `eighths` (negative to the left).
struct Motion {
    enum class Kind { none, move, turn };
    Kind kind = Kind::none;
    Pose from, to;
    int driven = 0;
    int eighths = 0;
    bool crashed = false;
};

// A move that crashed: the motion it was (counted from 1) and where the mouse stood after it,
// facing the way it was driving.
struct Crash {
    std::int64_t motion = 0;
    Pose at;
};

struct LineResult {
    bool replied = false;          // a reply line was appended
    bool unanswered = false;       // no reply to a line that asks for one: the mouse may wait
    bool motion_refused = false;   // a motion beyond the limit: neither made nor counted
    Motion motion;                 // the motion the line made, if any
    bool reset = false;            // ackReset: the mouse is back in the start cell
    const char* ignored = nullptr; // why the line did nothing, for a report
    const char* note = nullptr;    // how a line was taken otherwise than written, for a report
    std::string_view command;      // the line's first word
};

class Session {
  public:
    Session(const Maze& walls, std::int64_t max_motions);

    // Handles one line (without its end); a reply goes to the end of replies with its '\n'.
    LineResult handle(std::string_view line, std::string& replies);
    // The user pressed Reset: wasReset says true until ackReset.
    void press_reset() {
        reset_pressed_ = true;
        if (reset_at_ < 0) reset_at_ = motions_;
    }

    const Pose& pose() const { return pose_; }
    const Stats& stats() const { return stats_; }
    const Display& display() const { return display_; }
    const Maze& walls() const { return walls_; }
    std::int64_t motions() const { return motions_; }
    // The motion after which the mouse first stood in a goal cell (0 when it starts in
    // one); -1 before.
    std::int64_t goal_reached_at() const { return goal_at_; }
    // Moves answered with crash, and the first of them (motion 0 while there is none).
    std::int64_t crashes() const { return crashes_; }
    const Crash& first_crash() const { return first_crash_; }
    // The motions made when Reset was first pressed; -1 while it has not been.
    std::int64_t reset_pressed_at() const { return reset_at_; }
    // Cells the mouse has been in or crossed, the start cell included.
    int cells_visited() const;
    bool cell_visited(Cell cell) const { return cell < passed_.size() && passed_.test(cell); }
    // The maze's goal region in cell order, by x, then y, as goalCells answers it.
    const std::vector<Cell>& goal() const { return goal_; }
    bool in_goal(Cell cell) const;

  private:
    void finish_motion(Motion& motion);
    void set_text(Cell cell, std::string_view text);

    Maze walls_;
    std::int64_t max_motions_;
    std::vector<Cell> goal_;
    Pose pose_;
    Stats stats_;
    Display display_;
    CellSet passed_;
    std::int64_t motions_ = 0;
    std::int64_t goal_at_ = -1;
    std::int64_t crashes_ = 0;
    Crash first_crash_;
    bool reset_pressed_ = false;
    std::int64_t reset_at_ = -1;
};

} // namespace hosted
