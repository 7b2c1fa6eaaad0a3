// window_probe: compares a screenshot of the program's window (an X window dump, as xwd
// writes it) with the headless backend's picture of the same screen.
//
//   window_probe compare SHOT.xwd FRAME.png [X Y W H]
//       The window must show the frame (or its rectangle X, Y, W, H) as the SDL backend
//       places it: at 4:3, centred, scaled. Exit 0 when it does, 1 when it does not.
//   window_probe colours SHOT.xwd FRAME_W FRAME_H X1 Y1 X2 Y2
//       The colours of the window over that rectangle of a FRAME_W x FRAME_H frame, the
//       commonest first, one "RRGGBB COUNT" a line.
//   window_probe same SHOT.xwd OTHER.xwd
//       The two screenshots have the very same pixels. Exit 0 when they do, 1 when not.
//   window_probe png SHOT.xwd OUT.png
//       The screenshot as a PNG, to look at.
//
// Where the frame is not scaled by whole numbers the window smooths it, so two measures:
// every window pixel made only of one colour of the frame must have exactly that colour,
// and each 8 x 8 tile of the frame must keep its mean colour in the window.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "pc/host/sdl/sdl_video.h"
#include "pc/png.h"
#include "ui/screenshot_reader.h"

namespace {

// An X window dump of 32 bits per pixel (a 24-bit TrueColor screen); empty if not that.
shot::Image read_xwd(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string file(std::istreambuf_iterator<char>(in), {});
    if (file.size() < 100) return {};
    const auto field = [&](int k) { return shot::be32(file, static_cast<std::size_t>(4 * k)); };
    const std::uint32_t header_size = field(0), format = field(2), width = field(4);
    const std::uint32_t height = field(5), byte_order = field(7), bits_per_pixel = field(11);
    const std::uint32_t bytes_per_line = field(12), red_mask = field(14);
    const std::uint32_t green_mask = field(15), blue_mask = field(16), colours = field(19);
    const std::size_t start = std::size_t{header_size} + 12u * colours;
    if (format != 2 || bits_per_pixel != 32 || width == 0 || width > 8192 || height == 0 ||
        height > 8192 || bytes_per_line < 4 * width ||
        file.size() < start + std::size_t{bytes_per_line} * height)
        return {};
    const auto channel = [](std::uint32_t value, std::uint32_t mask) {
        if (mask == 0) return 0u;
        int shift = 0;
        while (!(mask >> shift & 1)) ++shift;
        return (value & mask) >> shift & 0xFFu;
    };
    shot::Image image;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            const std::size_t at = start + std::size_t{y} * bytes_per_line + 4u * x;
            std::uint32_t v = 0;
            for (int k = 0; k < 4; ++k) {
                const std::uint32_t byte = static_cast<std::uint8_t>(file[at + k]);
                v |= byte_order == 0 ? byte << (8 * k) : byte << (8 * (3 - k));
            }
            image.rgb.push_back(channel(v, red_mask) << 16 | channel(v, green_mask) << 8 |
                                channel(v, blue_mask));
        }
    }
    return image;
}

// Where the backend draws a frame in this window, and which frame dots a window pixel
// draws on: at most two neighbours in each direction.
struct Placement {
    SDL_Rect area;
    int frame_width, frame_height;

    // The frame dots first..last (inclusive) that window column or row p is made of: one
    // at a whole scale, else those within half a dot of the pixel.
    static void span(int p, int origin, int size, int frame_size, int& first, int& last) {
        if (size % frame_size == 0) {
            first = last = std::clamp((p - origin) / (size / frame_size), 0, frame_size - 1);
            return;
        }
        const double scale = static_cast<double>(frame_size) / size;
        const double from = (p - origin) * scale, to = (p - origin + 1) * scale;
        first = std::clamp(static_cast<int>(from - 0.5), 0, frame_size - 1);
        last = std::clamp(static_cast<int>(to + 0.5), 0, frame_size - 1);
    }
    // The part of the frame that window column or row p covers, in frame dots.
    static void cover(int p, int origin, int size, int frame_size, double& from, double& to) {
        const double scale = static_cast<double>(frame_size) / size;
        from = std::clamp((p - origin) * scale, 0.0, double(frame_size));
        to = std::clamp((p - origin + 1) * scale, 0.0, double(frame_size));
    }
    void columns(int x, int& first, int& last) const {
        span(x, area.x, area.w, frame_width, first, last);
    }
    void rows(int y, int& first, int& last) const {
        span(y, area.y, area.h, frame_height, first, last);
    }
};

