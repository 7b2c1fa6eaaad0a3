// Text windows drawn through the text services; saving and restoring read and
// write the colour text page directly.
#include "ui/text_window.h"

#include <algorithm>

#include "pc/video.h"
#include "ui/graphics.h"

// Draws text, frames and cleared windows on the colour text screen, and copies rectangles of cells
// out of the text page and back. Drawing depends on state held by the text services: the text
// colour, the background colour and the text window. A window is therefore made in order, by
// setting the background, clearing the area and drawing over it. save_cells and restore_cells walk
// a rectangle in the same order, which is what returns each cell to its place.
const FrameChars single_frame_chars = {218, 196, 191, 179, 217, 192, 194, 180, 193, 195, 197};
// Both sets follow the order of the FRAME_ indices, so one index fits either: FRAME_VERTICAL picks
// 179 or 186.
const FrameChars double_frame_chars = {201, 205, 187, 186, 188, 200, 203, 185, 202, 204, 206};

namespace {

bool on_screen(int row, int column) {
    return row >= 1 && row <= pc::TEXT_ROWS && column >= 1 && column <= pc::TEXT_COLUMNS;
}

// Clears the part of the rectangle that lies on the screen in the current
// background; the text window is left at the full screen.
void clear_area(int top, int left, int bottom, int right) {
    top = std::max(top, 1);
    left = std::max(left, 1);
    // A window ending on row 25 has its shadow down to row 26; the cut keeps the part that shows.
    bottom = std::min(bottom, pc::TEXT_ROWS);
    right = std::min(right, pc::TEXT_COLUMNS);
    if (top <= bottom && left <= right) {
        set_text_window(top, left, bottom, right);
        clear_screen(CLEAR_WINDOW);
    }
    set_text_window(1, 1, pc::TEXT_ROWS, pc::TEXT_COLUMNS);
}

// Byte offset of cell (row, column) in the text page.
std::size_t page_offset(int row, int column) {
    // Two bytes a cell and 160 a row: row 2, column 3 is at 160 + 4 = 164.
    return static_cast<std::size_t>(row - 1) * pc::TEXT_COLUMNS * 2 +
           static_cast<std::size_t>(column - 1) * 2;
}

} // namespace

void put_text(int row, int column, int colour, std::string_view text) {
    // Set before the screen test, so the colour changes even when nothing is written.
    set_text_color(colour);
    if (!on_screen(row, column)) return;
    set_text_position(row, column);
    // From column 78 there is room for 80 - 78 + 1 = 3 characters.
    out_text(text.substr(0, std::min<std::size_t>(text.size(), pc::TEXT_COLUMNS - column + 1)));
}

void put_char(int row, int column, std::uint8_t ch) {
    if (!on_screen(row, column)) return;
    const char text = static_cast<char>(ch);
    set_text_position(row, column);
    out_text(std::string_view(&text, 1));
}

void fill_cells(int top, int left, int bottom, int right, std::uint8_t ch) {
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) put_char(row, column, ch);
    }
}

void draw_frame(int top, int left, int bottom, int right, int style, int frame_colour,
                int title_colour, std::string_view title) {
    const FrameChars& f = style == FRAME_SINGLE ? single_frame_chars : double_frame_chars;
    set_text_color(frame_colour);
    fill_cells(top, left, top, left, f[FRAME_TOP_LEFT]);
    // The sides stop one cell short of the corners. In a frame two columns wide left + 1 passes
    // right - 1, and fill_cells draws nothing.
    fill_cells(top, left + 1, top, right - 1, f[FRAME_HORIZONTAL]);
    fill_cells(top, right, top, right, f[FRAME_TOP_RIGHT]);
    fill_cells(top + 1, right, bottom - 1, right, f[FRAME_VERTICAL]);
    fill_cells(bottom, right, bottom, right, f[FRAME_BOTTOM_RIGHT]);
    fill_cells(bottom, left + 1, bottom, right - 1, f[FRAME_HORIZONTAL]);
    fill_cells(bottom, left, bottom, left, f[FRAME_BOTTOM_LEFT]);
    fill_cells(top + 1, left, bottom - 1, left, f[FRAME_VERTICAL]);
    if (title.empty()) return;
    // The joints replace cells of the sides drawn above, so the title bar has to come after them.
    fill_cells(top + 2, left, top + 2, left, f[FRAME_JOINT_LEFT_SIDE]);
    fill_cells(top + 2, left + 1, top + 2, right - 1, f[FRAME_HORIZONTAL]);
    fill_cells(top + 2, right, top + 2, right, f[FRAME_JOINT_RIGHT_SIDE]);
    const int length = static_cast<int>(title.size());
    // Centres the title between the sides: in columns 10 to 40 a title of 9 starts at 11 + (30 -
    // 9) / 2 = 21, with 10 cells free on either side.
    put_text(top + 1, left + 1 + (right - left - length) / 2, title_colour, title);
}

