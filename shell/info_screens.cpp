// Date/Time and About: magenta windows over the desktop, left for the main loop to remove.
#include "shell/info_screens.h"

#include <array>
#include <cstdio>
#include <string>
#include <string_view>

#include "media/sound.h"
#include "pc/dos.h"
#include "ui/keyboard.h"
#include "ui/menu.h"
#include "ui/text_window.h"

namespace {

constexpr std::string_view CONTINUE_STATUS = "[Press Any Key] - Continue";
constexpr int ABOUT_WIDTH = 47;
constexpr int ABOUT_LINES = 19;

// The About lines before centring; an empty entry stays an empty line.
constexpr std::array<std::string_view, ABOUT_LINES> ABOUT_TEXTS = {
    "QUORVAN",
    "",
    "Micromouse Contest Simulator",
    "",
    "Version 1.0",
    "",
    "Written by The Quorvan Authors",
    "",
    "Maze model, route planner and mouse motion",
    "Text desktop, menus, dialogs and input fields",
    "Pictures, stroke font, tones and melodies",
    "",
    "With thanks to the micromouse community",
    "",
    "for the contest rules, the classic mazes",
    "and many years of small robots",
    "finding their way to the centre",
    "",
    "Copyright (c) The Quorvan Authors",
};

// The words centred in 47 columns; any odd blank goes to the right.
std::string centred(std::string_view text) {
    if (text.empty()) return {};
    const std::size_t left = (ABOUT_WIDTH - text.size()) / 2;
    std::string line(left, ' ');
    line += text;
    line.resize(ABOUT_WIDTH, ' ');
    return line;
}

} // namespace

void show_date_time() {
    status_line(1, 15, CONTINUE_STATUS);
    open_window(10, 20, 18, 60, FRAME_DOUBLE, 5, 14, 15, "Current Date and Time");
    while (!key_waiting()) {
        const pc::dos::DateTime now = pc::dos::local_date_time();
        // A 12-hour clock: midnight is 12 AM, noon 12 PM.
        const bool after_noon = now.hour >= 12;
        const unsigned hour = static_cast<unsigned>(now.hour % 12 == 0 ? 12 : now.hour % 12);
        char date_line[48];
        char time_line[48];
        std::snprintf(date_line, sizeof date_line, "Date (MM/DD/YY) : %02u/%02u/%02u",
                      static_cast<unsigned>(now.month), static_cast<unsigned>(now.day),
                      static_cast<unsigned>(now.year % 100));
        std::snprintf(time_line, sizeof time_line, "Time (HH:MM:SS) : %02u:%02u:%02u %2.2s", hour,
                      static_cast<unsigned>(now.minute), static_cast<unsigned>(now.second),
                      after_noon ? "PM" : "AM");
        put_text(14, 25, 15, date_line);
        put_text(16, 25, 15, time_line);
    }
    wait_key();
}

void show_about_box() {
    status_line(1, 15, CONTINUE_STATUS);
    // A blank title draws the bar: line 1 stands on the title row above it.
    open_window(3, 10, 23, 70, FRAME_DOUBLE, 5, 14, 15, " ");
    std::array<std::string, ABOUT_LINES> lines;
    std::array<std::string_view, ABOUT_LINES> views;
    for (int i = 0; i < ABOUT_LINES; ++i) {
        lines[i] = centred(ABOUT_TEXTS[i]);
        views[i] = lines[i];
    }
    list_items(4, 16, 15, 1, ABOUT_LINES, views);
    falling_sweep();
    wait_key();
}
