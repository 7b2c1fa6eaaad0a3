// Line input fields: one editing engine with insert and overwrite modes, and its
// two members, a decimal integer and a file base name.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

constexpr unsigned CURSOR_UNDERLINE = 0x0607; // insert mode
constexpr unsigned CURSOR_BLOCK = 0x0007;     // overwrite mode

// The field is the cells (row, column) .. (row, column + width - 1); the buffer
// holds a zero-terminated text of at most width characters (the width is cut to
// buffer.size() - 1 and to the screen). Each returns buffer.data() when Enter is
// accepted and nullptr on Esc, which leaves the text empty. F1 shows help_file.

// Digits; Enter is accepted for a nonempty text whose value lies in low..high.
char* edit_integer(int row, int column, int width, std::int16_t low, std::int16_t high,
                   std::span<char> buffer, std::string_view help_file);
// Letters, digits and '_'; Enter is accepted for a nonempty text, whose letters
// then become upper case in the buffer (the screen keeps them as typed).
char* edit_file_name(int row, int column, int width, std::span<char> buffer,
                     std::string_view help_file);

// The value of a field's digits as a 16-bit signed integer; 32767 for more.
std::int16_t field_value(std::string_view digits);
