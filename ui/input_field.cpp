// The editing engine of the line input fields. Everything is written in white on
// the current background; empty cells show the shade character.
#include "ui/input_field.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "pc/video.h"
#include "ui/context_help.h"
#include "ui/graphics.h"
#include "ui/keyboard.h"
#include "ui/text_window.h"

namespace {

constexpr int FIELD_COLOUR = 15;

// Plain range tests accept whatever int a key code holds, whereas the ctype functions are
// undefined for values outside unsigned char and EOF.
bool is_digit(int ch) {
    return ch >= '0' && ch <= '9';
}
bool is_letter(int ch) {
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}

// The value of the digits, or one more than any 16-bit value when it has no room there.
long digits_value(std::string_view digits) {
    // Checking the limit after each digit keeps the sum at 32767 * 10 + 9 or less, so a long run
    // of digits cannot overflow: "40000" reaches 40000 at its fifth digit and gives 32768. Leading
    // zeros cost nothing, and an empty text gives 0.
    long value = 0;
    for (const char ch : digits) {
        if (!is_digit(ch)) break;
        value = value * 10 + (ch - '0');
        if (value > INT16_MAX) return INT16_MAX + 1L;
    }
    return value;
}

// What sets one kind of field apart: lets_in filters single keys as they are typed, accepts judges
// the whole text on Enter. Both are plain function pointers and can capture nothing, so the bounds
// travel as arguments.
struct Member {
    bool (*lets_in)(int ch);
    bool (*accepts)(std::string_view text, std::int16_t low, std::int16_t high);
    bool upper_case;
    std::int16_t low = 0;
    std::int16_t high = 0;
};

// Keeps 0 <= i_ <= n_ <= width_ < buffer_.size(), with the terminator at buffer_[n_]; the
// unchecked moves and writes below rely on it.
class Field {
  public:
    // Needs a nonempty buffer, since the terminator is written even at width 0. Column 70 with
    // width 20 is cut to 80 - 70 + 1 = 11 cells. Initial text longer than the field is truncated
    // in the buffer itself.
    Field(int row, int column, int width, std::span<char> buffer)
        : row_(row), column_(column), buffer_(buffer) {
        width_ = std::min<int>(width, static_cast<int>(buffer.size()) - 1);
        if (column >= 1 && column <= pc::TEXT_COLUMNS)
            width_ = std::min(width_, pc::TEXT_COLUMNS - column + 1);
        width_ = std::max(width_, 0);
        n_ = static_cast<int>(strnlen(buffer.data(), buffer.size()));
        n_ = std::min(n_, width_);
        buffer_[n_] = '\0';
    }

    char* run(const Member& m, std::string_view help_file) {
        set_text_color(FIELD_COLOUR);
        fill_cells(row_, column_, row_, column_ + width_ - 1, CHAR_SHADE);
        write_from(0);
        for (;;) {
            // In a full field that ends at the last screen column the cursor index points one cell
            // beyond it, hence the cap.
            set_text_position(row_, std::min(column_ + i_, pc::TEXT_COLUMNS));
            int extended = 0;
            const int key = read_key(extended);
            if (!extended && key == KEY_ENTER) {
                // A refused text yields nullptr here, and editing goes on with text and cursor
                // unchanged.
                if (char* accepted = accept(m)) return accepted;
            } else if (!extended && key == KEY_ESC) {
                buffer_[0] = '\0';
                set_cursor_shape(CURSOR_UNDERLINE);
                return nullptr;
            } else if (!extended && key == KEY_BACKSPACE && i_ > 0) {
                --i_;
                remove_at(i_);
            } else if (extended) {
                extended_key(key, help_file);
            } else {
                ordinary_key(key, m);
            }
        }
    }

  private:
    std::string_view text() const { return {buffer_.data(), static_cast<std::size_t>(n_)}; }

    // The text from index p to its end, at its cells.
    void write_from(int p) { put_text(row_, column_ + p, FIELD_COLOUR, text().substr(p)); }

    // Removes the character at index p and closes the gap with a shade at the right.
    void remove_at(int p) {
        // n_ - p bytes include the terminator: removing index 1 of "ABCD" moves "CD" and its zero,
        // leaving "ACD". Needs p < n_.
        std::memmove(&buffer_[p], &buffer_[p + 1], static_cast<std::size_t>(n_ - p));
        --n_;
        write_from(p);
        put_text(row_, column_ + n_, FIELD_COLOUR, std::string(1, static_cast<char>(CHAR_SHADE)));
    }

