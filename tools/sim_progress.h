// A one-line progress bar on standard error, redrawn in place with a carriage return.
#pragma once
#include <string_view>

struct progress_bar {
    bool enabled = false; // off: every call does nothing
    int total = 0;
    int width = 79; // columns the line may take; below the terminal's width
    bool drawn = false;
};

// Draws "[#########---------]  12/290  NAME" for the maze about to run, done of total
// finished, cut to the width.
void show_progress(progress_bar& bar, int done, std::string_view maze_name);
// Clears the line, so that other output can be written.
void hide_progress(progress_bar& bar);
