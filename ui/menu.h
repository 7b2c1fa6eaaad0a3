// The menu bar and pull-down menus: item lists and their selection loops.
#pragma once
#include <span>
#include <string_view>

constexpr int MENU_CURRENT_COLOUR = 10; // light green
constexpr int MENU_ITEM_COLOUR = 11;    // light cyan

// Codes the loops return besides an item number.
constexpr int MENU_ESC = 27;
constexpr int MENU_F1 = 59;
constexpr int MENU_LEFT = 75;
constexpr int MENU_RIGHT = 77;

constexpr int MENU_HEADING_WIDTH = 10;

// items[k] at (row + k * step, column) in colour, k = 0 .. count - 1.
void list_items(int row, int column, int colour, int step, int count,
                std::span<const std::string_view> items);

// Heading i at (row, column + (i - 1) * (gap + 10)), starting at heading 1.
// Returns the heading number (Enter, Up, Down), 27 (Esc) or 59 (F1).
int menu_bar(std::span<const std::string_view> items, int count, int row, int column, int gap);

// Item i at (row + (i - 1) * step, column); hot keys first_key ('1') to last_key.
// Returns the item number (Enter or its hot key), 27, 59, 75 or 77.
int pull_down(std::span<const std::string_view> items, int first_key, int last_key, int row,
              int column, int step);