    // Keys that have an effect return from the switch; those that can do nothing, such as Left at
    // the start, break out to the bell.
    void extended_key(int key, std::string_view help_file) {
        switch (key) {
        case KEY_INSERT:
            insert_ = !insert_;
            set_cursor_shape(insert_ ? CURSOR_UNDERLINE : CURSOR_BLOCK);
            return;
        case KEY_DELETE:
            if (i_ < n_) return remove_at(i_);
            break;
        case KEY_RIGHT:
            if (i_ < n_) return void(++i_);
            break;
        case KEY_LEFT:
            if (i_ > 0) return void(--i_);
            break;
        case KEY_HOME:
            if (i_ > 0) return void(i_ = 0);
            break;
        case KEY_END:
            if (i_ < n_) return void(i_ = n_);
            break;
        case KEY_F1:
            display_cursor(0);
            // A box of 13 rows by 41 columns centred on the field's first cell.
            show_help(help_file, row_ - 6, column_ - 20, row_ + 6, column_ + 20);
            display_cursor(1);
            return;
        default:
            break;
        }
        ring_bell();
    }

    void ordinary_key(int key, const Member& m) {
        if (!m.lets_in(key)) return ring_bell();
        const char ch = static_cast<char>(key);
        if (insert_ && n_ < width_) {
            // The extra byte carries the terminator along; n_ < width_ guarantees room for it.
            std::memmove(&buffer_[i_ + 1], &buffer_[i_], static_cast<std::size_t>(n_ - i_ + 1));
            buffer_[i_] = ch;
            ++n_;
            // The old index is passed on, so the new character and everything shifted behind it
            // are redrawn before the cursor moves past it.
            write_from(i_++);
        } else if (!insert_ && i_ < width_) {
            buffer_[i_] = ch;
            // Overwriting at the end of the text appends, so the length grows and the terminator
            // moves.
            if (i_ == n_) buffer_[++n_] = '\0';
            write_from(i_++);
        } else {
            ring_bell();
        }
    }

    char* accept(const Member& m) {
        buffer_[n_] = '\0';
        if (!m.accepts(text(), m.low, m.high)) {
            ring_bell();
            return nullptr;
        }
        set_cursor_shape(CURSOR_UNDERLINE);
        // Replaces the remaining shade cells with blanks, so just the text stays visible.
        put_text(row_, column_ + n_, FIELD_COLOUR,
                 std::string(static_cast<std::size_t>(width_ - n_), ' '));
        if (m.upper_case) {
            for (int k = 0; k < n_; ++k) {
                if (buffer_[k] >= 'a' && buffer_[k] <= 'z') buffer_[k] = buffer_[k] - 'a' + 'A';
            }
        }
        // Points into the caller's buffer, so it outlives the temporary Field.
        return buffer_.data();
    }

    int row_;
    int column_;
    int width_ = 0;
    std::span<char> buffer_;
    int n_ = 0; // text length
    int i_ = 0; // cursor index, the cell under it column_ + i_
    bool insert_ = true;
};

} // namespace

char* edit_integer(int row, int column, int width, std::int16_t low, std::int16_t high,
                   std::span<char> buffer, std::string_view help_file) {
    if (buffer.empty()) return nullptr;
    const Member integer{is_digit,
                         [](std::string_view text, std::int16_t lo, std::int16_t hi) {
                             if (text.empty()) return false;
                             const long value = digits_value(text);
                             // An oversized number counts as 32768, above every possible hi, and
                             // is refused. With bounds 1..99, "007" passes as 7 and the buffer
                             // keeps its zeros.
                             return value >= lo && value <= hi;
                         },
                         false, low, high};
    return Field(row, column, width, buffer).run(integer, help_file);
}

char* edit_file_name(int row, int column, int width, std::span<char> buffer,
                     std::string_view help_file) {
    if (buffer.empty()) return nullptr;
    const Member file_name{
        [](int ch) { return is_letter(ch) || is_digit(ch) || ch == '_'; },
        [](std::string_view text, std::int16_t, std::int16_t) { return !text.empty(); }, true};
    return Field(row, column, width, buffer).run(file_name, help_file);
}

std::int16_t field_value(std::string_view digits) {
    // Turns the overflow marker 32768 into 32767 before the narrowing cast, which would otherwise
    // make it negative.
    return static_cast<std::int16_t>(std::min<long>(digits_value(digits), INT16_MAX));
}
