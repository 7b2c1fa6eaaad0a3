// The shown run's strip and panel, in the run screens' colours and font.
#include "screens/show_panel.h"

#include <string_view>

#include "screens/maze_display.h"
#include "sim/pace.h"
#include "ui/graphics.h"

namespace show {
namespace {

constexpr char PANEL_FONT[] = "t'roman' h16 w10";
constexpr int BLUE = 1;
constexpr int RED = 4;
constexpr int YELLOW = 14;
constexpr int LEFT = 480, RIGHT = 612, FIRST_TOP = 215, UNDERLINE = 236, LINE_PITCH = 25;
constexpr std::size_t LINE_CHARACTERS = 13;

int line_top(int line) {
    return line == 0 ? FIRST_TOP : FIRST_TOP + 10 + LINE_PITCH * line;
}

std::string file_name(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

int speed_of_key(int key) {
    return key >= '1' && key <= '3' ? sim::SPEEDS[key - '1'] : 0;
}

const char* speed_name(int speed) {
    return speed == sim::SLOW_SPEED ? "Slow" : speed == sim::FAST_SPEED ? "Fast" : "Medium";
}

Panel::Panel() {
    set_font(PANEL_FONT);
    set_color(BLUE);
    rectangle(FILL_INTERIOR, 20, 10, 450, 26);
    set_color(YELLOW);
    out_gtext_at(20, 10, "<Esc> Quit  <Space> Pause  R Reset  1 2 3 Speed");
    draw_panel(460, 200, 620, 400, RED);
    move_to(LEFT, UNDERLINE);
    line_to(LEFT + 120, UNDERLINE);
}

void Panel::set_line(int line, const std::string& text) {
    if (line < 0 || line >= PANEL_LINES) return;
    const std::string shown = text.substr(0, LINE_CHARACTERS);
    if (lines_[line] == shown) return;
    lines_[line] = shown;
    const int top = line_top(line);
    set_color(RED);
    rectangle(FILL_INTERIOR, LEFT, top, RIGHT, top + 18);
    set_font(PANEL_FONT);
    set_color(YELLOW);
    out_gtext_at(LEFT, top, shown);
}

void Panel::set_paused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (paused) {
        set_font(PANEL_FONT);
        set_color(YELLOW);
        out_gtext_at(560, 10, "Paused");
    } else {
        set_color(BLUE);
        rectangle(FILL_INTERIOR, 560, 10, 620, 26);
    }
}

std::string mouse_label(const std::string& first_word, const std::string& second_word) {
    const std::string program = file_name(first_word);
    static const std::array<std::string_view, 9> interpreters = {
        "python", "python3", "node", "ruby", "perl", "java", "sh", "bash", "pypy3"};
    for (std::string_view name : interpreters)
        if (program == name && !second_word.empty() && second_word[0] != '-')
            return file_name(second_word).substr(0, LINE_CHARACTERS);
    return program.substr(0, LINE_CHARACTERS);
}

} // namespace show
