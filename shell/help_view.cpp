// The help viewer's screen: a help topic file in a window over the text screen it finds,
// scrolled with the arrow keys, PgUp, PgDn, Home and End, until Esc; the screen is left as
// it was found.
#include "shell/help_view.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "pc/dos.h"
#include "pc/video.h"
#include "shell/help_topics.h"
#include "ui/graphics.h"
#include "ui/keyboard.h"
#include "ui/text_window.h"

namespace {

// The window: the whole screen above the status line on row 25, which stays; no shadow.
// Text of 76 characters a line with a blank column on either side.
constexpr int TOP = 1, LEFT = 1, BOTTOM = pc::TEXT_ROWS - 1, RIGHT = pc::TEXT_COLUMNS;
constexpr int FIRST_TEXT_ROW = TOP + 3; // below the title bar
constexpr int PAGE_LINES = BOTTOM - FIRST_TEXT_ROW;
constexpr int TEXT_COLUMN = LEFT + 2;
constexpr int LINE_WIDTH = RIGHT - LEFT - 3;
constexpr int TAB_WIDTH = 8;
constexpr int KEY_PGUP = 73;
constexpr int KEY_PGDN = 81;

// The topic files are a few kilobytes; a megabyte is some twelve thousand screen lines.
constexpr std::size_t MAX_TOPIC_BYTES = 1 << 20;

// The file as screen lines: tabs expanded, carriage returns dropped, long lines carried
// on to the next screen line. Every other byte is shown as its character.
base::ReadError read_topic(const std::string& name, std::vector<std::string>& lines) {
    if (name.empty()) return base::ReadError::missing;
    const base::ReadResult file = pc::dos::read_file(name, MAX_TOPIC_BYTES);
    if (!file.ok()) return file.error;
    std::string line;
    bool pending = false;
    for (const char c : file.bytes) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
            pending = false;
            continue;
        }
        if (c == '\r') continue;
        pending = true;
        if (c == '\t') {
            do line += ' ';
            while (line.size() % TAB_WIDTH != 0 && line.size() < LINE_WIDTH);
        } else {
            line += c;
        }
        if (line.size() >= LINE_WIDTH) {
            lines.push_back(line);
            line.clear();
            pending = false;
        }
    }
    if (pending) lines.push_back(line);
    return base::ReadError::none;
}

// The framed window, titled with the topic's name.
void open_viewer_window(const std::string& topic) {
    set_background_color(5);
    fill_cells(TOP, LEFT, BOTTOM, RIGHT, CHAR_SPACE);
    const std::string_view title = help_topic_title(topic);
    draw_frame(TOP, LEFT, BOTTOM, RIGHT, FRAME_DOUBLE, 14, 14, title.empty() ? " " : title);
}

void draw_page(const std::vector<std::string>& lines, int first) {
    set_background_color(5);
    for (int i = 0; i < PAGE_LINES; ++i) {
        const int at = first + i;
        std::string text = at < static_cast<int>(lines.size()) ? lines[at] : std::string();
        text.resize(LINE_WIDTH, ' ');
        put_text(FIRST_TEXT_ROW + i, TEXT_COLUMN, 15, text);
    }
    // Where the page stands, on the bottom frame line.
    const FrameChars& frame = double_frame_chars;
    set_text_color(14);
    fill_cells(BOTTOM, LEFT + 1, BOTTOM, RIGHT - 1, frame[FRAME_HORIZONTAL]);
    if (lines.empty()) return;
    const int last = std::min<int>(first + PAGE_LINES, static_cast<int>(lines.size()));
    const std::string place = " Lines " + std::to_string(first + 1) + "-" + std::to_string(last) +
                              " of " + std::to_string(lines.size()) + " ";
    put_text(BOTTOM, RIGHT - 2 - static_cast<int>(place.size()), 14, place);
}

// Scrolls on the keys until Esc.
void view(const std::vector<std::string>& lines) {
    const int last_first = std::max(0, static_cast<int>(lines.size()) - PAGE_LINES);
    int first = 0;
    for (;;) {
        draw_page(lines, first);
        int extended = 0;
        const int key = read_key(extended);
        if (!extended && key == KEY_ESC) return;
        if (!extended) {
            ring_bell();
            continue;
        }
        switch (key) {
        case KEY_UP:
            first -= 1;
            break;
        case KEY_DOWN:
            first += 1;
            break;
        case KEY_PGUP:
            first -= PAGE_LINES;
            break;
        case KEY_PGDN:
            first += PAGE_LINES;
            break;
        case KEY_HOME:
            first = 0;
            break;
        case KEY_END:
            first = last_first;
            break;
        default:
            ring_bell();
            break;
        }
        first = std::clamp(first, 0, last_first);
    }
}

} // namespace

void view_help_topic(std::string_view topic_file) {
    const std::string topic(topic_file);
    std::vector<std::uint8_t> screen;
    save_cells(1, 1, pc::TEXT_ROWS, pc::TEXT_COLUMNS, screen);
    const pc::Cursor cursor = pc::video().cursor;
    const long background = get_background_color();
    display_cursor(0);

    std::vector<std::string> lines;
    const base::ReadError error = read_topic(topic, lines);
    open_viewer_window(topic);
    if (topic.empty()) {
        lines = {"", "No help topic was given."};
    } else if (error == base::ReadError::missing) {
        lines = {"", "The help topic " + topic + " cannot be found."};
    } else if (error != base::ReadError::none) {
        lines = {"", "The help topic " + topic + " cannot be shown:",
                 base::describe(error, MAX_TOPIC_BYTES) + "."};
    }
    view(lines);

    // Leave the screen as it was found.
    restore_cells(1, 1, pc::TEXT_ROWS, pc::TEXT_COLUMNS, screen);
    pc::video().cursor = cursor;
    set_background_color(background);
}
