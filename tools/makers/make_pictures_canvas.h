// A small drawing library for the picture maker: a canvas of 16-colour indices,
// lines, rectangles, filled regions with rotation, and the planar picture layout.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pictures {

// Continuous coordinates: pixel (x, y) covers [x, x + 1) x [y, y + 1), y downwards.
struct Point {
    double x = 0;
    double y = 0;
};

class Canvas {
  public:
    Canvas(int width, int height, std::uint8_t colour = 0);

    int width() const { return width_; }
    int height() const { return height_; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    // Colour 0 outside the canvas.
    std::uint8_t at(int x, int y) const;
    // Ignored outside the canvas.
    void set(int x, int y, std::uint8_t colour);

  private:
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
};

void draw_line(Canvas& canvas, int x1, int y1, int x2, int y2, std::uint8_t colour);
// Corners inclusive, in either order.
void fill_rect(Canvas& canvas, int x1, int y1, int x2, int y2, std::uint8_t colour);
void frame_rect(Canvas& canvas, int x1, int y1, int x2, int y2, std::uint8_t colour);

// A region of the plane, tested point by point.
using Region = std::function<bool(Point)>;

Region ellipse(Point centre, double radius_x, double radius_y);
// Even-odd rule, any simple polygon.
Region polygon(std::vector<Point> corners);
// Every point within half_width of the polyline.
Region stroke(std::vector<Point> path, double half_width);
Region united(Region a, Region b);
// The region turned clockwise (as seen on the screen) about the centre.
Region rotated(Region region, double degrees, Point centre);
Point rotate_point(Point point, double degrees, Point centre);

// Paints every pixel whose area the region covers to at least the given share
// (measured on a 4 x 4 grid of samples).
void fill_region(Canvas& canvas, const Region& region, std::uint8_t colour, double coverage = 0.5);
// A mask of the pixels fill_region would paint.
std::vector<bool> region_mask(int width, int height, const Region& region, double coverage = 0.5);

// Copies the source onto the canvas with its top left at (x, y); colour 0 is clear.
void overlay(Canvas& canvas, const Canvas& source, int x, int y);

// The picture layout put-image draws: 16-bit little-endian width and height, then
// per row four plane strips of (width + 7) / 8 bytes, plane 0 (blue) first, the
// leftmost pixel in the most significant bit.
std::vector<std::uint8_t> encode_picture(const Canvas& canvas);
// Throws std::runtime_error when the file cannot be written.
void write_picture(const std::string& path, const Canvas& canvas);

} // namespace pictures
