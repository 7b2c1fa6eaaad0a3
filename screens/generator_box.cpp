// Generate Maze: the junction count box, then a maze generated into current_maze from
// GENMAZE.DAT, seeded from the clock, and shown.
#include "screens/generator_box.h"

#include <array>

#include "maze/maze_generator.h"
#include "pc/clock.h"
#include "screens/current_maze.h"
#include "screens/maze_display.h"
#include "ui/graphics.h"
#include "ui/input_field.h"
#include "ui/keyboard.h"
#include "ui/text_window.h"

namespace {

constexpr std::string_view JUNCTION_STATUS =
    "Junctions ( 10 - 100 )   [Enter] - Ok  [Esc] - Cancel  [F1] - Help";

// The junction count box; 0 when the user pressed Esc.
int ask_junction_count() {
    status_line(1, 15, JUNCTION_STATUS);
    open_window(13, 18, 15, 62, FRAME_DOUBLE, 4, 14, 15, "");
    put_text(14, 21, 15, "Enter the number of junctions : ");
    display_cursor(1);
    std::array<char, 4> buffer{};
    const char* typed =
        edit_integer(14, 53, 3, JUNCTIONS_LOW, JUNCTIONS_HIGH, buffer, "GETJUN.HLP");
    if (!typed) return 0;
    display_cursor(0);
    return field_value(typed);
}

} // namespace

int generate_maze() {
    const int junction_count = ask_junction_count();
    if (junction_count == 0) return 0;
    load_maze_data("genmaze.dat", current_maze, "Error : Can't open file GENMAZE.DAT !!!");
    // The low 16 bits of the time in seconds.
    MazeRandom random{static_cast<std::uint32_t>(pc::wall_time()) & 0xFFFFu};
    build_maze(current_maze, random, junction_count);
    draw_maze("");
    show_continue_prompt();
    wait_key();
    return 1;
}
