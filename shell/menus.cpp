// The pull-down menus: their items, layout and dispatch, the way back to text mode after a
// graphics command, and the offer to save a new or edited maze.
#include "shell/menus.h"

#include <array>
#include <span>
#include <string_view>

#include "screens/generator_box.h"
#include "screens/maze_commands.h"
#include "screens/maze_editor.h"
#include "screens/run_simulation.h"
#include "shell/child_programs.h"
#include "shell/help_topics.h"
#include "shell/info_screens.h"
#include "ui/confirm.h"
#include "ui/fatal.h"
#include "ui/graphics.h"
#include "ui/menu.h"
#include "ui/text_window.h"

namespace {

struct PullDownMenu {
    MenuResult number; // its place on the bar
    std::string_view title;
    int title_column;
    int bottom; // the window's last row; it always hangs from row 10
    int left;
    int right;
    std::span<const std::string_view> items;
};

constexpr int JOINT_DOWN = 194; // ┬ where a pull-down's sides meet the bar box

constexpr std::array<std::string_view, 6> MAZE_ITEMS = {
    "1 New Maze", "2 Generate Maze", "3 Edit Maze", "4 Load Maze", "5 Save Maze", "6 Delete Maze"};
constexpr std::array<std::string_view, 2> SIMULATE_ITEMS = {"1 Run Mouse -  Top View",
                                                            "2 Mouse Running Speed"};
constexpr std::array<std::string_view, 2> EXIT_ITEMS = {"1 DOS Shell", "2 Exit Program"};
constexpr std::array<std::string_view, 7> HELP_ITEMS = {HELP_TOPICS[0].item,
                                                        HELP_TOPICS[1].item,
                                                        HELP_TOPICS[2].item,
                                                        HELP_TOPICS[3].item,
                                                        HELP_TOPICS[4].item,
                                                        "6 Date/Time",
                                                        "7 About"};

constexpr std::string_view HELP_TOPIC_STATUS = "\x18 \x19 PgUp PgDn - Scroll Text  [Esc] - Cancel";

const PullDownMenu MAZE = {MAZE_MENU, "Maze", 12, 17, 11, 29, MAZE_ITEMS};
const PullDownMenu SIMULATE = {SIMULATE_MENU, "Simulate", 28, 13, 27, 53, SIMULATE_ITEMS};
const PullDownMenu EXIT_QUIT = {EXIT_MENU, "Exit/Quit", 46, 13, 45, 62, EXIT_ITEMS};
const PullDownMenu HELP = {HELP_MENU, "F1- Help", 64, 18, 42, 72, HELP_ITEMS};

// Draws the menu hanging from the bar and runs its selection loop: an item number, or
// the key (Esc, F1, Left, Right) that closed it.
MenuResult open_menu(const PullDownMenu& menu) {
    const int count = static_cast<int>(menu.items.size());
    const int item_column = menu.left + 2;
    put_text(9, menu.title_column, MENU_CURRENT_COLOUR, menu.title);
    open_window(10, menu.left, menu.bottom, menu.right, FRAME_SINGLE, 1, 14, 15, "");
    put_char(10, menu.left, JOINT_DOWN);
    put_char(10, menu.right, JOINT_DOWN);
    list_items(11, item_column, MENU_ITEM_COLOUR, 1, count, menu.items);
    return pull_down(menu.items, '1', '0' + count, 11, item_column, 1);
}

// What a key that closed a menu asks of the main loop.
MenuResult leave_menu(const PullDownMenu& menu, MenuResult key) {
    switch (key) {
    case MenuResult::f1:
        return HELP_MENU;
    case MenuResult::left:
        return menu.number == MAZE_MENU ? HELP_MENU : menu_item(item_number(menu.number) - 1);
    case MenuResult::right:
        return menu.number == HELP_MENU ? MAZE_MENU : menu_item(item_number(menu.number) + 1);
    default:
        return CHOOSE_FROM_BAR;
    }
}

void back_to_text() {
    if (set_video_mode(MODE_TEXT) == 0) fatal_stop("Can't set video mode !!!");
}

// Shown on the clean desktop, after the text mode is back.
void offer_to_save(const TextScreen& saved_screen) {
    restore_desktop(saved_screen);
    if (confirm("Save Maze Currently in Memory", 5) == 1) save_maze();
}

} // namespace

MenuResult maze_menu(const TextScreen& saved_screen) {
    const MenuResult choice = open_menu(MAZE);
    switch (item_number(choice)) {
    case 1:
        new_maze();
        back_to_text();
        return CHOOSE_FROM_BAR;
    case 2:
        if (generate_maze() == 0) return CHOOSE_FROM_BAR;
        back_to_text();
        offer_to_save(saved_screen);
        return CHOOSE_FROM_BAR;
    case 3:
        edit_maze();
        back_to_text();
        offer_to_save(saved_screen);
        return CHOOSE_FROM_BAR;
    case 4:
        if (load_maze() == 0) return CHOOSE_FROM_BAR;
        back_to_text();
        return CHOOSE_FROM_BAR;
    case 5:
        save_maze();
        return CHOOSE_FROM_BAR;
    case 6:
        delete_maze();
        return CHOOSE_FROM_BAR;
    default:
        return leave_menu(MAZE, choice);
    }
}

MenuResult simulate_menu() {
    const MenuResult choice = open_menu(SIMULATE);
    switch (item_number(choice)) {
    case 1:
        run_simulation(); // comes back in text mode itself
        return CHOOSE_FROM_BAR;
    case 2:
        choose_speed();
        return CHOOSE_FROM_BAR;
    default:
        return leave_menu(SIMULATE, choice);
    }
}

MenuResult exit_menu() {
    const MenuResult choice = open_menu(EXIT_QUIT);
    switch (item_number(choice)) {
    case 1:
        shell_to_dos();
        return CHOOSE_FROM_BAR;
    case 2:
        return EXIT_REQUESTED;
    default:
        return leave_menu(EXIT_QUIT, choice);
    }
}

MenuResult help_menu() {
    const MenuResult choice = open_menu(HELP);
    const int item = item_number(choice);
    if (item >= 1 && item <= 5) {
        status_line(5, 15, HELP_TOPIC_STATUS);
        show_help_topic(HELP_TOPICS[item - 1].file);
        return CHOOSE_FROM_BAR;
    }
    switch (item) {
    case 6:
        show_date_time();
        return CHOOSE_FROM_BAR;
    case 7:
        show_about_box();
        return CHOOSE_FROM_BAR;
    default:
        return leave_menu(HELP, choice);
    }
}