void open_window(int top, int left, int bottom, int right, int style, int background,
                 int frame_colour, int title_colour, std::string_view title) {
    // The shadow goes first, one row down and two columns right; the window then covers all of it
    // but the bottom row and the two right columns.
    set_background_color(0);
    clear_area(top + 1, left + 2, bottom + 1, right + 2);
    set_background_color(background);
    clear_area(top, left, bottom, right);
    if (style != FRAME_NONE)
        draw_frame(top, left, bottom, right, style, frame_colour, title_colour, title);
}

void status_line(int background, int colour, std::string_view text) {
    set_background_color(background);
    clear_area(pc::TEXT_ROWS, 1, pc::TEXT_ROWS, pc::TEXT_COLUMNS);
    if (!text.empty()) put_text(pc::TEXT_ROWS, 3, colour, text);
}

void header_band(std::string_view text) {
    set_background_color(1);
    clear_area(1, 1, 4, pc::TEXT_COLUMNS);
    // The empty title keeps draw_frame from putting a dividing line on row 3, where the notice
    // goes.
    draw_frame(1, 1, 4, pc::TEXT_COLUMNS, FRAME_DOUBLE, 14, 1, "");
    put_text(2, 5, 15, text);
    put_text(3, 5, 15, HEADER_NOTICE);
}

std::size_t saved_cells_size(int top, int left, int bottom, int right) {
    // An inside-out rectangle has no cells; without this test a negative height or width would
    // convert to a huge size.
    if (bottom < top || right < left) return 0;
    return static_cast<std::size_t>(bottom - top + 1) * static_cast<std::size_t>(right - left + 1) *
           2;
}

void save_cells(int top, int left, int bottom, int right, std::vector<std::uint8_t>& buffer) {
    buffer.assign(saved_cells_size(top, left, bottom, right), 0);
    const auto& page = pc::video().text;
    std::size_t at = 0;
    for (int column = left; column <= right; ++column) {
        for (int row = top; row <= bottom; ++row, at += 2) {
            // The loop header moves at on even for a skipped cell, so cells off the screen keep
            // their two bytes and later ones stay in step.
            if (!on_screen(row, column)) continue;
            buffer[at] = page[page_offset(row, column)];
            buffer[at + 1] = page[page_offset(row, column) + 1];
        }
    }
}

void restore_cells(int top, int left, int bottom, int right,
                   const std::vector<std::uint8_t>& buffer) {
    // The buffer holds no coordinates, so the rectangle must have the height it was saved with, or
    // the cells land in the wrong rows.
    auto& page = pc::video().text;
    std::size_t at = 0;
    for (int column = left; column <= right; ++column) {
        for (int row = top; row <= bottom; ++row, at += 2) {
            // at only grows, so once the buffer runs out no later cell can be filled and the whole
            // copy ends.
            if (at + 1 >= buffer.size()) return;
            if (!on_screen(row, column)) continue;
            page[page_offset(row, column)] = buffer[at];
            page[page_offset(row, column) + 1] = buffer[at + 1];
        }
    }
}
