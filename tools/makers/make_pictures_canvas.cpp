/*
 * Draws shapes into a grid of 16-colour pixels and turns the grid into the bytes of a picture
 * file. Lines and rectangles go pixel by pixel through Canvas::set, which clips them. Curved and
 * turned shapes are first built as nestable Region functions, which region_mask samples and
 * fill_region then paints. Writing comes last: write_picture has encode_picture read the canvas
 * back and stores the bytes.
 */
#include "make_pictures_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <stdexcept>

namespace pictures {

Canvas::Canvas(int width, int height, std::uint8_t colour)
    : width_(width), height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), colour) {}

std::uint8_t Canvas::at(int x, int y) const {
    return inside(x, y) ? pixels_[static_cast<std::size_t>(y * width_ + x)] : 0;
}

void Canvas::set(int x, int y, std::uint8_t colour) {
    // Four bits are kept because encode_picture writes four planes. Since clipping happens here,
    // the drawing functions may run past the edges without checks of their own.
    if (inside(x, y)) pixels_[static_cast<std::size_t>(y * width_ + x)] = colour & 15;
}

void draw_line(Canvas& canvas, int x1, int y1, int x2, int y2, std::uint8_t colour) {
    const int dx = std::abs(x2 - x1);
    const int dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1;
    const int sy = y1 < y2 ? 1 : -1;
    // dy is kept negative so that one sum tracks both axes. From (0, 0) to (4, 2) error starts at
    // 4 - 2 = 2, and the pixels set are (0, 0), (1, 1), (2, 1), (3, 2) and (4, 2).
    int error = dx + dy;
    for (;;) {
        canvas.set(x1, y1, colour);
        if (x1 == x2 && y1 == y2) break;
        // Taken once, so the y test below still sees the error from before the x step; when both
        // tests pass, the move is diagonal.
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x1 += sx;
        }
        if (twice <= dx) {
            error += dx;
            y1 += sy;
        }
    }
}

void fill_rect(Canvas& canvas, int x1, int y1, int x2, int y2, std::uint8_t colour) {
    for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y)
        for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x) canvas.set(x, y, colour);
}

void frame_rect(Canvas& canvas, int x1, int y1, int x2, int y2, std::uint8_t colour) {
    draw_line(canvas, x1, y1, x2, y1, colour);
    draw_line(canvas, x2, y1, x2, y2, colour);
    draw_line(canvas, x2, y2, x1, y2, colour);
    draw_line(canvas, x1, y2, x1, y1, colour);
}

Region ellipse(Point centre, double radius_x, double radius_y) {
    return [=](Point p) {
        const double u = (p.x - centre.x) / radius_x;
        const double v = (p.y - centre.y) / radius_y;
        return u * u + v * v <= 1.0;
    };
}

Region polygon(std::vector<Point> corners) {
    return [corners = std::move(corners)](Point p) {
        bool in = false;
        for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
            const Point a = corners[i];
            const Point b = corners[j];
            // An edge flips the answer when it crosses the row of p to the right of p. A corner
            // exactly on that row falls on the same side for both its edges, so a border passing
            // through it counts once. Level edges fail the first test, which keeps the division
            // away from zero.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                in = !in;
        }
        return in;
    };
}

Region stroke(std::vector<Point> path, double half_width) {
    return [path = std::move(path), half_width](Point p) {
        for (std::size_t i = 0; i + 1 < path.size(); ++i) {
            const Point a = path[i];
            const Point b = path[i + 1];
            const double lx = b.x - a.x;
            const double ly = b.y - a.y;
            const double length2 = lx * lx + ly * ly;
            // t is 0 at a and 1 at b; clamping it gives the path round ends and joints. A segment
            // of no length takes t = 0 and becomes a disc about a.
            double t = length2 > 0 ? ((p.x - a.x) * lx + (p.y - a.y) * ly) / length2 : 0;
            t = std::clamp(t, 0.0, 1.0);
            const double ex = a.x + t * lx - p.x;
            const double ey = a.y + t * ly - p.y;
            if (ex * ex + ey * ey <= half_width * half_width) return true;
        }
        return false;
    };
}

Region united(Region a, Region b) {
    return [a = std::move(a), b = std::move(b)](Point p) { return a(p) || b(p); };
}

