// The shown run's strip and panel, in the run screens' colours and font.
#include "screens/show_panel.h"

#include <cstdio>
#include <string_view>

#include "hosted/mms_stats.h"
#include "maze/direction.h"
#include "pc/clock.h"
#include "pc/tones.h"
#include "screens/maze_display.h"
#include "sim/pace.h"
#include "ui/graphics.h"
#include "ui/keyboard.h"

namespace show {
namespace {

// Draws the strip, the panel's text lines and the log box, and waits for the closing key at the
// end of a run. Panel remembers the text of each line and repaints a line when it changes, filling
// it with red before writing. The selected font is shared state that text widths depend on, so a
// font is selected before text is measured or drawn. hosted_panel_lines and the small text
// functions build the strings that go into those lines.
constexpr char HEADING_FONT[] = "t'roman' h16 w10";
constexpr char LINE_FONT[] = "t'roman' h12 w8";
constexpr char LOG_FONT[] = "t'roman' h10 w7";
constexpr int BLUE = 1;
constexpr int RED = 4;
constexpr int YELLOW = 14;
constexpr int WHITE = 15;

// The strip across the top of the screen.
constexpr int STRIP_LEFT = 20, STRIP_TOP = 10, STRIP_RIGHT = 620, STRIP_BOTTOM = 26;
constexpr int PAUSED_LEFT = 560;
constexpr char KEYS[] = "<Esc> Quit  <Space> Pause  R Reset  1 2 3 Speed  F Fastest";
constexpr char ENDED[] = "Run ended: press Esc or Enter";

// The panel beside the maze, below the maze's name, and its lines.
constexpr int PANEL_LEFT = 460, PANEL_TOP = 200, PANEL_RIGHT = 620, PANEL_BOTTOM = 462;
constexpr int LEFT = 472, RIGHT = 612;
constexpr int HEADING_TOP = 212, UNDERLINE = 233, HEADING_HEIGHT = 18;
constexpr int FIRST_TOP = 241, LINE_PITCH = 19, LINE_HEIGHT = 14;

// The box of the mouse's last lines, over the foot of the maze.
constexpr int LOG_LEFT = 24, LOG_TOP = 318, LOG_RIGHT = 432, LOG_BOTTOM = 462;
constexpr int LOG_PITCH = 15;
constexpr std::size_t LOG_LINES = 7;

// A heading too wide moves along a character this often, with a gap before it comes round.
constexpr std::int64_t SCROLL_MS = 300;
constexpr char SCROLL_GAP[] = "   ";
constexpr int CLOSE_POLL_MS = 10;

int line_top(int line) {
    return line == NAME_LINE ? HEADING_TOP : FIRST_TOP + LINE_PITCH * (line - 1);
}

std::string file_name(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The longest start of the text that fits the width in the font selected, a dash counted as
// the width of two.
std::string fitted(std::string_view text, int width) {
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        // A dash takes several bytes and is added whole, so the cut cannot fall inside it.
        const std::size_t length = text.substr(at, EM_DASH.size()) == EM_DASH ? EM_DASH.size() : 1;
        std::string longer = out;
        longer.append(text, at, length);
        std::string measured = longer;
        // Measured as "--" because draw_text gives a dash that width. The replacement holds no
        // dash itself, so the search comes to an end.
        for (std::size_t dash; (dash = measured.find(EM_DASH)) != std::string::npos;)
            measured.replace(dash, EM_DASH.size(), "--");
        // Drops the piece that went over; out still holds the last start that fitted.
        if (gtext_width(measured) > width) break;
        out = std::move(longer);
        at += length;
    }
    return out;
}

// The text at (x, y), each dash drawn as a line across the middle of a capital.
void draw_text(int x, int y, std::string_view text, int height) {
    // The bound includes the end of the text, so a text ending in a dash makes one more pass with
    // an empty piece and breaks there.
    for (std::size_t at = 0; at <= text.size();) {
        const std::size_t dash = std::min(text.find(EM_DASH, at), text.size());
        const std::string_view piece = text.substr(at, dash - at);
        out_gtext_at(x, y, piece);
        x += gtext_width(piece);
        if (dash == text.size()) break;
        const int dash_width = gtext_width("--");
        // With a line height of 14 the stroke is 5 pixels below the top, with the heading's 18 it
        // is 7. It stops a pixel short at both ends to stay apart from the letters.
        const int middle = y + height * 2 / 5;
        rectangle(FILL_INTERIOR, x + 1, middle, x + dash_width - 1, middle);
        x += dash_width;
        at = dash + EM_DASH.size();
    }
}

// "12" or "2.5": a half-step position as cells from the centre of cell 0.
std::string half_cells(int s) {
    // Position 25 gives 24 and so "12"; position 6 gives 5 and so "2.5".
    const int twice = s - 1; // a position is never west or south of the centre of cell 0
    return std::to_string(twice / 2) + (twice % 2 != 0 ? ".5" : "");
}

// A run's figure as the protocol gives it, in points; a dash while there is none.
std::string points(double turns, double effective) {
    // Negative turns stand for a run that does not exist yet.
    if (turns < 0) return std::string(EM_DASH);
    return hosted::format_stat(turns + effective) + " pts";
}

} // namespace

// The zero for other keys lets callers use the result as a test.
int speed_of_key(int key) {
    return key >= '1' && key <= '3' ? sim::SPEEDS[key - '1'] : 0;
}

const char* speed_name(int speed) {
    // Any speed that is neither slow nor fast is named Medium.
    return speed == sim::SLOW_SPEED ? "Slow" : speed == sim::FAST_SPEED ? "Fast" : "Medium";
}

// Writes text at once, so graphics mode and the registered fonts must come first.
Panel::Panel() {
    set_strip(Strip::keys);
    draw_panel(PANEL_LEFT, PANEL_TOP, PANEL_RIGHT, PANEL_BOTTOM, RED);
    set_color(YELLOW);
    move_to(LEFT, UNDERLINE);
    line_to(RIGHT, UNDERLINE);
}

void Panel::set_strip(Strip strip) {
    strip_ = strip;
    set_color(BLUE);
    // The whole strip is cleared, which also removes an earlier "Paused".
    rectangle(FILL_INTERIOR, STRIP_LEFT, STRIP_TOP, STRIP_RIGHT, STRIP_BOTTOM);
    set_font(HEADING_FONT);
    set_color(YELLOW);
    out_gtext_at(STRIP_LEFT, STRIP_TOP, strip == Strip::ended ? ENDED : KEYS);
    if (strip == Strip::paused) out_gtext_at(PAUSED_LEFT, STRIP_TOP, "Paused");
}

void Panel::set_line(int line, const std::string& text) {
    // Lines out of range are ignored, and unchanged text costs no repaint, so callers can send
    // every line after each step.
    if (line < 0 || line >= PANEL_LINES || lines_[line] == text) return;
    // The full text is kept, not the shortened one, so the next comparison is with what the caller
    // sent.
    lines_[line] = text;
    if (line == NAME_LINE) {
        // A new name starts from its first character, and -1 marks the scroll timer as not yet
        // started.
        heading_from_ = 0;
        scrolled_at_ = -1;
        draw_heading();
        return;
    }
    // fitted measures in the selected font, so this must come before it.
    set_font(LINE_FONT);
    draw_line(line, fitted(text, RIGHT - LEFT));
}

void Panel::draw_line(int line, const std::string& shown) {
    const int top = line_top(line);
    const int height = line == NAME_LINE ? HEADING_HEIGHT : LINE_HEIGHT;
    set_color(RED);
    rectangle(FILL_INTERIOR, LEFT, top, RIGHT, top + height);
    set_color(YELLOW);
    draw_text(LEFT, top, shown, height);
}

void Panel::draw_heading() {
    set_font(HEADING_FONT);
    const std::string& name = lines_[NAME_LINE];
    if (gtext_width(name) <= RIGHT - LEFT) {
        draw_line(NAME_LINE, name);
        return;
    }
    // Round and round: the name, a gap, the name again.
    const std::string ring = name + SCROLL_GAP;
    // For the name ABCDE and heading_from_ = 2 this is "CDE", the gap, then "AB". The ring is
    // added once more so that the text runs on past the seam, and fitted cuts it to the line.
    const std::string turned = ring.substr(heading_from_) + ring.substr(0, heading_from_);
    draw_line(NAME_LINE, fitted(turned + ring, RIGHT - LEFT));
}

// Meant to be called again and again with the current time. The first call after a new name just
// starts the timer; later ones move the heading by one character once SCROLL_MS have passed. A
// name that fits stays still.
void Panel::scroll(std::int64_t now_ms) {
    set_font(HEADING_FONT);
    if (gtext_width(lines_[NAME_LINE]) <= RIGHT - LEFT) return;
    if (scrolled_at_ < 0) scrolled_at_ = now_ms;
    if (now_ms - scrolled_at_ < SCROLL_MS) return;
    scrolled_at_ = now_ms;
    // sizeof counts the terminating null, hence the - 1: the cycle is the name's length plus 3.
    // Staying below it also keeps the substr calls in draw_heading in range.
    heading_from_ = (heading_from_ + 1) % (lines_[NAME_LINE].size() + sizeof SCROLL_GAP - 1);
    draw_heading();
}

void Panel::show_log(const std::vector<std::string>& lines) {
    if (lines.empty()) return;
    draw_panel(LOG_LEFT, LOG_TOP, LOG_RIGHT, LOG_BOTTOM, RED);
    set_font(LOG_FONT);
    set_color(YELLOW);
    // With 10 lines, first is 3 and the last seven are shown. Their tops run from 345 to 435,
    // within the box.
    const std::size_t first = lines.size() > LOG_LINES ? lines.size() - LOG_LINES : 0;
    int top = LOG_TOP + 12;
    out_gtext_at(LOG_LEFT + 12, top, "The mouse's standard error, its last lines:");
    set_color(WHITE);
    for (std::size_t k = first; k < lines.size(); ++k) {
        top += LOG_PITCH;
        out_gtext_at(LOG_LEFT + 12, top, fitted(lines[k], LOG_RIGHT - LOG_LEFT - 24));
    }
}

// Returns on Esc or Enter. Other ordinary keys go to other_key if one was given, and extended keys
// are dropped.
void wait_for_close(Panel& panel, const std::function<void(int)>& other_key) {
    for (;;) {
        // The heading keeps scrolling while no key is waiting.
        while (!key_waiting()) {
            panel.scroll(pc::clock_ms());
            pc::delay_ms(CLOSE_POLL_MS);
        }
        int extended = 0;
        const int key = read_key(extended);
        if (!extended && (key == KEY_ESC || key == KEY_ENTER)) return;
        if (!extended && other_key) other_key(key);
    }
}

// The array stops short of CLOCK_LINE, so the clock's line is not filled here, and the name is not
// set either.
std::array<std::string, CLOCK_LINE> hosted_panel_lines(const ShownRun& run) {
    std::array<std::string, CLOCK_LINE> lines;
    const hosted::Stats& stats = run.stats;
    lines[PLACE_LINE] = place_text(run.pose);
    lines[MOTIONS_LINE] = "Motions " + std::to_string(run.motions);
    char time[32];
    std::snprintf(time, sizeof time, "Time %.2f s", static_cast<double>(run.ms) / 1000);
    lines[TIME_LINE] = time;
    lines[RUN_LINE] = "Run " + points(stats.current.turns, stats.current.effective);
    lines[BEST_LINE] = "Best " + points(stats.best.turns, stats.best.effective);
    lines[POINTS_LINE] =
        "Score " +
        (stats.best.turns < 0
             ? std::string(EM_DASH)
             : hosted::format_stat(hosted::stat_value(stats, hosted::Stat::score)) + " pts");
    lines[CRASH_LINE] = "Crashes " + std::to_string(run.crashes);
    if (run.crashes > 0) lines[CRASH_LINE] += ", 1st " + std::to_string(run.first_crash);
    lines[SPEED_LINE] = std::string("Speed ") + speed_name(run.speed);
    std::string end = run.end;
    if (end.rfind("signal SIG", 0) == 0) end.erase(7, 3); // "signal ABRT" fits the panel
    // An end takes precedence over a pause, and a pause over running.
    lines[STATE_LINE] = !end.empty() ? "Ended: " + end : run.paused ? "Paused" : "Running";
    return lines;
}

std::string place_text(const hosted::Pose& pose) {
    std::string facing = direction_name(pose.heading);
    // Shifts each letter from lower to upper case, so direction_name must give lower-case letters
    // alone.
    for (char& c : facing) c = static_cast<char>(c - 'a' + 'A');
    return "At " + half_cells(pose.sx) + "," + half_cells(pose.sy) + " facing " + facing;
}

// Names the script rather than its interpreter: "python3" with "bots/left.py" gives "left.py". A
// second word that is empty or starts with a dash is no script, so "python3" with "-u" stays
// "python3". Directories are stripped before the comparison, so an interpreter given by its full
// path is recognised too.
std::string mouse_label(const std::string& first_word, const std::string& second_word) {
    const std::string program = file_name(first_word);
    static const std::array<std::string_view, 9> interpreters = {
        "python", "python3", "node", "ruby", "perl", "java", "sh", "bash", "pypy3"};
    for (std::string_view name : interpreters)
        if (program == name && !second_word.empty() && second_word[0] != '-')
            return file_name(second_word);
    return program;
}

} // namespace show