Placement place(const shot::Image& window, int frame_width, int frame_height) {
    return {pc::host::display_rect(window.width, window.height, frame_width, frame_height),
            frame_width, frame_height};
}

std::uint32_t at(const shot::Image& image, int x, int y) {
    return image.rgb[static_cast<std::size_t>(y) * image.width + x];
}

int channel_distance(std::uint32_t a, std::uint32_t b) {
    int worst = 0;
    for (int shift = 0; shift <= 16; shift += 8)
        worst = std::max(worst, std::abs(static_cast<int>(a >> shift & 0xFF) -
                                         static_cast<int>(b >> shift & 0xFF)));
    return worst;
}

struct Mean {
    double r = 0, g = 0, b = 0, n = 0;
    void add(std::uint32_t c, double weight) {
        r += weight * (c >> 16 & 0xFF);
        g += weight * (c >> 8 & 0xFF);
        b += weight * (c & 0xFF);
        n += weight;
    }
    std::uint32_t value() const {
        const auto c = [&](double v) { return static_cast<std::uint32_t>(v / n + 0.5); };
        return c(r) << 16 | c(g) << 8 | c(b);
    }
};

struct Tile {
    Mean shown, expected;
};

int compare(const shot::Image& window, const shot::Image& frame, int fx, int fy, int fw, int fh) {
    const Placement p = place(window, frame.width, frame.height);
    if (p.area.w == 0) return 2;
    constexpr int TILE = 8;
    const int tiles_across = (fw + TILE - 1) / TILE, tiles_down = (fh + TILE - 1) / TILE;
    std::vector<Tile> tiles(static_cast<std::size_t>(tiles_across) * tiles_down);
    long exact_checked = 0, exact_wrong = 0;
    for (int y = p.area.y; y < p.area.y + p.area.h && y < window.height; ++y) {
        int row_first = 0, row_last = 0;
        p.rows(y, row_first, row_last);
        if (row_first < fy || row_last >= fy + fh) continue;
        for (int x = p.area.x; x < p.area.x + p.area.w && x < window.width; ++x) {
            int column_first = 0, column_last = 0;
            p.columns(x, column_first, column_last);
            if (column_first < fx || column_last >= fx + fw) continue;
            const std::uint32_t shown = at(window, x, y);
            // The tile of the pixel's middle gets the pixel and what the frame has under
            // it, the dots weighted by the share of the pixel they cover.
            double x0, x1, y0, y1;
            Placement::cover(x, p.area.x, p.area.w, p.frame_width, x0, x1);
            Placement::cover(y, p.area.y, p.area.h, p.frame_height, y0, y1);
            if (x0 >= fx && x1 <= fx + fw && y0 >= fy && y1 <= fy + fh) {
                const int tile_x = static_cast<int>((x0 + x1) / 2 - fx) / TILE;
                const int tile_y = static_cast<int>((y0 + y1) / 2 - fy) / TILE;
                Tile& tile = tiles[static_cast<std::size_t>(tile_y) * tiles_across + tile_x];
                tile.shown.add(shown, 1);
                for (int r = static_cast<int>(y0); r < y1; ++r) {
                    const double h = std::min(y1, r + 1.0) - std::max(y0, double(r));
                    for (int c = static_cast<int>(x0); c < x1; ++c) {
                        const double w = std::min(x1, c + 1.0) - std::max(x0, double(c));
                        if (w > 0 && h > 0) tile.expected.add(at(frame, c, r), w * h);
                    }
                }
            }
            const std::uint32_t expected = at(frame, column_first, row_first);
            bool one_colour = true;
            for (int r = row_first; r <= row_last && one_colour; ++r)
                for (int c = column_first; c <= column_last && one_colour; ++c)
                    one_colour = at(frame, c, r) == expected;
            if (!one_colour) continue;
            ++exact_checked;
            if (shown != expected) {
                if (exact_wrong < 5)
                    std::printf("window (%d, %d) is %06X, frame (%d, %d) is %06X\n", x, y, shown,
                                column_first, row_first, expected);
                ++exact_wrong;
            }
        }
    }
    long tiles_checked = 0, tiles_wrong = 0;
    int worst = 0;
    for (std::size_t k = 0; k < tiles.size(); ++k) {
        const Tile& tile = tiles[k];
        if (tile.shown.n < 4) continue;
        ++tiles_checked;
        const int distance = channel_distance(tile.shown.value(), tile.expected.value());
        worst = std::max(worst, distance);
        if (distance > 12) {
            if (tiles_wrong < 5)
                std::printf("tile at frame (%d, %d): mean %06X, expected %06X\n",
                            fx + static_cast<int>(k % tiles_across) * TILE,
                            fy + static_cast<int>(k / tiles_across) * TILE, tile.shown.value(),
                            tile.expected.value());
            ++tiles_wrong;
        }
    }
    std::printf("%ld of %ld plain pixels differ, %ld of %ld tiles differ (by up to %d)\n",
                exact_wrong, exact_checked, tiles_wrong, tiles_checked, worst);
    // A blinking cursor may take a cell's worth of pixels.
    const bool same =
        exact_checked > 0 && tiles_checked > 0 && exact_wrong <= 200 && tiles_wrong <= 4;
    return same ? 0 : 1;
}

