// The main menu loop. The desktop is drawn once and kept as a saved screen; every command
// draws over it and the loop writes the saved screen back afterwards.
#include "shell/main_menu.h"

#include <array>
#include <new>
#include <string_view>

#include "shell/menus.h"
#include "ui/confirm.h"
#include "ui/fatal.h"
#include "ui/graphics.h"
#include "ui/menu.h"
#include "ui/text_window.h"

namespace {

constexpr int DESKTOP_COLOUR = 6; // remapped to light blue
constexpr long DESKTOP_PALETTE_VALUE = 0x3F1515;

constexpr std::array<std::string_view, 4> BAR_HEADINGS = {"   Maze   ", " Simulate ", " Exit/Quit",
                                                          " F1- Help "};

constexpr std::string_view HEADER_TITLE =
    "Quorvan  -  Micromouse Contest Simulator  1.0   All Rights Reserved";
constexpr std::string_view HEADER_OWNERSHIP_END = "Written for the micromouse community";
constexpr std::string_view DESKTOP_STATUS =
    "\x18 \x19 \x1b \x1a - Change Option  [Enter] - Select  [Esc] - Exit  [F1] - Help";

void draw_desktop() {
    // The mode comes before the palette and cursor calls, because setting a mode puts those back
    // to their defaults.
    if (set_video_mode(MODE_TEXT) == 0) fatal_stop("Can't set video mode !!!");
    remap_palette(DESKTOP_COLOUR, DESKTOP_PALETTE_VALUE);
    set_background_color(DESKTOP_COLOUR);
    clear_screen(CLEAR_SCREEN);
    set_cursor_shape(0x0607);
    display_cursor(0);
    set_text_color(15);
    fill_cells(5, 1, 24, 80, CHAR_SHADE);
    header_band(HEADER_TITLE);
    put_text(3, 41, 15, HEADER_OWNERSHIP_END);
    status_line(1, 15, DESKTOP_STATUS);
    open_window(8, 6, 10, 74, FRAME_SINGLE, 1, 14, 15, "");
    // Each heading is 10 characters wide with 8 blanks between, so they start in columns 9, 27, 45
    // and 63. Keep this text in step with BAR_HEADINGS.
    put_text(9, 9, 11, "   Maze            Simulate          Exit/Quit         F1- Help ");
}

MenuResult choose_from_bar() {
    return menu_bar(BAR_HEADINGS, 4, 9, 9, 8);
}

} // namespace

// The saved cells hold only characters and attributes, so the palette entry, cursor and background
// colour have to be set separately.
void restore_desktop(const TextScreen& saved_screen) {
    restore_cells(1, 1, 25, 80, saved_screen);
    remap_palette(DESKTOP_COLOUR, DESKTOP_PALETTE_VALUE);
    display_cursor(0);
    set_background_color(1);
}

void main_menu_loop() {
    draw_desktop();
    TextScreen saved_screen;
    try {
        // Reserving the space up front turns a lack of memory into the fatal message before
        // anything is saved.
        saved_screen.reserve(saved_cells_size(1, 1, 25, 80));
    } catch (const std::bad_alloc&) {
        fatal_stop("Insufficient Memory to run program !!!");
    }
    save_cells(1, 1, 25, 80, saved_screen);

    // menu_choice carries the next step from pass to pass. Right in the Maze menu returns
    // SIMULATE_MENU, so that menu opens next without a stop at the bar.
    MenuResult menu_choice = choose_from_bar();
    for (;;) {
        if (menu_choice == CHOOSE_FROM_BAR) menu_choice = choose_from_bar();
        if (menu_choice == MAZE_MENU) {
            // This menu alone gets the saved screen: it puts the desktop back itself before
            // offering to save a maze.
            menu_choice = maze_menu(saved_screen);
        } else if (menu_choice == SIMULATE_MENU) {
            menu_choice = simulate_menu();
        } else if (menu_choice == EXIT_MENU) {
            menu_choice = exit_menu();
        } else if (menu_choice == HELP_MENU || menu_choice == HELP_KEY) {
            menu_choice = help_menu();
        } else if (menu_choice == EXIT_REQUESTED) {
            // "Exit Program" only returns EXIT_REQUESTED, so the question appears one pass later,
            // on the restored desktop. Any answer but 1 goes back to the bar.
            if (confirm("Exit Program", 5) == 1) return;
            menu_choice = CHOOSE_FROM_BAR;
        }
        restore_desktop(saved_screen);
    }
}
