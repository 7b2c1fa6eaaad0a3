// Text windows of the colour text screen: text and cells, frames, windows with a
// shadow, the status line, the header band, and saving and restoring rectangles.
// Rows 1..25 and columns 1..80; rectangles (top, left, bottom, right), inclusive.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

constexpr int FRAME_NONE = 0;
constexpr int FRAME_SINGLE = 1;
constexpr int FRAME_DOUBLE = 2; // any style other than 0 and 1 draws the double frame

// Indices into a frame character set.
constexpr int FRAME_TOP_LEFT = 0;
constexpr int FRAME_HORIZONTAL = 1;
constexpr int FRAME_TOP_RIGHT = 2;
constexpr int FRAME_VERTICAL = 3;
constexpr int FRAME_BOTTOM_RIGHT = 4;
constexpr int FRAME_BOTTOM_LEFT = 5;
constexpr int FRAME_JOINT_DOWN = 6;
constexpr int FRAME_JOINT_RIGHT_SIDE = 7;
constexpr int FRAME_JOINT_UP = 8;
constexpr int FRAME_JOINT_LEFT_SIDE = 9;
constexpr int FRAME_CROSS = 10;

using FrameChars = std::array<std::uint8_t, 11>;
extern const FrameChars single_frame_chars;
extern const FrameChars double_frame_chars;

constexpr std::uint8_t CHAR_SHADE = 176; // desktop pattern and empty field cells
constexpr std::uint8_t CHAR_SPACE = 32;

// The ownership line the header band writes at row 3, column 5 (columns 5..37);
// the desktop continues row 3 from column 41.
constexpr std::string_view HEADER_NOTICE = "Copyright (c) The Quorvan Authors";

// Text at (row, column) in colour on the current background. Whatever would
// fall beyond column 80 is not written.
void put_text(int row, int column, int colour, std::string_view text);
// One character in the current colours.
void put_char(int row, int column, std::uint8_t ch);
// ch in every cell of the rectangle, row by row, in the current colours.
// Cells off the screen are skipped.
void fill_cells(int top, int left, int bottom, int right, std::uint8_t ch);

// The frame on the rectangle's outer cells; a nonempty title adds a title bar.
void draw_frame(int top, int left, int bottom, int right, int style, int frame_colour,
                int title_colour, std::string_view title);
// A cleared window with a black shadow, framed unless the style is FRAME_NONE.
// Leaves the background colour at the window's.
void open_window(int top, int left, int bottom, int right, int style, int background,
                 int frame_colour, int title_colour, std::string_view title);

// Row 25 cleared in background, the text (if any) at column 3 in colour.
void status_line(int background, int colour, std::string_view text);
// Rows 1..4: blue, a yellow double frame, the text at (2, 5) and the notice at (3, 5).
void header_band(std::string_view text);

// Saved cells: character then attribute, column by column from the left, each
// column from the top. (bottom - top + 1) x (right - left + 1) x 2 bytes.
std::size_t saved_cells_size(int top, int left, int bottom, int right);
// Sizes the buffer to the rectangle and copies its cells in; cells of the rectangle
// that lie off the screen are kept as zero bytes.
void save_cells(int top, int left, int bottom, int right, std::vector<std::uint8_t>& buffer);
// Copies the cells back; cells off the screen and bytes the buffer lacks are skipped.
void restore_cells(int top, int left, int bottom, int right,
                   const std::vector<std::uint8_t>& buffer);
