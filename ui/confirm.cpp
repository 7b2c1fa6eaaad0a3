// The confirmation dialog: a double-framed window over rows 12..16, columns 23..57,
// with its two buttons on row 15.
#include "ui/confirm.h"

#include "pc/tones.h"
#include "ui/context_help.h"
#include "ui/graphics.h"
#include "ui/keyboard.h"
#include "ui/text_window.h"

namespace {

// Draws the dialog once, then handles one key at a time until the answer is settled. The answer is
// 1 for Yes and 0 for No, starts at Yes, and picks the highlighted button and the place of the
// text cursor. The background colour is shared state of the graphics library, so it is set before
// each button is drawn.
constexpr int BUTTON_ROW = 15;
constexpr int SELECTED_BACKGROUND = 7;

struct Button {
    int column;
    std::string_view label;
};

// The column is that of the label's leading space, so the hot letters fall in columns 45 and 52.
constexpr Button YES_BUTTON = {44, " Yes "};
constexpr Button NO_BUTTON = {51, " No "};

constexpr std::string_view STATUS_TEXT =
    "\x1b \x1a - Change Option  [Enter] - Select  [Esc] - Cancel  [F1] - Help";

const Button& button_for(int answer) {
    return answer == 1 ? YES_BUTTON : NO_BUTTON;
}

// The label with its hot letter (the character after the leading space) in yellow.
void draw_button(const Button& b, int colour) {
    put_text(BUTTON_ROW, b.column, colour, b.label);
    put_text(BUTTON_ROW, b.column + 1, 14, b.label.substr(1, 1));
}

void cursor_to(int answer) {
    set_text_position(BUTTON_ROW, button_for(answer).column + 1);
}

} // namespace

int confirm(std::string_view subject, int background) {
    status_line(1, 15, STATUS_TEXT);
    open_window(12, 23, 16, 57, FRAME_DOUBLE, background, 14, 15, subject);
    pc::tone(300, 75);
    put_text(BUTTON_ROW, 27, 15, "Are You Sure ?    Yes    No");
    put_text(BUTTON_ROW, 45, 14, "Y");
    put_text(BUTTON_ROW, 52, 14, "N");
    set_background_color(SELECTED_BACKGROUND);
    draw_button(YES_BUTTON, 0);
    int answer = 1;
    display_cursor(1);
    cursor_to(answer);
    for (;;) {
        // Stays -1 while the key settles nothing, which keeps the loop going.
        int result = -1;
        switch (read_yes_no_key()) {
        case KEY_ENTER:
            result = answer;
            break;
        case 'Y':
        case 'y':
            result = 1;
            break;
        case 'N':
        case 'n':
        case KEY_ESC:
            result = 0;
            break;
        case KEY_LEFT:
        case KEY_RIGHT:
            // The old button goes back to the window's colours before the answer flips, as
            // button_for depends on it.
            set_background_color(background);
            draw_button(button_for(answer), 15);
            answer = 1 - answer;
            set_background_color(SELECTED_BACKGROUND);
            draw_button(button_for(answer), 0);
            break;
        // show_help restores the cells and the background colour, so only the cursor needs care
        // here.
        case KEY_F1:
            display_cursor(0);
            show_help("GETYESNO.HLP", 10, 13, 18, 67);
            display_cursor(1);
            break;
        default:
            break;
        }
        // After Yes the cursor is left visible; only No hides it.
        if (result == 0) display_cursor(0);
        if (result >= 0) return result;
        cursor_to(answer);
    }
}
