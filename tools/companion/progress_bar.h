// A one-line progress bar on standard error, redrawn in place with a carriage return.
#pragma once
#include <chrono>
#include <cstddef>
#include <string_view>

// How often the bar is redrawn at most when many workers finish mazes.
constexpr int PARALLEL_BAR_INTERVAL_MS = 50;

struct ProgressBar {
    bool enabled = false; // off: every call does nothing
    int total = 0;
    int width = 79; // columns the line may take; below the terminal's width
    bool drawn = false;
    int min_interval_ms = 0; // a bar on the screen is redrawn only this long after the last
    std::chrono::steady_clock::time_point drawn_at;
};

// A bar over total items: on only when standard error is a terminal, as wide as it allows.
ProgressBar progress_bar(std::size_t total, int min_interval_ms);
// The bar of a batch of count mazes on jobs workers: redrawn less often when many workers
// finish mazes.
ProgressBar batch_progress_bar(std::size_t count, int jobs);

// Draws "[#########---------]  12/290  NAME" for the maze about to run, done of total
// finished, cut to the width; skipped while a bar drawn less than min_interval_ms ago shows.
void show_progress(ProgressBar& bar, int done, std::string_view maze_name);
// Clears the line, so that other output can be written.
void hide_progress(ProgressBar& bar);
