// The maze screen: the current maze's cell pictures at its layout, row 0 at the bottom.
#include "screens/maze_display.h"

#include <string>

#include "maze/maze.h"
#include "screens/cell_pictures.h"
#include "screens/current_maze.h"
#include "screens/maze_layout.h"
#include "screens/maze_marks.h"
#include "ui/fatal.h"

namespace {

constexpr char ROMAN_FONT[] = "ROMAN.FON";
constexpr char PANEL_FONT[] = "t'roman' h16 w10";
constexpr int BLUE = 1;
constexpr int RED = 4;
constexpr int DARK_GREY = 8;
constexpr int WHITE = 15;
constexpr int YELLOW = 14;

void register_roman_font() {
    if (register_fonts(ROMAN_FONT) <= 0) fatal_stop("Error : Can't register fonts !!!");
}

} // namespace

void draw_maze(std::string_view name) {
    const MazeLayout layout = MazeLayout::of(current_maze.grid());
    // Pictures first, so that a missing one stops the program while text mode still shows.
    const CellPictures pictures = cell_pictures(layout);
    if (!set_video_mode(MODE_VGA)) fatal_stop("Can't set video mode !!!");
    // A fresh screen has no white, so the fill covers all of it.
    set_background_color(0);
    set_color(BLUE);
    flood_fill(630, 20, WHITE);
    for (std::size_t c = 0; c < current_maze.size(); ++c) {
        const Cell cell = static_cast<Cell>(c);
        put_image(layout.cell_left(cell), layout.cell_top(cell), pictures[current_maze[c] & 15],
                  ACTION_COPY);
    }

    register_roman_font();
    draw_maze_labels(layout);
    for (std::size_t c = 0; c < current_maze.size(); ++c)
        draw_cell_mark(layout, current_maze, static_cast<Cell>(c));

    if (!name.empty()) {
        draw_panel(460, 80, 620, 170, RED);
        set_font(PANEL_FONT);
        set_color(YELLOW);
        out_gtext_at(480, 100, "Name of Maze");
        move_to(480, 120);
        line_to(600, 120);
        out_gtext_at(480, 130, name);
    }
    unregister_fonts();
}

void show_continue_prompt() {
    register_roman_font();
    set_font(PANEL_FONT);
    set_color(YELLOW);
    out_gtext_at(20, 10, "Press Any Key to Continue");
    unregister_fonts();
}

void draw_panel(int x1, int y1, int x2, int y2, int colour) {
    set_color(DARK_GREY);
    // The shadow goes first, since the panel then covers all of it but the strip at the right and
    // bottom.
    rectangle(FILL_INTERIOR, x1 + 10, y1 + 10, x2 + 14, y2 + 14);
    set_color(colour);
    rectangle(FILL_INTERIOR, x1, y1, x2, y2);
    set_color(YELLOW);
    rectangle(FILL_OUTLINE, x1 + 4, y1 + 4, x2 - 4, y2 - 4);
    rectangle(FILL_OUTLINE, x1 + 6, y1 + 6, x2 - 6, y2 - 6);
}
