// The maze screen: 16 x 16 cell pictures at a 25-pixel pitch, row 0 at the bottom.
#include "screens/maze_display.h"

#include <cstdio>
#include <string>

#include "maze/maze.h"
#include "media/picture.h"
#include "screens/current_maze.h"
#include "ui/fatal.h"

// Turns current_maze into a still picture: draw_maze holds the cell pictures only while it places
// the 256 cells, then adds the labels, the start and goal letters and, for a non-empty name, a
// panel. It sets the video mode, so it has to run before show_continue_prompt or draw_panel is
// used. draw_maze and show_continue_prompt each register the fonts for themselves and unregister
// them at the end, so neither leaves fonts registered for the caller.
std::array<Picture, 16> grid_pictures;

namespace {

constexpr char ROMAN_FONT[] = "ROMAN.FON";
constexpr char SMALL_FONT[] = "t'roman' h10 w10";
constexpr char PANEL_FONT[] = "t'roman' h16 w10";
constexpr int BLUE = 1;
constexpr int RED = 4;
constexpr int DARK_GREY = 8;
constexpr int WHITE = 15;
constexpr int YELLOW = 14;

std::string hex_digit(int value) {
    char digit[4];
    std::snprintf(digit, sizeof digit, "%X", value);
    return digit;
}

void register_roman_font() {
    if (register_fonts(ROMAN_FONT) <= 0) fatal_stop("Error : Can't register fonts !!!");
}

} // namespace

void load_grid_pictures() {
    for (int d = 0; d < 16; ++d) {
        char name[16];
        std::snprintf(name, sizeof name, "grid%d.grd", d);
        grid_pictures[d] = load_picture(name);
    }
}

void free_grid_pictures() {
    // The empty temporary takes over the old picture and releases it as the statement ends,
    // leaving an empty slot in the array.
    for (int d = 15; d >= 0; --d) Picture().swap(grid_pictures[d]);
}

void draw_maze(std::string_view name) {
    // Pictures first, so that a missing one stops the program while text mode still shows.
    load_grid_pictures();
    if (!set_video_mode(MODE_VGA)) fatal_stop("Can't set video mode !!!");
    // A fresh screen has no white, so the fill covers all of it.
    set_background_color(0);
    set_color(BLUE);
    flood_fill(630, 20, WHITE);
    for (int c = 0; c < 256; ++c) {
        const int x = c / 16, y = c % 16;
        // Cells are numbered column by column from the bottom: c = 18 is column 1, row 2, and
        // lands at (50, 362). The mask keeps the index within the sixteen pictures if higher bits
        // are set in the cell.
        put_image(25 + 25 * x, 412 - 25 * y, grid_pictures[current_maze[c] & 15], ACTION_COPY);
    }
    free_grid_pictures();

    register_roman_font();
    set_font(SMALL_FONT);
    set_color(YELLOW);
    for (int x = 0; x < 16; ++x) out_gtext_at(33 + 25 * x, 452, hex_digit(x));
    for (int y = 0; y < 16; ++y) out_gtext_at(8, 422 - 25 * y, hex_digit(y));
    out_gtext_at(35, 422, "S");
    out_gtext_at(210, 225, "G");
    out_gtext_at(234, 225, "G");
    out_gtext_at(210, 246, "G");
    out_gtext_at(234, 246, "G");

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
