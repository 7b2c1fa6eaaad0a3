// The main menu loop: the text desktop, the menu bar, the pull-down menus and the desktop
// put back after every command, until "Exit Program" is confirmed.
#pragma once
#include <cstdint>
#include <vector>

// The whole 80 x 25 text page as save_cells keeps it: 4000 bytes.
using TextScreen = std::vector<std::uint8_t>;

void main_menu_loop();

// The saved cells written back, palette index 6 light blue again, the cursor hidden and
// background colour 1.
void restore_desktop(const TextScreen& saved_screen);
