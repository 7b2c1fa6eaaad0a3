// The status strip above the maze of a shown run and the panel beside it: who runs, where it
// stands and which way it faces, its figures with their units, how it ended, and two lines
// kept for the contest clock; at the end, the last lines the mouse wrote on its standard
// error over the foot of the maze. The whole layout is here. Lines are drawn again only when
// they change.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "hosted/mms_session.h"

namespace show {

// The panel's lines, top to bottom; the first is the heading, underlined.
enum PanelLine : int {
    NAME_LINE,
    PLACE_LINE,   // where the mouse stands and how it faces
    MOTIONS_LINE, // or, for Quorvan's own mouse, the phase
    TIME_LINE,
    RUN_LINE,
    BEST_LINE,
    POINTS_LINE, // the protocol's score
    CRASH_LINE,
    SPEED_LINE,
    STATE_LINE, // running, paused, or how it ended
    CLOCK_LINE, // the contest clock's run time
    SCORE_LINE, // and its score
    PANEL_LINES
};

// The dash of a figure not there yet, drawn as a line: the font has no dash that long.
constexpr std::string_view EM_DASH = "\u2014";

// What the strip above the maze says.
enum class Strip { keys, paused, ended };

class Panel {
  public:
    // Draws the strip of keys and an empty panel; the stroke fonts must be registered.
    Panel();
    // The heading is shown whole, moving along when it is wider than the panel (see
    // scroll); the other lines are cut to the panel's width.
    void set_line(int line, const std::string& text);
    const std::string& line(int line) const { return lines_[line]; }
    void set_strip(Strip strip);
    // Moves a heading too wide for the panel along, a character every few hundred
    // milliseconds of the clock given.
    void scroll(std::int64_t now_ms);
    // The last lines a mouse wrote on its standard error, in a box over the foot of the maze;
    // none: the box is not drawn.
    void show_log(const std::vector<std::string>& lines);

  private:
    void draw_line(int line, const std::string& shown);
    void draw_heading();

    std::array<std::string, PANEL_LINES> lines_;
    Strip strip_ = Strip::keys;
    std::size_t heading_from_ = 0; // the heading's first character shown
    std::int64_t scrolled_at_ = -1;
};

// Waits, at the end of a run, for Esc or Enter, the other keys passed to other_key when given
// and else over; the heading goes on moving meanwhile.
void wait_for_close(Panel& panel, const std::function<void(int)>& other_key = {});

// The panel's lines of a hosted run: where the mouse is, its motions, the time they took
// at the speed, the current and best run and the score in points (turns + effective
// half-steps, "—" until a run has reached the goal), the crashes, the speed and how the run
// stands. The clock's lines are left as they are.
struct ShownRun {
    hosted::Pose pose;
    std::int64_t motions = 0;
    std::int64_t ms = 0;
    hosted::Stats stats;
    std::int64_t crashes = 0;
    std::int64_t first_crash = 0; // its motion
    int speed = 0;
    bool paused = false;
    std::string end; // empty while it runs
};
std::array<std::string, CLOCK_LINE> hosted_panel_lines(const ShownRun& run);

// "At 3,4 facing NE", half-steps as .5: "At 2.5,4 facing E".
std::string place_text(const hosted::Pose& pose);

// The speed that the key 1, 2 or 3 chooses (sim::SPEEDS); 0 for any other key.
int speed_of_key(int key);
// The name of a speed on the panel: "Slow", "Medium" or "Fast".
const char* speed_name(int speed);

// The name of a mouse command: the file name of the program, or of the script an
// interpreter runs.
std::string mouse_label(const std::string& first_word, const std::string& second_word);

} // namespace show
