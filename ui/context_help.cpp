// The context help viewer. Line k of the file goes to row top + k from column
// left + 3; what would fall off the screen is not written.
#include "ui/context_help.h"

#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "pc/dos.h"
#include "ui/fatal.h"
#include "ui/graphics.h"
#include "ui/keyboard.h"
#include "ui/text_window.h"

namespace {

constexpr std::string_view NO_MEMORY = "Insufficient memory to run program !!!";

// Only the lines from the title row down to row 25 are ever shown, each at most
// HELP_LINE_LENGTH characters and its line end: what lies beyond these bytes never shows.
constexpr std::size_t HELP_READ_BYTES = 64 * 1024;
static_assert(HELP_READ_BYTES >= static_cast<std::size_t>(25 * (HELP_LINE_LENGTH + 2)));

// The file as read in text mode: CR LF becomes LF and Ctrl-Z ends the text.
std::string text_mode(std::string_view bytes) {
    std::string text;
    for (const char ch : bytes) {
        if (ch == 0x1A) break;
        if (ch == '\n' && !text.empty() && text.back() == '\r') text.pop_back();
        text += ch;
    }
    return text;
}

// Splits the text into its lines, without their ends; a line of more than
// HELP_LINE_LENGTH characters goes on as the next line.
std::vector<std::string_view> split_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.size() > HELP_LINE_LENGTH) {
            line = line.substr(0, HELP_LINE_LENGTH);
            text.remove_prefix(HELP_LINE_LENGTH);
        } else {
            text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        }
        lines.push_back(line);
    }
    return lines;
}

} // namespace

void show_help(std::string_view file, int top, int left, int bottom, int right) {
    const long background = get_background_color();
    const base::ReadResult read = pc::dos::read_file_start(file, HELP_READ_BYTES);
    if (read.error == base::ReadError::no_memory) fatal_stop(NO_MEMORY);
    if (!read.ok()) fatal_cant_open(file); // a folder, a pipe or a device as well
    const std::string text = text_mode(read.bytes);
    const std::vector<std::string_view> lines = split_lines(text);

    // The saved area: the window with its shadow, and whatever a text too long or
    // too wide for the window covers beyond them on the screen.
    int last_row = bottom + 1;
    int last_column = right + 2;
    for (std::size_t k = 0; k < lines.size() && top + 1 + static_cast<int>(k) <= 25; ++k) {
        last_row = std::max(last_row, top + 1 + static_cast<int>(k));
        if (!lines[k].empty()) {
            const int end = left + 3 + static_cast<int>(lines[k].size()) - 1;
            last_column = std::max(last_column, std::min(end, 80));
        }
    }
    std::vector<std::uint8_t> saved;
    try {
        saved.reserve(saved_cells_size(top, left, last_row, last_column));
    } catch (const std::bad_alloc&) {
        fatal_stop(NO_MEMORY);
    }
    save_cells(top, left, last_row, last_column, saved);

    open_window(top, left, bottom, right, FRAME_DOUBLE, 5, 11, 14, " ");
    int row = top + 1;
    for (const std::string_view line : lines) {
        if (row > 25) break; // below the screen nothing is written
        put_text(row++, left + 3, 15, line);
    }
    wait_key();
    restore_cells(top, left, last_row, last_column, saved);
    set_background_color(background);
}