int colours(const shot::Image& window, int frame_width, int frame_height, int x1, int y1, int x2,
            int y2) {
    const Placement p = place(window, frame_width, frame_height);
    std::map<std::uint32_t, long> counts;
    for (int y = p.area.y; y < p.area.y + p.area.h && y < window.height; ++y) {
        int first = 0, last = 0;
        p.rows(y, first, last);
        if (first < y1 || last > y2) continue;
        for (int x = p.area.x; x < p.area.x + p.area.w && x < window.width; ++x) {
            p.columns(x, first, last);
            if (first >= x1 && last <= x2) ++counts[at(window, x, y)];
        }
    }
    std::vector<std::pair<long, std::uint32_t>> order;
    for (const auto& [colour, count] : counts) order.push_back({count, colour});
    std::sort(order.rbegin(), order.rend());
    for (const auto& [count, colour] : order) std::printf("%06X %ld\n", colour, count);
    return counts.empty() ? 1 : 0;
}

int same(const shot::Image& a, const shot::Image& b) {
    if (a.width != b.width || a.height != b.height) {
        std::printf("%d x %d against %d x %d\n", a.width, a.height, b.width, b.height);
        return 1;
    }
    long differ = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            if (at(a, x, y) == at(b, x, y)) continue;
            if (differ < 5)
                std::printf("(%d, %d) is %06X against %06X\n", x, y, at(a, x, y), at(b, x, y));
            ++differ;
        }
    }
    std::printf("%ld of %d pixels differ\n", differ, a.width * a.height);
    return differ == 0 ? 0 : 1;
}

int usage() {
    std::fprintf(stderr, "usage: window_probe compare SHOT.xwd FRAME.png [X Y W H]\n"
                         "       window_probe colours SHOT.xwd FRAME_W FRAME_H X1 Y1 X2 Y2\n"
                         "       window_probe same SHOT.xwd OTHER.xwd\n"
                         "       window_probe png SHOT.xwd OUT.png\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) return usage();
    const std::string command = argv[1];
    const shot::Image window = read_xwd(argv[2]);
    if (window.rgb.empty()) {
        std::fprintf(stderr, "window_probe: %s is no 32-bit window dump\n", argv[2]);
        return 2;
    }
    if (command == "compare" && (argc == 4 || argc == 8)) {
        const shot::Image frame = shot::read_png(argv[3]);
        if (frame.rgb.empty()) {
            std::fprintf(stderr, "window_probe: cannot read %s\n", argv[3]);
            return 2;
        }
        int x = 0, y = 0, w = frame.width, h = frame.height;
        if (argc == 8) {
            x = std::atoi(argv[4]);
            y = std::atoi(argv[5]);
            w = std::atoi(argv[6]);
            h = std::atoi(argv[7]);
        }
        if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > frame.width || y + h > frame.height)
            return usage();
        return compare(window, frame, x, y, w, h);
    }
    if (command == "same" && argc == 4) {
        const shot::Image other = read_xwd(argv[3]);
        if (other.rgb.empty()) {
            std::fprintf(stderr, "window_probe: %s is no 32-bit window dump\n", argv[3]);
            return 2;
        }
        return same(window, other);
    }
    if (command == "png" && argc == 4)
        return pc::write_png(argv[3], window.width, window.height, window.rgb) ? 0 : 2;
    if (command == "colours" && argc == 9) {
        int v[6];
        for (int k = 0; k < 6; ++k) v[k] = std::atoi(argv[3 + k]);
        if (v[0] <= 0 || v[1] <= 0) return usage();
        return colours(window, v[0], v[1], v[2], v[3], v[4], v[5]);
    }
    return usage();
}
