// Helpers for the tests of the run folder's pictures: read them, decode pixels, draw a
// maze as the display does, and keep screenshots when QUORVAN_SCREENSHOTS names a folder.
#pragma once
#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "media/picture.h"
#include "pc/frame_render.h"
#include "pc/png.h"
#include "pc/video.h"
#include "support/test_support.h"
#include "ui/graphics.h"

namespace pics {

using Maze = std::array<std::uint8_t, 256>;
using Screen = std::vector<std::uint8_t>;

inline Picture run_picture(const std::string& name) {
    return load_picture(test::run_dir() + "/" + name);
}

inline int width_of(const Picture& p) {
    return p[0] | p[1] << 8;
}
inline int height_of(const Picture& p) {
    return p[2] | p[3] << 8;
}

inline int pixel_of(const Picture& p, int x, int y) {
    const int strip = (width_of(p) + 7) / 8;
    int colour = 0;
    for (int plane = 0; plane < 4; ++plane) {
        const std::uint8_t byte = p[4 + static_cast<std::size_t>((4 * y + plane) * strip + x / 8)];
        if (byte & (0x80 >> (x % 8))) colour |= 1 << plane;
    }
    return colour;
}

inline std::vector<std::uint8_t> read_bytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline Maze read_maze(const std::string& path) {
    const auto bytes = read_bytes(path);
    Maze maze{};
    for (std::size_t i = 0; i < maze.size() && i < bytes.size(); ++i) maze[i] = bytes[i];
    return maze;
}

inline Screen screen() {
    const pc::VideoMemory& v = pc::video();
    return {v.pixels.begin(), v.pixels.begin() + v.width * v.height};
}

inline void restore(const Screen& pixels) {
    std::copy(pixels.begin(), pixels.end(), pc::video().pixels.begin());
}

// Top-left corner of the cell picture of (x, y).
inline int cell_left(int x) {
    return 25 + 25 * x;
}
inline int cell_top(int y) {
    return 412 - 25 * y;
}

// The cells of a maze as the display draws them: mode 18, the screen flooded blue,
// then every cell picture copied in cell order.
class MazeDrawing {
  public:
    MazeDrawing() {
        for (int d = 0; d < 16; ++d) grid_[d] = run_picture("grid" + std::to_string(d) + ".grd");
    }
    void draw(const Maze& maze) {
        // The flooded screen is the same every time: flood once, then start from a copy.
        if (background_.empty() || pc::current_mode() != MODE_VGA) {
            set_video_mode(MODE_VGA);
            set_background_color(0);
            set_color(1);
            flood_fill(630, 20, 15);
            background_ = screen();
        } else {
            restore(background_);
        }
        for (int c = 0; c < 256; ++c)
            put_image(cell_left(c / 16), cell_top(c % 16), grid_[maze[c] & 15], ACTION_COPY);
    }
    const Picture& grid(int walls) const { return grid_[walls]; }

  private:
    std::array<Picture, 16> grid_;
    Screen background_;
};

// Writes the screen as QUORVAN_SCREENSHOTS/name when that variable is set.
inline void keep_screenshot(const std::string& name) {
    const char* folder = std::getenv("QUORVAN_SCREENSHOTS");
    if (folder == nullptr || *folder == '\0') return;
    const auto frame = pc::render_frame(pc::video(), false);
    pc::write_png(std::string(folder) + "/" + name, frame.width, frame.height, frame.rgb);
}

} // namespace pics
