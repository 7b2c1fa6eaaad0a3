// Text services of text mode 3: the text window, clearing, text position and output.
#include <algorithm>

#include "pc/console.h"
#include "pc/video.h"
#include "ui/graphics.h"
#include "ui/graphics_state.h"

namespace {

int window_height() {
    return gfx::state().window.bottom - gfx::state().window.top + 1;
}
int window_width() {
    return gfx::state().window.right - gfx::state().window.left + 1;
}

std::uint8_t attribute() {
    const gfx::DrawingState& s = gfx::state();
    return static_cast<std::uint8_t>(((s.background & 7) << 4) | (s.text_colour & 15));
}

// Cell of the page, row and column 1-based.
std::uint8_t* cell(int row, int column) {
    return &pc::video()
                .text[static_cast<std::size_t>((row - 1) * pc::TEXT_COLUMNS + column - 1) * 2];
}

void blank(const gfx::TextWindow& area) {
    const std::uint8_t attr = attribute();
    for (int r = area.top; r <= area.bottom; ++r) {
        for (int c = area.left; c <= area.right; ++c) {
            cell(r, c)[0] = ' ';
            cell(r, c)[1] = attr;
        }
    }
}

// Moves the window's rows up by one and blanks its bottom row.
void scroll_window() {
    const gfx::TextWindow& w = gfx::state().window;
    const int bytes = window_width() * 2;
    for (int r = w.top; r < w.bottom; ++r) std::copy_n(cell(r + 1, w.left), bytes, cell(r, w.left));
    blank({w.bottom, w.left, w.bottom, w.right});
}

void home() {
    gfx::state().row = 1;
    gfx::state().column = 1;
    gfx::sync_cursor();
}

} // namespace

void set_text_window(int top, int left, int bottom, int right) {
    top = std::max(top, 1);
    left = std::max(left, 1);
    bottom = std::min(bottom, pc::TEXT_ROWS);
    right = std::min(right, pc::TEXT_COLUMNS);
    if (top > bottom || left > right) return; // nothing of it on the page
    gfx::state().window = {top, left, bottom, right};
    home();
}

void clear_screen(int area) {
    if (gfx::in_graphics_mode()) {
        pc::VideoMemory& v = pc::video();
        std::fill_n(v.pixels.begin(), static_cast<std::size_t>(v.width) * v.height, 0);
        return;
    }
    if (!gfx::in_text_mode()) return; // the terminal keeps its own screen
    if (area == CLEAR_SCREEN) {
        blank({1, 1, pc::TEXT_ROWS, pc::TEXT_COLUMNS});
    } else if (area == CLEAR_WINDOW) {
        blank(gfx::state().window);
    } else {
        return;
    }
    home();
}

void set_text_position(int row, int column) {
    gfx::state().row = std::clamp(row, 1, window_height());
    gfx::state().column = std::clamp(column, 1, window_width());
    gfx::sync_cursor();
}

void set_text_color(int colour) {
    gfx::state().text_colour = colour & 15;
}

void out_text(std::string_view text) {
    if (gfx::on_terminal()) {
        pc::console_write(text);
        return;
    }
    if (!gfx::in_text_mode()) return;
    gfx::DrawingState& s = gfx::state();
    const std::uint8_t attr = attribute();
    for (const char ch : text) {
        // Wrapping waits for the next character, so the last cell of a window can be
        // written without scrolling it.
        if (s.column > window_width()) {
            s.column = 1;
            ++s.row;
        }
        if (s.row > window_height()) {
            scroll_window();
            s.row = window_height();
        }
        std::uint8_t* c = cell(s.window.top + s.row - 1, s.window.left + s.column - 1);
        c[0] = static_cast<std::uint8_t>(ch);
        c[1] = attr;
        ++s.column;
    }
    gfx::sync_cursor();
}
