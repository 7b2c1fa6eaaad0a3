// Selection loops of the menu bar and the pull-down menus. Only the text colour
// of the current item changes; the items keep the window's background.
#include "ui/menu.h"

#include <algorithm>

#include "ui/keyboard.h"
#include "ui/text_window.h"

namespace {

// Item numbers the loops may use: no more than the items there are.
int usable(int count, std::span<const std::string_view> items) {
    // A count of 5 with 3 items gives 3, a negative one gives 0. The loops index items without a
    // check of their own and rely on this.
    return std::clamp(count, 0, static_cast<int>(items.size()));
}

} // namespace

void list_items(int row, int column, int colour, int step, int count,
                std::span<const std::string_view> items) {
    count = usable(count, items);
    for (int k = 0; k < count; ++k) put_text(row + k * step, column, colour, items[k]);
}

MenuResult menu_bar(std::span<const std::string_view> items, int count, int row, int column,
                    int gap) {
    count = usable(count, items);
    // Without items there is no heading 1 to draw, so the bar ends as if Esc had been pressed.
    if (count == 0) return MenuResult::esc;
    auto draw = [&](int heading, int colour) {
        // Headings count from 1, items from 0. With a gap of 3, heading 3 starts 26 columns right
        // of column.
        put_text(row, column + (heading - 1) * (gap + MENU_HEADING_WIDTH), colour,
                 items[heading - 1]);
    };
    int current = 1;
    for (;;) {
        draw(current, MENU_CURRENT_COLOUR);
        const int key = read_bar_key();
        switch (key) {
        case KEY_ENTER:
        case KEY_UP:
        case KEY_DOWN:
            // Returns before the redraw below, so the chosen heading stays highlighted; F1 does
            // the same, while Esc first puts the plain colour back.
            return menu_item(current);
        case KEY_F1:
            return MenuResult::f1;
        default:
            break;
        }
        draw(current, MENU_ITEM_COLOUR);
        if (key == KEY_ESC) return MenuResult::esc;
        // Wraps at both ends: with 4 headings, Left on 1 goes to 4 and Right on 4 goes to 1.
        if (key == KEY_LEFT) current = current == 1 ? count : current - 1;
        if (key == KEY_RIGHT) current = current == count ? 1 : current + 1;
    }
}

MenuResult pull_down(std::span<const std::string_view> items, int first_key, int last_key, int row,
                     int column, int step) {
    const int count = usable(last_key - '0', items);
    if (count == 0) return MenuResult::esc;
    // Lowered to match the items: with 3 of them a last_key of '5' becomes '3', and read_menu_key
    // then refuses '4' and '5'.
    last_key = '0' + count;
    auto draw = [&](int item, int colour) {
        put_text(row + (item - 1) * step, column, colour, items[item - 1]);
    };
    int current = 1;
    for (;;) {
        draw(current, MENU_CURRENT_COLOUR);
        const int key = read_menu_key(first_key, last_key);
        if (key == KEY_ENTER) return menu_item(current);
        // Plain again before the key is acted on, so a move never leaves two items highlighted.
        // Enter has already returned with its item still lit.
        draw(current, MENU_ITEM_COLOUR);
        switch (key) {
        case KEY_ESC:
            return MenuResult::esc;
        case KEY_F1:
            return MenuResult::f1;
        case KEY_LEFT:
            return MenuResult::left;
        case KEY_RIGHT:
            return MenuResult::right;
        case KEY_UP:
            current = current == 1 ? count : current - 1;
            break;
        case KEY_DOWN:
            current = current == count ? 1 : current + 1;
            break;
        default:
            if (key >= first_key && key <= last_key) {
                // A hot key chooses without Enter, so its item is highlighted here first: '3'
                // lights and returns item 3.
                draw(key - '0', MENU_CURRENT_COLOUR);
                return menu_item(key - '0');
            }
        }
    }
}
