// Shared pieces of the mouse and run-phase tests: mazes, a move log, the screen as pixels.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "maze/maze.h"
#include "maze/maze_formats.h"
#include "pc/frame_render.h"
#include "pc/png.h"
#include "pc/video.h"
#include "screens/current_maze.h"
#include "screens/maze_display.h"
#include "screens/run_motion.h"
#include "screens/run_phases.h"
#include "sim/planner.h"
#include "support/mazes.h"
#include "support/test_support.h"
#include "ui/graphics.h"

namespace simtest {

using test::add_wall;
using test::closed_goal_maze;
using test::open_maze;

// A maze in the text form: 33 lines, north first.
inline Maze text_maze(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    const MazeRead read = read_text_maze(text, "test maze");
    EXPECT_FALSE(read.error.has_value());
    return read.maze;
}

// Every move the mouse makes, and any that went through a wall of current_maze.
struct MoveLog {
    std::vector<std::uint8_t> cells; // the cell each move enters
    int through_walls = 0;
};
inline MoveLog& moves() {
    static MoveLog log;
    return log;
}
inline void log_move(Cell from, Cell to) {
    const Heading heading = heading_of_move(from, to);
    if (heading == Heading::none || has_wall(current_maze, from, heading)) ++moves().through_walls;
    moves().cells.push_back(to);
}

// The run planner's state, as the run screens keep it.
inline sim::Planner& planner() {
    return run_planner();
}

// A fresh run on the screen: the true maze, what the mouse knows, nothing visited, medium
// speed.
inline void start_run(const Maze& maze, const Maze& known) {
    current_maze = maze;
    planner().start_run(known);
    planner().entry_heading.fill(Heading::none);
    mouse_speed = 5;
    paced_ms = 0;
    moves() = MoveLog{};
    set_move_observer(log_move);
    set_pace_observer(nullptr);
}

// A phase on its own on the run screen: its outcome, stopped when Esc stopped it at a poll.
template <class Result> Result show_phase(sim::Steps<Result> steps) {
    ShownSteps shown(steps);
    shown.show();
    if (shown.stopped()) return Result{sim::PhaseEnd::stopped};
    return steps.result();
}

using Screen = std::vector<std::uint8_t>;
inline Screen grab() {
    const pc::VideoMemory& video = pc::video();
    return Screen(video.pixels.begin(), video.pixels.begin() + video.width * video.height);
}

// The colour index of each pixel of a picture (width x height, row-major).
struct Decoded {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
};
inline Decoded decode(const Picture& image) {
    Decoded out;
    out.width = image[0] | image[1] << 8;
    out.height = image[2] | image[3] << 8;
    const int strip = (out.width + 7) / 8;
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            int index = 0;
            for (int plane = 0; plane < 4; ++plane) {
                const std::uint8_t byte = image[4 + (y * 4 + plane) * strip + x / 8];
                index |= ((byte >> (7 - x % 8)) & 1) << plane;
            }
            out.pixels.push_back(static_cast<std::uint8_t>(index));
        }
    }
    return out;
}

// The screen `before` with the picture put on it by exclusive-or at (x, y).
inline Screen with_xor(Screen before, const Picture& image, int x, int y) {
    const Decoded d = decode(image);
    for (int row = 0; row < d.height; ++row)
        for (int col = 0; col < d.width; ++col)
            before[(y + row) * 640 + x + col] ^= d.pixels[row * d.width + col];
    return before;
}

inline int differing_pixels(const Screen& a, const Screen& b) {
    int n = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
    return n;
}

// The run screen as the simulation sets it up: the maze with its name, the status line and
// the exploration panel, the mouse pictures loaded and the panel font selected.
inline void show_run_screen(std::string_view name) {
    draw_maze(name);
    load_mouse_pictures();
    ASSERT_GT(register_fonts("ROMAN.FON"), 0);
    set_font("t'roman' h16 w10");
    set_color(1);
    rectangle(FILL_INTERIOR, 20, 10, 260, 26);
    set_color(14);
    move_to(20, 10);
    out_gtext("<Esc> to Quit or <Space Bar> to Pause/Resume");
    draw_panel(460, 200, 620, 300, 4);
    move_to(480, 220);
    out_gtext("Exploration");
}

inline void close_run_screen() {
    unregister_fonts();
    free_mouse_pictures();
}

// Pixels that differ outside the places that legitimately change during a run: the mouse
// picture in its last cell and the visited square of every cell.
inline int differing_outside_marks(const Screen& a, const Screen& b, std::uint8_t mouse_cell) {
    std::vector<bool> skip(640 * 480, false);
    const auto box = [&](int x1, int y1, int x2, int y2) {
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) skip[y * 640 + x] = true;
    };
    for (int c = 0; c < 256; ++c) {
        const int x = 25 * (c / 16), y = 25 * (c % 16);
        box(x + 37, 424 - y, x + 43, 430 - y);
    }
    box(mouse_x(mouse_cell), mouse_y(mouse_cell), mouse_x(mouse_cell) + 31,
        mouse_y(mouse_cell) + 31);
    int n = 0;
    for (std::size_t i = 0; i < a.size(); ++i) n += !skip[i] && a[i] != b[i];
    return n;
}

// The lines of a route of cells walked from the first to the last, put on a screen.
inline Screen with_route_lines(Screen s, const std::vector<std::uint8_t>& cells) {
    const RoutePictures lines = load_route_pictures();
    for (std::size_t i = 1; i < cells.size(); ++i) {
        const Cell cell = cells[i];
        const int x = 25 * (cell / 16), y = 25 * (cell % 16);
        switch (heading_of_move(cells[i - 1], cell)) {
        case Heading::north:
            s = with_xor(s, lines.vline, x + 39, 428 - y);
            break;
        case Heading::east:
            s = with_xor(s, lines.hline, x + 14, 426 - y);
            break;
        case Heading::south:
            s = with_xor(s, lines.vline, x + 39, 401 - y);
            break;
        default:
            s = with_xor(s, lines.hline, x + 41, 426 - y);
            break;
        }
    }
    return s;
}

// Draws the text again where the screen should already hold it: nothing may change, and
// there must be yellow where it goes.
inline void expect_text(std::string_view text, int x, int y) {
    const Screen before = grab();
    set_color(14);
    move_to(x, y);
    out_gtext(text);
    EXPECT_EQ(differing_pixels(grab(), before), 0) << "\"" << text << "\"";
    int yellow = 0;
    for (int row = y; row < y + 16; ++row)
        for (int col = x; col < x + 10 * static_cast<int>(text.size()); ++col)
            yellow += test::pixel_at(col, row) == 14;
    EXPECT_GT(yellow, 0) << "\"" << text << "\"";
}

// A screenshot of the headless screen, kept in the build folder to look at.
inline void write_screen(const std::string& name) {
    const std::string folder = test::run_dir() + "/../screenshots";
    std::filesystem::create_directories(folder);
    const pc::Frame frame = pc::render_frame(pc::video(), false);
    pc::write_png(folder + "/" + name, frame.width, frame.height, frame.rgb);
}

} // namespace simtest
