// quorvan-sim's outputs: one JSON object per maze per line, a readable table, or CSV rows.
#pragma once
#include <string>
#include <string_view>

#include "tools/sim_run.h"

// Appends the maze's JSON object and a newline.
void append_json(std::string& out, std::string_view maze_name, const Simulation& sim);

std::string table_header();
// Appends the maze's table row and a newline.
void append_table_row(std::string& out, std::string_view maze_name, const Simulation& sim);

// The CSV header row and one row per maze, each ending in a newline; empty fields where a
// phase did not run or there is no route.
std::string csv_header();
void append_csv_row(std::string& out, std::string_view maze_name, const Simulation& sim);
// The row of a file that holds no maze: "unreadable" in the result column, the others empty.
void append_csv_unreadable_row(std::string& out, std::string_view maze_name);
constexpr std::string_view CSV_UNREADABLE = "unreadable";

// Changes of heading along a route of neighbouring cells.
int count_turns(const std::vector<std::uint8_t>& cells);
