// The menu bar and pull-down menus: item lists and their selection loops.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

constexpr int MENU_CURRENT_COLOUR = 10; // light green
constexpr int MENU_ITEM_COLOUR = 11;    // light cyan

// What a menu loop returns: the number of the item chosen (1 and up), or the key that left
// the menu, by its key code; none is no choice at all.
enum class MenuResult : std::int16_t { none = 0, esc = 27, f1 = 59, left = 75, right = 77 };

constexpr MenuResult menu_item(int number) {
    return static_cast<MenuResult>(number);
}
// The item number of a result, 0 for a key or none.
constexpr int item_number(MenuResult result) {
    const int value = static_cast<int>(result);
    return value >= 1 && value < static_cast<int>(MenuResult::esc) ? value : 0;
}

constexpr int MENU_HEADING_WIDTH = 10;

// items[k] at (row + k * step, column) in colour, k = 0 .. count - 1.
void list_items(int row, int column, int colour, int step, int count,
                std::span<const std::string_view> items);

// Heading i at (row, column + (i - 1) * (gap + 10)), starting at heading 1.
// Returns the heading number (Enter, Up, Down), esc or f1.
MenuResult menu_bar(std::span<const std::string_view> items, int count, int row, int column,
                    int gap);

// Item i at (row + (i - 1) * step, column); hot keys first_key ('1') to last_key.
// Returns the item number (Enter or its hot key), esc, f1, left or right.
MenuResult pull_down(std::span<const std::string_view> items, int first_key, int last_key, int row,
                     int column, int step);
