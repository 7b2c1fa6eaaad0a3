// The four pull-down menus under the menu bar. Each draws itself on the clean desktop,
// runs the chosen command and returns the next menu choice for the main loop.
#pragma once
#include <cstdint>

#include "shell/main_menu.h"

// Menu choices: 0 the menu bar, 1..4 open that menu at once, 27 ask "Exit Program",
// 59 F1 at the bar (the Help menu).
constexpr std::int16_t CHOOSE_FROM_BAR = 0;
constexpr std::int16_t MAZE_MENU = 1;
constexpr std::int16_t SIMULATE_MENU = 2;
constexpr std::int16_t EXIT_MENU = 3;
constexpr std::int16_t HELP_MENU = 4;
constexpr std::int16_t EXIT_REQUESTED = 27;
constexpr std::int16_t HELP_KEY = 59;

// The saved desktop is put back before the offer to save a generated or edited maze.
std::int16_t maze_menu(const text_screen& saved_screen);
std::int16_t simulate_menu();
std::int16_t exit_menu();
std::int16_t help_menu();
