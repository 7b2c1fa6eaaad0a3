// make_icon: draws the program's icon, a mouse seen from above in a corner of the maze,
// as RGBA PNG files at the sizes of the desktop's icon theme.
//
//   make_icon OUT_DIR SIZE...   writes OUT_DIR/quorvan-SIZE.png for each size
//
// The drawing is made of a few shapes on a 64 x 64 design grid; each pixel is the mean of
// 8 x 8 samples, so edges come out smooth at every size.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "pc/png.h"

namespace {

struct Colour {
    double r, g, b;
};

// The VGA colours the program draws with.
constexpr Colour BLUE{0x00, 0x00, 0xAA};
constexpr Colour BLACK{0x00, 0x00, 0x00};
constexpr Colour YELLOW{0xFF, 0xFF, 0x55};
constexpr Colour WHITE{0xFF, 0xFF, 0xFF};
constexpr Colour LIGHT_GREY{0xAA, 0xAA, 0xAA};
constexpr Colour LIGHT_MAGENTA{0xFF, 0x55, 0xFF};
constexpr Colour LIGHT_RED{0xFF, 0x55, 0x55};
constexpr Colour LIGHT_GREEN{0x55, 0xFF, 0x55};

using Inside = std::function<bool(double x, double y)>;

struct Shape {
    Inside inside;
    Colour colour;
};

Inside rounded_rect(double x1, double y1, double x2, double y2, double radius) {
    return [=](double x, double y) {
        const double dx = std::max({x1 + radius - x, 0.0, x - (x2 - radius)});
        const double dy = std::max({y1 + radius - y, 0.0, y - (y2 - radius)});
        return x >= x1 && x <= x2 && y >= y1 && y <= y2 && dx * dx + dy * dy <= radius * radius;
    };
}

Inside rect(double x1, double y1, double x2, double y2) {
    return [=](double x, double y) { return x >= x1 && x <= x2 && y >= y1 && y <= y2; };
}

Inside ellipse(double cx, double cy, double rx, double ry) {
    return [=](double x, double y) {
        const double u = (x - cx) / rx, v = (y - cy) / ry;
        return u * u + v * v <= 1.0;
    };
}

// Within half_width of the polyline through the points.
Inside stroke(std::vector<std::pair<double, double>> points, double half_width) {
    return [=](double x, double y) {
        for (std::size_t k = 1; k < points.size(); ++k) {
            const auto [ax, ay] = points[k - 1];
            const auto [bx, by] = points[k];
            const double lx = bx - ax, ly = by - ay;
            const double t =
                std::clamp(((x - ax) * lx + (y - ay) * ly) / (lx * lx + ly * ly), 0.0, 1.0);
            const double dx = x - (ax + t * lx), dy = y - (ay + t * ly);
            if (dx * dx + dy * dy <= half_width * half_width) return true;
        }
        return false;
    };
}

// A triangle given clockwise or anticlockwise.
Inside triangle(double ax, double ay, double bx, double by, double cx, double cy) {
    return [=](double x, double y) {
        const double d1 = (x - bx) * (ay - by) - (ax - bx) * (y - by);
        const double d2 = (x - cx) * (by - cy) - (bx - cx) * (y - cy);
        const double d3 = (x - ax) * (cy - ay) - (cx - ax) * (y - ay);
        const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
        const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
        return !(negative && positive);
    };
}

// The mouse heading north, on its own grid centred on the middle of its body.
void add_mouse(std::vector<Shape>& shapes, double cx, double cy, double scale) {
    const auto at = [=](double x, double y) { return std::pair{cx + scale * x, cy + scale * y}; };
    const auto oval = [&](double x, double y, double rx, double ry) {
        const auto [px, py] = at(x, y);
        return ellipse(px, py, scale * rx, scale * ry);
    };
    const auto tri = [&](double ax, double ay, double bx, double by, double tx, double ty) {
        const auto [pa, qa] = at(ax, ay);
        const auto [pb, qb] = at(bx, by);
        const auto [pt, qt] = at(tx, ty);
        return triangle(pa, qa, pb, qb, pt, qt);
    };
    shapes.push_back(
        {stroke({at(0, 11), at(-3, 14), at(-7, 13.5), at(-10.5, 10.5)}, 1.3 * scale), LIGHT_GREY});
    for (const double side : {-1.0, 1.0}) {
        shapes.push_back({oval(4.8 * side, -5.5, 4.2, 4.0), WHITE});
        shapes.push_back({oval(4.8 * side, -5.5, 2.7, 2.5), LIGHT_MAGENTA});
    }
    shapes.push_back({oval(0, 3.5, 8.4, 8.8), WHITE});
    shapes.push_back({tri(-7.2, -0.5, 7.2, -0.5, 0, -15.5), WHITE});
    shapes.push_back({oval(0, 3.5, 6.6, 7.0), LIGHT_GREY});
    shapes.push_back({tri(-5.0, -1.0, 5.0, -1.0, 0, -11.8), LIGHT_GREY});
    for (const double side : {-1.0, 1.0})
        shapes.push_back({oval(2.4 * side, -5.0, 1.3, 1.3), LIGHT_RED});
    shapes.push_back({oval(0, -13.4, 1.5, 1.5), LIGHT_MAGENTA});
}

// Painted in order: the tile, a corner of the maze (two by two cells on a black floor
// with yellow walls and posts), the mouse's route round the wall, and the mouse.
std::vector<Shape> icon_shapes() {
    std::vector<Shape> shapes;
    shapes.push_back({rounded_rect(1, 1, 63, 63, 11), BLUE});
    shapes.push_back({rect(7, 7, 57, 57), BLACK});
    const auto wall = [&](double x1, double y1, double x2, double y2) {
        shapes.push_back({rect(x1 - 1.5, y1 - 1.5, x2 + 1.5, y2 + 1.5), YELLOW});
    };
    wall(8.5, 8.5, 55.5, 8.5); // the frame
    wall(8.5, 55.5, 55.5, 55.5);
    wall(8.5, 8.5, 8.5, 55.5);
    wall(55.5, 8.5, 55.5, 55.5);
    wall(32, 32, 32, 55.5); // between the two lower cells
    shapes.push_back({rect(30, 30, 34, 34), YELLOW});
    shapes.push_back(
        {stroke({{20.25, 40}, {20.25, 20.25}, {43.75, 20.25}, {43.75, 44}}, 1.2), LIGHT_GREEN});
    add_mouse(shapes, 20.25, 41, 0.82);
    return shapes;
}

// RGBA, 8 bits a channel, premultiplied for the sampling and straight in the file.
std::vector<std::uint8_t> draw(int size, const std::vector<Shape>& shapes) {
    constexpr int SAMPLES = 8;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4);
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            double r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < SAMPLES; ++sy) {
                for (int sx = 0; sx < SAMPLES; ++sx) {
                    const double x = (px + (sx + 0.5) / SAMPLES) * 64.0 / size;
                    const double y = (py + (sy + 0.5) / SAMPLES) * 64.0 / size;
                    const Shape* top = nullptr;
                    for (const Shape& shape : shapes)
                        if (shape.inside(x, y)) top = &shape;
                    if (!top) continue;
                    r += top->colour.r;
                    g += top->colour.g;
                    b += top->colour.b;
                    a += 1;
                }
            }
            std::uint8_t* out = &rgba[(static_cast<std::size_t>(py) * size + px) * 4];
            if (a > 0) {
                out[0] = static_cast<std::uint8_t>(std::lround(r / a));
                out[1] = static_cast<std::uint8_t>(std::lround(g / a));
                out[2] = static_cast<std::uint8_t>(std::lround(b / a));
            }
            out[3] = static_cast<std::uint8_t>(std::lround(255.0 * a / (SAMPLES * SAMPLES)));
        }
    }
    return rgba;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_icon OUT_DIR SIZE...\n");
        return 2;
    }
    const std::string dir = argv[1];
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    const std::vector<Shape> shapes = icon_shapes();
    for (int k = 2; k < argc; ++k) {
        const int size = std::atoi(argv[k]);
        const std::string path = dir + "/quorvan-" + std::to_string(size) + ".png";
        if (size < 1 || size > 1024 || !pc::write_rgba_png(path, size, size, draw(size, shapes))) {
            std::fprintf(stderr, "make_icon: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
