// The maze commands that work with whole mazes and maze files: New, Load, Save, Delete.
#pragma once
#include <string_view>

// The chooser's place on the screen and its page of rows, for Load and Delete.
constexpr int CHOOSER_TOP = 10;
constexpr int CHOOSER_COLUMN = 30;
constexpr int CHOOSER_ROWS = 10;
constexpr std::string_view MAZE_PATTERN = ".\\*.MAZ";

// The empty maze from NEWMAZE.DAT, shown in graphics until a key is pressed.
void new_maze();
// A maze file chosen with the chooser, shown with its name until a key is pressed.
// Returns 1 when a maze was loaded, 0 when the user cancelled.
int load_maze();
// current_maze into .\MAZ\ under a name the user types, asking before overwriting.
void save_maze();
// A maze file chosen with the chooser, deleted once the user confirms.
void delete_maze();
