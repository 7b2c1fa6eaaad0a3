// Hosts one run of a mouse program on one maze: starts it, answers its lines through a
// Session, forwards its standard error (escaped as terminal text), keeps the limits and says
// how the run ended.
#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/child_pipes.h"
#include "hosted/mms_lines.h"
#include "hosted/mms_session.h"
#include "maze/maze.h"
#include "sim/mouse_profile.h"
#include "sim/pace.h"
#include "sim/run_clock.h"

namespace hosted {

// Where a run's standard error goes when it is not written at once: runs on several workers
// keep their lines and have them written in the order of the mazes.
class ErrorLines {
  public:
    virtual ~ErrorLines() = default;
    // A whole line, its newline included.
    virtual void line(std::string_view text) = 0;
    // A kind of line without a reply, the first of its kind in this run, and the report of it
    // (without the "quorvan-sim: MAZE: " before it): whoever writes the lines reports each
    // kind once over all the runs, with admit_ignored.
    virtual void ignored(const std::string& kind, const std::string& report) = 0;
};

// Where a run's transcript goes: each line received as "> LINE", each reply as "< REPLY",
// each line of the mouse's own standard error as "# LINE"; and where the mouse's log goes.
class TranscriptLines {
  public:
    virtual ~TranscriptLines() = default;
    // A whole line, its newline included.
    virtual void line(std::string_view text) = 0;
};

// Kinds of lines without a reply are reported once each over the runs of one command, and
// only so many: then once that no more are reported.
enum class IgnoredVerdict { report, last, drop };
IgnoredVerdict admit_ignored(std::set<std::string>& reported, const std::string& kind);
constexpr const char* NO_MORE_REPORTED = "more lines without a reply; no more are reported";

// "quorvan-sim: MAZE: TEXT" and a newline.
std::string host_report_line(const std::string& maze_name, std::string_view text);

struct HostOptions {
    std::vector<std::string> words; // the command, split into words
    std::string folder;             // its current folder
    std::string maze_name;          // before each line of its standard error
    std::int64_t max_motions = 100000;
    double time_limit_s = 120;     // 0: none
    double silence_s = 10;         // after a line that got no reply; 0: none
    std::int64_t reset_after = -1; // press Reset after this many motions
    int speed = sim::MEDIUM_SPEED; // pixels per slide frame, for the time of the motions
    // The contest clock's profile; none: the default for the maze's size.
    std::optional<sim::MouseProfile> profile;
    TranscriptLines* transcript = nullptr;
    // The mouse's own lines of standard error, each as it wrote it with its newline.
    TranscriptLines* mouse_log = nullptr;
    std::function<void()> before_stderr; // called before anything goes to standard error
    // Kinds of lines without a reply already reported, shared by the runs of one command;
    // the host's own when null.
    std::set<std::string>* reported = nullptr;
    // When given, every line for standard error goes there instead (before_stderr and
    // reported are then not used).
    ErrorLines* errors = nullptr;
    // The window: each motion's reply, and the replies after it, wait for motion_shown().
    bool hold_motions = false;
    // When given and set (by another thread), the run stops soon with END_STOPPED.
    const std::atomic<bool>* stop = nullptr;
    // Whether the mouse's own lines of standard error are passed on (after the maze's name);
    // they are counted, and go into the transcript, all the same.
    bool forward_errors = true;
};

// How runs end besides the mouse's own exit ("exit N") or a signal ("signal SIGABRT").
constexpr const char* END_MOTION_LIMIT = "motion limit";
constexpr const char* END_TIME_LIMIT = "time limit";
constexpr const char* END_SILENT = "silent";
constexpr const char* END_LINE_TOO_LONG = "line too long";
constexpr const char* END_STOPPED = "stopped";

class MouseHost {
  public:
    MouseHost(const Maze& walls, HostOptions options);
    ~MouseHost();
    MouseHost(const MouseHost&) = delete;
    MouseHost& operator=(const MouseHost&) = delete;

    // Starts the mouse; false and why when it cannot be started.
    bool start(std::string& why);
    // Waits up to wait_ms for the mouse and handles what it sent; false once the run ended.
    bool pump(int wait_ms);
    // Pumps until the run ends.
    void run();
    // Ends the run now with the given end (the user's Esc).
    void stop(const char* end);
    // Presses Reset, noted in the transcript.
    void press_reset();
    // The speed the time of later motions is counted at.
    void set_speed(int speed) { options_.speed = speed; }

    // With hold_motions: the motions whose replies wait, oldest first.
    const std::deque<Motion>& held_motions() const { return held_motions_; }
    void motion_shown();

    const Session& session() const { return session_; }
    bool ended() const { return !end_.empty(); }
    const std::string& end() const { return end_; }
    std::int64_t lines() const { return lines_; }
    // The lines the mouse wrote on its standard error, and the last few of them, made safe
    // to show (a line too long for one is counted as the pieces it is cut into).
    std::int64_t error_lines() const { return error_lines_; }
    std::vector<std::string> last_error_lines() const;
    // The simulated time of the motions so far.
    std::int64_t ms() const { return (tenths_ + 5) / 10; }
    // The motions so far on the contest clock, and the runs it timed.
    const sim::RunClock& contest_clock() const { return clock_; }

  private:
    using clock = std::chrono::steady_clock;
    bool on_line(std::string_view line);
    void report(const std::string& text);
    void report_ignored(const LineResult& result, std::string_view line);
    static std::string ignored_report(const LineResult& result, std::string_view line);
    void write_error(const std::string& text);
    void read_output(bool draining);
    void read_errors(bool draining);
    void end_errors(); // the last of them, and what was dropped
    void write_replies();
    void finish(const std::string& end);
    bool reply_room() const;
    void forward_error_line(); // error_line_, then cleared
    void drop_unended_line();

    HostOptions options_;
    Session session_;
    sim::RunClock clock_;
    base::ChildPipes child_;
    bool started_ = false;
    LineAssembler lines_in_;
    std::string error_line_;
    std::int64_t error_lines_ = 0;
    std::deque<std::string> last_errors_;
    std::size_t error_line_bytes_ = 0; // as the mouse wrote them, line end and returns too
    std::size_t error_bytes_ = 0;      // passed on
    bool errors_cut_ = false;          // past the most passed on: nothing more is
    std::int64_t dropped_error_bytes_ = 0;
    std::string replies_; // to send
    std::string held_;    // replies waiting for a motion to be shown
    std::deque<Motion> held_motions_;
    std::deque<std::size_t> held_starts_; // where each held motion's reply begins in held_
    std::string reply_;                   // one line's reply
    std::string end_;
    std::int64_t lines_ = 0;
    std::int64_t tenths_ = 0;
    std::set<std::string> own_reported_;
    std::set<std::string>& reported_;
    clock::time_point last_line_;
    bool awaiting_reply_ = false; // the last line asking for a reply got none
    clock::time_point last_pump_;
    double mouse_seconds_ = 0; // time the mouse had the turn: nothing held for it
    std::vector<char> buffer_;
    std::string transcript_line_;
};

} // namespace hosted
