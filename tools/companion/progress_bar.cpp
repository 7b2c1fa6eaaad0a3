// The progress bar of a companion's run over many files.
#include "tools/companion/progress_bar.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "base/terminal.h"
#include "tools/companion/text_escape.h"

namespace {

constexpr int BAR_WIDTH = 30;

// Whole-number division rounds the bar down: 12 of 290 fills 30 * 12 / 290 = 1 place, and it is
// full only when done equals total. A total of 0 draws an empty bar instead of dividing by it.
// done must not pass total, or the count of dashes would fall below zero.
std::string progress_line(int done, int total, std::string_view maze_name, std::size_t width) {
    const int filled = total > 0 ? BAR_WIDTH * done / total : 0;
    // Built by appending: GCC 12 warns falsely on "literal" + std::string&& in a Release build.
    std::string line = "[";
    line.append(static_cast<std::size_t>(filled), '#');
    line.append(static_cast<std::size_t>(BAR_WIDTH - filled), '-');
    line += ']';
    const std::string count = std::to_string(total);
    std::string number = std::to_string(done);
    // Pads done to the width of total, so 12 of 290 becomes " 12/290" and the name does not shift
    // as the count grows. The min keeps the unsigned subtraction from wrapping.
    number.insert(0, count.size() - std::min(count.size(), number.size()), ' ');
    line += "  ";
    line += number;
    line += '/';
    line += count;
    line += "  ";
    line += terminal_text(maze_name);
    if (line.size() > width) {
        line.resize(width);
        // No half a character at the end.
        std::size_t last = line.size();
        while (last > 0 && (static_cast<unsigned char>(line[last - 1]) & 0xC0) == 0x80) --last;
        // The loop has stepped back over UTF-8 continuation bytes, so this is the lead byte of the
        // last character. If a cut left two bytes of a character led by 0xE2, 2 is less than its
        // length of 3 and both go; a whole character stays.
        if (last > 0 && static_cast<unsigned char>(line[last - 1]) >= 0xC0) {
            const auto lead = static_cast<unsigned char>(line[last - 1]);
            const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
            if (line.size() - (last - 1) < length) line.resize(last - 1);
        }
    }
    return line;
}

} // namespace

void show_progress(ProgressBar& bar, int done, std::string_view maze_name) {
    if (!bar.enabled) return;
    const auto now = std::chrono::steady_clock::now();
    // The wait applies only while a bar is on the screen, so the first call draws, and so does the
    // first one after hide_progress.
    if (bar.drawn && now - bar.drawn_at < std::chrono::milliseconds(bar.min_interval_ms)) return;
    bar.drawn_at = now;
    const auto width = static_cast<std::size_t>(bar.width > 0 ? bar.width : 0);
    std::string line = progress_line(done, bar.total, maze_name, width);
    line.resize(width, ' '); // covers a longer line drawn before
    std::fprintf(stderr, "\r%s", line.c_str());
    std::fflush(stderr);
    bar.drawn = true;
}

// Overwrites the line with spaces and returns to its start, so that the next output begins in the
// first column. Without a drawn bar it writes nothing.
void hide_progress(ProgressBar& bar) {
    if (!bar.drawn) return;
    std::fprintf(stderr, "\r%s\r", std::string(static_cast<std::size_t>(bar.width), ' ').c_str());
    std::fflush(stderr);
    bar.drawn = false;
}

ProgressBar progress_bar(std::size_t total, int min_interval_ms) {
    ProgressBar bar;
    bar.enabled = base::stderr_is_terminal();
    bar.total = static_cast<int>(total);
    // Stays one column short of the terminal and never above 79: 60 columns give 59, and 120 give
    // 79. A reported width of 1 or less leaves the default.
    if (const int columns = base::stderr_columns(); columns > 1)
        bar.width = std::min(79, columns - 1);
    bar.min_interval_ms = min_interval_ms;
    return bar;
}

// With one worker the interval is 0, so each maze is shown.
ProgressBar batch_progress_bar(std::size_t count, int jobs) {
    return progress_bar(count, jobs > 1 ? PARALLEL_BAR_INTERVAL_MS : 0);
}
