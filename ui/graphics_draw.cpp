// Graphics services of modes 14 and 18: colour, current position, pixels, lines,
// rectangles and flood fill. Everything is clipped to the screen.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "pc/video.h"
#include "ui/graphics.h"
#include "ui/graphics_state.h"

namespace gfx {
namespace {

// Coordinates far off the screen are pulled in to keep the line arithmetic in range.
constexpr std::int64_t COORDINATE_LIMIT = 1 << 24;

std::int64_t limit(int v) {
    return std::clamp<std::int64_t>(v, -COORDINATE_LIMIT, COORDINATE_LIMIT);
}

std::uint8_t* pixel(int x, int y) {
    return &pc::video().pixels[static_cast<std::size_t>(y) * pc::video().width + x];
}

bool on_screen(std::int64_t x, std::int64_t y) {
    return x >= 0 && y >= 0 && x < screen_width() && y < screen_height();
}

// Steps 0..n along the major axis that keep `start + direction * step` within [0, size).
void visible_steps(std::int64_t start, int direction, std::int64_t n, int size, std::int64_t& lo,
                   std::int64_t& hi) {
    if (direction >= 0) {
        lo = std::max<std::int64_t>(0, -start);
        hi = std::min<std::int64_t>(n, size - 1 - start);
    } else {
        lo = std::max<std::int64_t>(0, start - (size - 1));
        hi = std::min<std::int64_t>(n, start);
    }
}

} // namespace

int screen_width() {
    return in_graphics_mode() ? pc::video().width : 0;
}
int screen_height() {
    return in_graphics_mode() ? pc::video().height : 0;
}

void plot(int x, int y, int colour) {
    if (on_screen(x, y)) *pixel(x, y) = static_cast<std::uint8_t>(colour & 15);
}

// Bresenham's line in closed form: step i along the major axis moves the minor axis
// by round(i * minor / major), halves rounded towards the start. Only the steps that
// fall on the screen are walked.
void stroke(int x1, int y1, int x2, int y2) {
    if (!in_graphics_mode()) return;
    const std::int64_t ax = limit(x1), ay = limit(y1), bx = limit(x2), by = limit(y2);
    const int sx = bx < ax ? -1 : 1;
    const int sy = by < ay ? -1 : 1;
    const std::int64_t dx = (bx - ax) * sx;
    const std::int64_t dy = (by - ay) * sy;
    const int colour = state().colour;
    if (dx == 0 && dy == 0) {
        if (on_screen(ax, ay)) plot(static_cast<int>(ax), static_cast<int>(ay), colour);
        return;
    }
    const bool x_major = dx >= dy;
    const std::int64_t major = x_major ? dx : dy;
    const std::int64_t minor = x_major ? dy : dx;
    std::int64_t lo = 0, hi = 0;
    if (x_major) {
        visible_steps(ax, sx, major, screen_width(), lo, hi);
    } else {
        visible_steps(ay, sy, major, screen_height(), lo, hi);
    }
    for (std::int64_t i = lo; i <= hi; ++i) {
        const std::int64_t offset = (2 * i * minor + major - 1) / (2 * major);
        const std::int64_t x = x_major ? ax + sx * i : ax + sx * offset;
        const std::int64_t y = x_major ? ay + sy * offset : ay + sy * i;
        if (on_screen(x, y)) plot(static_cast<int>(x), static_cast<int>(y), colour);
    }
}

} // namespace gfx

void set_color(int colour) {
    gfx::state().colour = colour & 15;
}

int get_color() {
    return gfx::state().colour;
}

void move_to(int x, int y) {
    gfx::state().x = x;
    gfx::state().y = y;
}

void line_to(int x, int y) {
    gfx::stroke(gfx::state().x, gfx::state().y, x, y);
    move_to(x, y);
}

void set_pixel(int x, int y) {
    if (gfx::in_graphics_mode()) gfx::plot(x, y, gfx::state().colour);
}

void rectangle(int fill, int x1, int y1, int x2, int y2) {
    if (!gfx::in_graphics_mode() || (fill != FILL_OUTLINE && fill != FILL_INTERIOR)) return;
    const int left = std::min(x1, x2), right = std::max(x1, x2);
    const int top = std::min(y1, y2), bottom = std::max(y1, y2);
    // The part of the rectangle that lies on the screen.
    const int l = std::max(left, 0), r = std::min(right, gfx::screen_width() - 1);
    const int t = std::max(top, 0), b = std::min(bottom, gfx::screen_height() - 1);
    if (l > r || t > b) return;
    const int colour = gfx::state().colour;
    for (int y = t; y <= b; ++y) {
        const bool edge_row = y == top || y == bottom;
        if (fill == FILL_INTERIOR || edge_row) {
            for (int x = l; x <= r; ++x) gfx::plot(x, y, colour);
        } else {
            gfx::plot(left, y, colour); // dropped when off the screen
            gfx::plot(right, y, colour);
        }
    }
}

// Scanline fill: each popped seed grows into a span of its row, and one seed is pushed
// for every run of fillable pixels above and below it. A visited map makes every pixel
// count once, so the seed stack stays within a few entries per pixel of the screen.
void flood_fill(int x, int y, int boundary_colour) {
    const int width = gfx::screen_width(), height = gfx::screen_height();
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    std::vector<bool> visited(static_cast<std::size_t>(width) * height);
    const auto fillable = [&](int px, int py) {
        return !visited[static_cast<std::size_t>(py) * width + px] &&
               *gfx::pixel(px, py) != boundary_colour;
    };
    const std::uint8_t colour = static_cast<std::uint8_t>(gfx::state().colour);
    struct Seed {
        int x, y;
    };
    std::vector<Seed> seeds{{x, y}};
    while (!seeds.empty()) {
        const Seed seed = seeds.back();
        seeds.pop_back();
        if (!fillable(seed.x, seed.y)) continue;
        int left = seed.x, right = seed.x;
        while (left > 0 && fillable(left - 1, seed.y)) --left;
        while (right < width - 1 && fillable(right + 1, seed.y)) ++right;
        for (int px = left; px <= right; ++px) {
            visited[static_cast<std::size_t>(seed.y) * width + px] = true;
            *gfx::pixel(px, seed.y) = colour;
        }
        for (const int row : {seed.y - 1, seed.y + 1}) {
            if (row < 0 || row >= height) continue;
            bool in_run = false;
            for (int px = left; px <= right; ++px) {
                const bool open = fillable(px, row);
                if (open && !in_run) seeds.push_back({px, row});
                in_run = open;
            }
        }
    }
}
