// The console's text page: 80 x 25 cells of attribute 0x07, an underline cursor after the
// last character written.
#include "pc/host/console_page.h"

#include <algorithm>

namespace pc::host {
namespace {

constexpr std::uint8_t CONSOLE_ATTRIBUTE = 0x07;
constexpr int TAB_WIDTH = 8;

} // namespace

ConsolePage::ConsolePage() {
    page_.memory_mode = MODE_TEXT;
    page_.on_terminal = false;
    for (std::size_t i = 0; i < page_.text.size(); i += 2) {
        page_.text[i] = ' ';
        page_.text[i + 1] = CONSOLE_ATTRIBUTE;
    }
    for (int i = 0; i < 16; ++i) page_.palette[i] = standard_palette(i);
    page_.cursor.visible = true;
    page_.cursor.shape = 0x0607;
}

void ConsolePage::new_line() {
    Cursor& c = page_.cursor;
    c.column = 0;
    if (c.row < TEXT_ROWS - 1) {
        ++c.row;
        return;
    }
    auto& text = page_.text;
    // The ranges overlap, which std::copy allows here because the destination starts before the
    // source. Rows 1 to 24 move up to 0 to 23, and the cursor stays on the bottom row, blanked
    // below.
    std::copy(text.begin() + TEXT_COLUMNS * 2, text.end(), text.begin());
    for (std::size_t i = text.size() - TEXT_COLUMNS * 2; i < text.size(); i += 2) {
        text[i] = ' ';
        text[i + 1] = CONSOLE_ATTRIBUTE;
    }
}

int ConsolePage::write(std::string_view text) {
    Cursor& c = page_.cursor;
    int bells = 0;
    for (const char ch : text) {
        switch (ch) {
        case '\a':
            ++bells;
            break;
        case '\n':
            new_line();
            break;
        case '\r':
            c.column = 0;
            break;
        case '\b':
            c.column = std::max(0, c.column - 1);
            break;
        case '\t':
            // Only the cursor moves; the cells passed over keep their contents. Column 3 goes to
            // 8, while column 75 would go to 80 and is held at 79.
            c.column = std::min(TEXT_COLUMNS - 1, (c.column / TAB_WIDTH + 1) * TAB_WIDTH);
            break;
        default: {
            // The wrap waits for the next printable character: after 80 characters the column
            // rests at 80, so a newline arriving then moves down one row and not two.
            if (c.column >= TEXT_COLUMNS) new_line();
            // A row is 80 cells of two bytes, so row 2, column 5 starts at byte 330.
            const std::size_t at = static_cast<std::size_t>(c.row) * 160 + c.column * 2;
            page_.text[at] = static_cast<std::uint8_t>(ch);
            page_.text[at + 1] = CONSOLE_ATTRIBUTE;
            ++c.column;
            break;
        }
        }
    }
    return bells;
}

} // namespace pc::host
