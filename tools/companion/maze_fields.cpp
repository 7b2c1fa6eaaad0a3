// The size and goal fields of the rows.
#include "tools/companion/maze_fields.h"

#include <charconv>

// Starts with a comma and leaves the object open, so it belongs between an earlier field and the
// closing brace. A goal of no cells gives an empty list.
void append_maze_json_fields(std::string& out, const Maze& maze) {
    const Grid& grid = maze.grid();
    out += ", \"width\": " + std::to_string(grid.width);
    out += ", \"height\": " + std::to_string(grid.height);
    out += ", \"goal\": [";
    bool first = true;
    for (const Cell cell : maze.goal().cells()) {
        out += first ? "[" : ", [";
        out += std::to_string(grid.cell_x(cell)) + ", " + std::to_string(grid.cell_y(cell)) + ']';
        first = false;
    }
    out += ']';
}

// Colons and spaces keep the whole goal in one CSV field with no need for quotes.
void append_maze_csv_fields(std::string& out, const Maze& maze) {
    const Grid& grid = maze.grid();
    out += ',' + std::to_string(grid.width) + ',' + std::to_string(grid.height) + ',';
    bool first = true;
    for (const Cell cell : maze.goal().cells()) {
        if (!first) out += ' ';
        out += std::to_string(grid.cell_x(cell)) + ':' + std::to_string(grid.cell_y(cell));
        first = false;
    }
}

void append_no_maze_csv_fields(std::string& out) {
    out.append(MAZE_CSV_COLUMN_COUNT, ',');
}

// Each text must be a number from end to end: "16x" and "16 " stop early, and a value too big for
// an int is an error. A minus sign does parse, so the range is left to fits().
std::optional<Grid> grid_of_fields(const std::string& width, const std::string& height) {
    Grid grid;
    const auto number = [](const std::string& text, int& value) {
        const char* end = text.data() + text.size();
        const auto [stop, error] = std::from_chars(text.data(), end, value);
        return !text.empty() && error == std::errc() && stop == end;
    };
    if (!number(width, grid.width) || !number(height, grid.height) || !grid.fits())
        return std::nullopt;
    return grid;
}
