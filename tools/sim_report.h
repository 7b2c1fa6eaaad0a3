// quorvan-sim's two outputs: one JSON object per maze per line, or a readable table.
#pragma once
#include <string>
#include <string_view>

#include "tools/sim_run.h"

// Appends the maze's JSON object and a newline.
void append_json(std::string& out, std::string_view maze_name, const simulation& sim);

std::string table_header();
// Appends the maze's table row and a newline.
void append_table_row(std::string& out, std::string_view maze_name, const simulation& sim);

// Changes of heading along a route of neighbouring cells.
int count_turns(const std::vector<std::uint8_t>& cells);
