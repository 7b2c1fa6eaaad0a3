// Drawing the labels and marks of a maze at its layout.
#include "screens/maze_marks.h"

#include <algorithm>
#include <array>
#include <string>

#include "screens/cell_font.h"
#include "ui/graphics.h"

namespace {

constexpr char SMALL_FONT[] = "t'roman' h10 w10";
constexpr int YELLOW = 14;
// The numbers at other pitches: the cell font at twice its size.
constexpr int LABEL_SCALE = 2;
constexpr int LABEL_GAP = 4;

// Where the program writes the G of each centre cell, from the cell picture's top left.
struct CentreLabel {
    int x, y, dx, dy;
};
constexpr std::array<CentreLabel, 4> CENTRE_LABELS = {
    {{7, 8, 10, 13}, {8, 8, 9, 13}, {7, 7, 10, 9}, {8, 7, 9, 9}}};
// Any other cell's letter at the program's pitch, as its S.
constexpr int LETTER_DX = 10, LETTER_DY = 10;

// At the program's pitch a side has at most 16 cells.
std::string hex_digit(int value) {
    return std::string(1, "0123456789ABCDEF"[value & 15]);
}

int label_width(const std::string& text, int scale) {
    return scale * ((CELL_FONT_WIDTH + 1) * static_cast<int>(text.size()) - 1);
}

// Every how many cells a number is written: the fewest that leaves room for the widest.
int label_step(const MazeLayout& layout) {
    const int side = std::max(layout.grid.width, layout.grid.height);
    const int widest = label_width(std::to_string(side - 1), LABEL_SCALE) + LABEL_GAP;
    int step = 1;
    while (step * layout.pitch < widest) step *= 2;
    return step;
}

} // namespace

void draw_maze_labels(const MazeLayout& layout) {
    set_color(YELLOW);
    if (layout.classic()) {
        set_font(SMALL_FONT);
        for (int x = 0; x < layout.grid.width; ++x)
            out_gtext_at(layout.column_left(x) + 8, layout.maze_bottom() + 11, hex_digit(x));
        for (int y = 0; y < layout.grid.height; ++y)
            out_gtext_at(layout.left - 17, layout.row_top(y) + 10, hex_digit(y));
        return;
    }
    const int step = label_step(layout), middle = layout.picture() / 2;
    const int glyph_height = LABEL_SCALE * CELL_FONT_HEIGHT;
    for (int x = 0; x < layout.grid.width; x += step) {
        const std::string text = std::to_string(x);
        draw_cell_font(layout.column_left(x) + middle - label_width(text, LABEL_SCALE) / 2,
                       layout.maze_bottom() + 1 + LABEL_GAP, text, LABEL_SCALE);
    }
    for (int y = 0; y < layout.grid.height; y += step) {
        const std::string text = std::to_string(y);
        draw_cell_font(layout.left - LABEL_GAP - label_width(text, LABEL_SCALE),
                       layout.row_top(y) + middle - glyph_height / 2, text, LABEL_SCALE);
    }
}

bool has_cell_mark(const Maze& maze, Cell cell) {
    return cell == START_CELL || maze.is_goal(cell);
}

void draw_cell_mark(const MazeLayout& layout, const Maze& maze, Cell cell) {
    if (!has_cell_mark(maze, cell)) return;
    const char* letter = maze.is_goal(cell) ? "G" : "S";
    const int left = layout.cell_left(cell), top = layout.cell_top(cell);
    set_color(YELLOW);
    if (layout.classic()) {
        int dx = LETTER_DX, dy = LETTER_DY;
        if (maze.is_program_maze())
            for (const CentreLabel& label : CENTRE_LABELS)
                if (cell == layout.grid.cell_at(label.x, label.y)) dx = label.dx, dy = label.dy;
        set_font(SMALL_FONT);
        out_gtext_at(left + dx, top + dy, letter);
        return;
    }
    // As large as a tenth of the floor allows, in the floor's middle.
    const int floor = layout.floor();
    const int scale = std::max(1, floor / 10);
    draw_cell_font(left + layout.band + (floor - scale * CELL_FONT_WIDTH) / 2,
                   top + layout.band + (floor - scale * CELL_FONT_HEIGHT) / 2, letter, scale);
}