Point rotate_point(Point point, double degrees, Point centre) {
    // Whole quarter turns exactly, the rest by sine and cosine: turning a point 90 degrees
    // further then moves it exactly as turning the pixel grid would.
    const double quarters = std::floor(degrees / 90.0);
    double dx = point.x - centre.x;
    double dy = point.y - centre.y;
    // The & 3 brings negative turns into 0 to 3. For -30 degrees quarters is -1, so three quarter
    // turns are made here and the remaining 60 degrees below, 330 in all.
    for (int q = static_cast<int>(quarters) & 3; q > 0; --q) {
        const double turned = dx;
        dx = -dy;
        dy = turned;
    }
    const double angle = (degrees - 90.0 * quarters) * std::numbers::pi / 180.0;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    // With y downwards this turns clockwise on the screen: north (0, -1) goes east.
    return {centre.x + dx * c - dy * s, centre.y + dx * s + dy * c};
}

Region rotated(Region region, double degrees, Point centre) {
    return [region = std::move(region), degrees, centre](Point p) {
        // Turning the tested point back equals turning the shape forward, so this works for any
        // Region without knowing its form.
        return region(rotate_point(p, -degrees, centre));
    };
}

std::vector<bool> region_mask(int width, int height, const Region& region, double coverage) {
    constexpr int SAMPLES = 4;
    std::vector<bool> mask(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int hits = 0;
            for (int j = 0; j < SAMPLES; ++j)
                for (int i = 0; i < SAMPLES; ++i)
                    hits += region({x + (i + 0.5) / SAMPLES, y + (j + 0.5) / SAMPLES});
            // At coverage 0.5 a pixel needs 8 of its 16 samples. The tiny allowance keeps rounding
            // in the product from refusing an exact count, and hits > 0 keeps a coverage of 0 from
            // painting pixels where no sample hit.
            mask[static_cast<std::size_t>(y * width + x)] =
                hits >= coverage * SAMPLES * SAMPLES - 1e-9 && hits > 0;
        }
    }
    return mask;
}

void fill_region(Canvas& canvas, const Region& region, std::uint8_t colour, double coverage) {
    const auto mask = region_mask(canvas.width(), canvas.height(), region, coverage);
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            if (mask[static_cast<std::size_t>(y * canvas.width() + x)]) canvas.set(x, y, colour);
}

void overlay(Canvas& canvas, const Canvas& source, int x, int y) {
    for (int j = 0; j < source.height(); ++j)
        for (int i = 0; i < source.width(); ++i)
            if (const auto colour = source.at(i, j); colour != 0) canvas.set(x + i, y + j, colour);
}

std::vector<std::uint8_t> encode_picture(const Canvas& canvas) {
    const int width = canvas.width();
    const int height = canvas.height();
    const int strip = (width + 7) / 8;
    std::vector<std::uint8_t> bytes;
    // A 30 x 30 picture has strips of 4 bytes, so 16 bytes a row and 4 + 480 = 484 in all.
    bytes.reserve(4 + static_cast<std::size_t>(4 * strip * height));
    bytes.push_back(static_cast<std::uint8_t>(width & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(width >> 8));
    bytes.push_back(static_cast<std::uint8_t>(height & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(height >> 8));
    for (int y = 0; y < height; ++y) {
        for (int plane = 0; plane < 4; ++plane) {
            for (int b = 0; b < strip; ++b) {
                std::uint8_t byte = 0;
                for (int bit = 0; bit < 8; ++bit) {
                    const int x = b * 8 + bit;
                    if (x < width && (canvas.at(x, y) >> plane & 1)) byte |= 0x80 >> bit;
                }
                bytes.push_back(byte);
            }
        }
    }
    return bytes;
}

void write_picture(const std::string& path, const Canvas& canvas) {
    const auto bytes = encode_picture(canvas);
    // Checked before the file is opened, because trunc would empty an existing one. A 640 x 200
    // canvas gives 4 + 4 * 80 * 200 = 64004 bytes and passes.
    if (bytes.size() > 0xFFFF) throw std::runtime_error(path + ": picture too large");
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    if (!file) throw std::runtime_error("cannot write " + path);
}

} // namespace pictures
