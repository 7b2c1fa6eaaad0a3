// The four pull-down menus under the menu bar. Each draws itself on the clean desktop,
// runs the chosen command and returns the next menu choice for the main loop.
#pragma once
#include "shell/main_menu.h"
#include "ui/menu.h"

// Menu choices, as the bar returns them: none the menu bar, headings 1..4 open that menu at
// once, Esc asks "Exit Program", F1 at the bar is the Help menu.
constexpr MenuResult CHOOSE_FROM_BAR = MenuResult::none;
constexpr MenuResult MAZE_MENU = menu_item(1);
constexpr MenuResult SIMULATE_MENU = menu_item(2);
constexpr MenuResult EXIT_MENU = menu_item(3);
constexpr MenuResult HELP_MENU = menu_item(4);
constexpr MenuResult EXIT_REQUESTED = MenuResult::esc;
constexpr MenuResult HELP_KEY = MenuResult::f1;

// The saved desktop is put back before the offer to save a generated or edited maze.
MenuResult maze_menu(const TextScreen& saved_screen);
MenuResult simulate_menu();
MenuResult exit_menu();
MenuResult help_menu();
