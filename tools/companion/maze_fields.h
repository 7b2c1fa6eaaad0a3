// The maze a row is about, at the end of every row of either kind of mouse: in JSON its
// "width", "height" and "goal" (a list of [x, y] in cell order), in CSV the columns
// width,height,goal (the goal cells as x:y separated by spaces).
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "maze/maze.h"

// The header's last columns, after a comma.
constexpr std::string_view MAZE_CSV_COLUMNS = "width,height,goal";
constexpr std::size_t MAZE_CSV_COLUMN_COUNT = 3;

// ", \"width\": 16, \"height\": 16, \"goal\": [[7, 7], [7, 8], [8, 7], [8, 8]]"
void append_maze_json_fields(std::string& out, const Maze& maze);
// ",16,16,7:7 7:8 8:7 8:8"; empty fields for a file that holds no maze.
void append_maze_csv_fields(std::string& out, const Maze& maze);
void append_no_maze_csv_fields(std::string& out);

// The grid of a row's width and height fields, when they are sides of 1 to 64.
std::optional<Grid> grid_of_fields(const std::string& width, const std::string& height);
