// Drawing a shown run's cells and mouse.
#include "screens/hosted_scene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "media/picture.h"
#include "screens/cell_font.h"
#include "screens/maze_marks.h"
#include "sim/pace.h"
#include "ui/graphics.h"

namespace show {
namespace {

constexpr int BLACK = 0;
constexpr int LIGHT_GREEN = 10;
constexpr int LIGHT_RED = 12;
constexpr int YELLOW = 14;
constexpr int WHITE = 15;
// The program's pitch, which the mouse's pictures are drawn for.
constexpr int PICTURE_PITCH = sim::CELL_PITCH;
// The cell font: five characters a row, rows 8 pixels apart, at a 20-pixel floor.
constexpr int ROW_CHARACTERS = 5;
constexpr int ROW_PITCH = 8;
constexpr int TEXT_FLOOR = 20;

// Pixels of a picture, one colour index each.
std::vector<std::uint8_t> decode(const Picture& image, int& width, int& height) {
    // The picture starts with its width and height, two bytes each, low byte first. Data too short
    // for that header counts as 0 by 0.
    width = image.size() >= 4 ? image[0] | image[1] << 8 : 0;
    height = image.size() >= 4 ? image[2] | image[3] << 8 : 0;
    // Bytes in one plane's part of a row, rounded up: 20 pixels take 3 bytes.
    const std::size_t strip = (static_cast<std::size_t>(width) + 7) / 8;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height);
    // Data shorter than its header promises gives a picture of colour 0 throughout, which the
    // mouse drawing treats as transparent.
    if (image.size() < 4 + strip * 4 * height) return pixels;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = image.data() + 4 + strip * 4 * y;
        for (int x = 0; x < width; ++x) {
            // A row holds its four planes one after another, and plane p gives bit p of the
            // colour. The leftmost pixel is the highest bit of its byte: x = 10 is in byte 1,
            // shifted right by 5.
            std::uint8_t index = 0;
            for (int plane = 0; plane < 4; ++plane)
                index |= ((row[plane * strip + x / 8] >> (7 - x % 8)) & 1) << plane;
            pixels[static_cast<std::size_t>(y) * width + x] = index;
        }
    }
    return pixels;
}

// The picture scaled to the pitch, each pixel taken from the middle of where it falls.
std::vector<std::uint8_t> scaled(const std::vector<std::uint8_t>& pixels, int& width, int& height,
                                 int pitch) {
    if (pitch == PICTURE_PITCH) return pixels;
    const int from_width = width, from_height = height;
    width = std::max(1, static_cast<int>(std::lround(from_width * pitch / double(PICTURE_PITCH))));
    height =
        std::max(1, static_cast<int>(std::lround(from_height * pitch / double(PICTURE_PITCH))));
    std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Halving 10 pixels to 5 takes columns 1, 3, 5, 7 and 9. As 2 * x + 1 is less than 2 *
            // width, the result stays below from_width.
            const int fx = (2 * x + 1) * from_width / (2 * width);
            const int fy = (2 * y + 1) * from_height / (2 * height);
            out[static_cast<std::size_t>(y) * width + x] =
                pixels[static_cast<std::size_t>(fy) * from_width + fx];
        }
    return out;
}

void fill(int colour, int x1, int y1, int x2, int y2) {
    set_color(colour);
    rectangle(FILL_INTERIOR, x1, y1, x2, y2);
}

} // namespace

// Case matters: 'b' is 9 and 'B' is 1. An unknown letter gives -1, which draw_cell takes as a
// floor left unfilled.
int palette_colour(char letter) {
    switch (letter) {
    case 'k':
        return 0;
    case 'B':
        return 1;
    case 'G':
        return 2;
    case 'C':
        return 3;
    case 'R':
        return 4;
    case 'V':
        return 5;
    case 'o': // orange, dark orange and dark yellow: the palette's brown
    case 'O':
    case 'Y':
        return 6;
    case 'a':
        return 7;
    case 'A':
        return 8;
    case 'b':
        return 9;
    case 'g':
        return 10;
    case 'c':
        return 11;
    case 'r':
        return 12;
    case 'y':
        return 14;
    case 'w':
        return 15;
    default:
        return -1;
    }
}

// set_cell skips a look that compares equal, so a field that changes the drawing has to be
// compared here or its changes would not reach the screen.
bool CellLook::operator==(const CellLook& other) const {
    return colour == other.colour && text.view() == other.text.view() &&
           believed == other.believed && route == other.route && visited == other.visited &&
           crashed == other.crashed;
}

// Fits the text into at most two rows on a floor of the given pixels. A floor of 20 and 7
// characters give scale 1, 5 characters a row, 2 rows and dx = (20 - 19 + 1) / 2 = 1; a floor of
// 40 doubles the scale.
TextPlace place_text(int floor, int length) {
    TextPlace place;
    place.scale = std::max(1, floor / TEXT_FLOOR);
    const int advance = place.scale * (CELL_FONT_WIDTH + 1);
    // n characters are 4n - 1 pixels wide at scale 1, with a pixel to spare.
    place.per_row = std::min(ROW_CHARACTERS, (floor - 1 + place.scale) / advance);
    // The last row needs no gap below it, so one gap is added to the floor before dividing by the
    // row pitch.
    const int rows_held = std::min(2, (floor + place.scale * (ROW_PITCH - CELL_FONT_HEIGHT)) /
                                          (place.scale * ROW_PITCH));
    // Empty text, or text too long for the rows, returns before shown is set; draw_cell then falls
    // back to the visited square and the cell mark.
    if (length < 1 || place.per_row < 1 || length > place.per_row * rows_held) return place;
    const int rows = (length + place.per_row - 1) / place.per_row;
    // The width is that of a full row even for shorter text, so the text starts at the same column
    // whatever its length.
    const int width = advance * place.per_row - place.scale;
    const int height = place.scale * (ROW_PITCH * (rows - 1) + CELL_FONT_HEIGHT);
    place.shown = true;
    place.dx = (floor - width + 1) / 2;
    place.dy = (floor - height) / 2;
    return place;
}

// The cell pictures are made from layout_, so layout_ must stay declared before grids_ in the
// class: members are initialised in the order of declaration.
Scene::Scene(const Maze& walls)
    : walls_(walls), layout_(MazeLayout::of(walls.grid())), looks_(walls.size()),
      dirty_(walls.size()), grids_(cell_pictures(layout_)) {
    for (int degrees = 0; degrees < 360; degrees += 15) {
        // Keeps the multiples of 30 and the four diagonals 45, 135, 225 and 315, 16 pictures in
        // all; 15 and 75, for example, are skipped.
        if (degrees % 30 != 0 && degrees % 90 != 45) continue;
        Sprite sprite;
        sprite.degrees = degrees;
        sprite.pixels = decode(load_picture("mouse" + std::to_string(degrees) + ".pic"),
                               sprite.width, sprite.height);
        sprite.pixels = scaled(sprite.pixels, sprite.width, sprite.height, layout_.pitch);
        // The box around the pixels that are not colour 0, found after scaling so that it is in
        // screen pixels. Left and top start past the far edge so that the first such pixel lowers
        // them.
        sprite.left = sprite.width, sprite.top = sprite.height;
        for (int y = 0; y < sprite.height; ++y)
            for (int x = 0; x < sprite.width; ++x) {
                if (sprite.pixels[static_cast<std::size_t>(y) * sprite.width + x] == 0) continue;
                sprite.left = std::min(sprite.left, x), sprite.right = std::max(sprite.right, x);
                sprite.top = std::min(sprite.top, y), sprite.bottom = std::max(sprite.bottom, y);
            }
        sprites_.push_back(std::move(sprite));
    }
}

// Only notes the change; the cell is painted at the next draw.
void Scene::set_cell(Cell cell, const CellLook& look) {
    if (looks_[cell] == look) return;
    looks_[cell] = look;
    dirty_[cell] = true;
}

const Scene::Sprite& Scene::sprite_for(int degrees) const {
    // The remainder of a negative angle is negative in C++, so a turn is added: -90 becomes 270.
    degrees = ((degrees % 360) + 360) % 360;
    const Sprite* best = &sprites_[0];
    int best_gap = 360;
    for (const Sprite& sprite : sprites_) {
        int gap = std::abs(sprite.degrees - degrees);
        // The shorter way round the circle: 350 is 10 away from picture 0, not 350. On a tie the
        // earlier picture stays, so 15 takes 0 rather than 30.
        gap = std::min(gap, 360 - gap);
        if (gap < best_gap) best_gap = gap, best = &sprite;
    }
    return *best;
}

// Works from the stored place and angle of the mouse, so callers that move or hide it must call
// this before they change those fields.
void Scene::mark_under_mouse() {
    if (!mouse_shown_) return;
    // Cells whose picture (floor and bands) the pixels the mouse drew reach.
    const Sprite& sprite = sprite_for(mouse_degrees_);
    const int left = mouse_left_ + sprite.left, right = mouse_left_ + sprite.right;
    const int top = mouse_top_ + sprite.top, bottom = mouse_top_ + sprite.bottom;
    // Neighbouring pictures share a band, so a mouse over a wall marks the cells on both sides of
    // it.
    const int reach = layout_.picture() - 1;
    for (int x = 0; x < layout_.grid.width; ++x) {
        if (layout_.column_left(x) > right || layout_.column_left(x) + reach < left) continue;
        for (int y = 0; y < layout_.grid.height; ++y) {
            if (layout_.row_top(y) > bottom || layout_.row_top(y) + reach < top) continue;
            dirty_[layout_.grid.cell_at(x, y)] = true;
        }
    }
}

void Scene::set_mouse(double x, double y, int degrees) {
    const Sprite& sprite = sprite_for(degrees);
    // x and y are the middle of the mouse on the screen; the stored place is the picture's top
    // left corner.
    const int left = static_cast<int>(std::lround(x - sprite.width / 2.0)),
              top = static_cast<int>(std::lround(y - sprite.height / 2.0));
    // The same pixel place and the same picture would look no different: a turn from 0 to 10
    // degrees still uses picture 0.
    if (mouse_shown_ && left == mouse_left_ && top == mouse_top_ &&
        sprite.degrees == sprite_for(mouse_degrees_).degrees)
        return;
    // The old place is marked here, before the fields change; draw marks the new one.
    mark_under_mouse();
    mouse_shown_ = true;
    mouse_left_ = left;
    mouse_top_ = top;
    mouse_degrees_ = degrees;
    mouse_moved_ = true;
}

void Scene::hide_mouse() {
    // Must come before mouse_shown_ is cleared, since a hidden mouse marks nothing and its picture
    // would stay on the screen.
    mark_under_mouse();
    mouse_shown_ = false;
    mouse_moved_ = true;
}

// Paints from the bottom up: the wall picture covers the whole square, bands included, and each
// later step draws over the ones before it.
void Scene::draw_cell(Cell cell) {
    const CellLook& look = looks_[cell];
    const int left = layout_.cell_left(cell), top = layout_.cell_top(cell);
    const int band = layout_.band, pitch = layout_.pitch, floor = layout_.floor();
    const int last = layout_.picture() - 1; // the far column and row of the picture
    put_image(left, top, grids_[walls_[cell] & 15], ACTION_COPY);
    const int floor_left = left + band, floor_top = top + band;
    if (look.colour >= 0)
        fill(look.colour, floor_left, floor_top, floor_left + floor - 1, floor_top + floor - 1);
    // The walls it believes in: a light-red line along the middle of the side's band, over
    // the white of a true wall or the black of an open side.
    const int near = band / 2, far = pitch + band / 2;
    const int middle_x = left + layout_.picture() / 2, middle_y = top + layout_.picture() / 2;
    set_color(LIGHT_RED);
    if (look.believed & WALL_NORTH)
        rectangle(FILL_INTERIOR, left, top + near, left + last, top + near);
    if (look.believed & WALL_SOUTH)
        rectangle(FILL_INTERIOR, left, top + far, left + last, top + far);
    if (look.believed & WALL_WEST)
        rectangle(FILL_INTERIOR, left + near, top, left + near, top + last);
    if (look.believed & WALL_EAST)
        rectangle(FILL_INTERIOR, left + far, top, left + far, top + last);
    // A crash: a yellow bar across the middle half of the wall hit.
    set_color(YELLOW);
    // With a pitch of 24 and a band of 4 the bar runs from pixel 8 to 19 along the wall, 12
    // pixels, and is 3 thick.
    const int quarter = pitch / 4, wide = std::max(1, band / 2);
    if (look.crashed & WALL_NORTH)
        rectangle(FILL_INTERIOR, left + quarter + band / 2, top + near - wide / 2,
                  left + last - quarter - band / 2, top + near + wide / 2);
    if (look.crashed & WALL_SOUTH)
        rectangle(FILL_INTERIOR, left + quarter + band / 2, top + far - wide / 2,
                  left + last - quarter - band / 2, top + far + wide / 2);
    if (look.crashed & WALL_WEST)
        rectangle(FILL_INTERIOR, left + near - wide / 2, top + quarter + band / 2,
                  left + near + wide / 2, top + last - quarter - band / 2);
    if (look.crashed & WALL_EAST)
        rectangle(FILL_INTERIOR, left + far - wide / 2, top + quarter + band / 2,
                  left + far + wide / 2, top + last - quarter - band / 2);
    // Route lines from the middle of the floor out through the sides.
    set_color(LIGHT_GREEN);
    // Each line runs to the picture's edge, across the band, so it meets the line of the next cell
    // without a gap.
    if (look.route & WALL_NORTH) rectangle(FILL_INTERIOR, middle_x, top, middle_x, middle_y);
    if (look.route & WALL_SOUTH) rectangle(FILL_INTERIOR, middle_x, middle_y, middle_x, top + last);
    if (look.route & WALL_WEST) rectangle(FILL_INTERIOR, left, middle_y, middle_x, middle_y);
    if (look.route & WALL_EAST) rectangle(FILL_INTERIOR, middle_x, middle_y, left + last, middle_y);
    const TextPlace place = place_text(floor, look.text.length);
    if (look.visited && !place.shown) {
        // A square of 7 on a 20-pixel floor, in its middle.
        const int side = std::max(1, (7 * floor + 10) / 20), from = (floor - side + 1) / 2;
        set_color(LIGHT_RED);
        rectangle(FILL_OUTLINE, floor_left + from, floor_top + from, floor_left + from + side - 1,
                  floor_top + from + side - 1);
    }
    if (place.shown) {
        // Light on the dark colours and dark on the light ones.
        const bool light_floor = look.colour == 7 || look.colour >= 9;
        set_color(light_floor ? BLACK : WHITE);
        const std::string_view text = look.text.view();
        const auto per_row = static_cast<std::size_t>(place.per_row);
        for (std::size_t at = 0, row = 0; at < text.size(); at += per_row, ++row)
            draw_cell_font(floor_left + place.dx,
                           floor_top + place.dy + static_cast<int>(row) * ROW_PITCH * place.scale,
                           text.substr(at, per_row), place.scale);
        // A cell that shows text gets no mark, which would be drawn over the characters.
        return;
    }
    draw_cell_mark(layout_, walls_, cell);
}

// The points are in half-steps and are turned into pixels only when drawn. An empty list removes
// the line.
void Scene::set_path(std::vector<std::pair<double, double>> points) {
    path_ = std::move(points);
    std::fill(dirty_.begin(), dirty_.end(), true); // the old line goes with the cells under it
}

void Scene::draw_path() const {
    // Two pixels wide: the line and the same one pixel to the right and below.
    set_color(YELLOW);
    for (int offset = 0; offset < 2; ++offset)
        for (std::size_t i = 0; i < path_.size(); ++i) {
            const int x = static_cast<int>(std::lround(layout_.screen_x(path_[i].first))) + offset;
            const int y = static_cast<int>(std::lround(layout_.screen_y(path_[i].second))) + offset;
            // The first point only sets the position that line_to goes on from, so a path of one
            // point draws nothing.
            if (i == 0)
                move_to(x, y);
            else
                line_to(x, y);
        }
}

// Cells come first, then the path, then the mouse, since each covers what was drawn before. With
// no cell marked and no mouse change, nothing is drawn.
void Scene::draw() {
    if (mouse_moved_) mark_under_mouse();
    // True from the start after a mouse change, so that hiding the mouse also brings back the path
    // where it stood.
    bool any = mouse_moved_;
    for (std::size_t c = 0; c < dirty_.size(); ++c) {
        if (!dirty_[c]) continue;
        draw_cell(static_cast<Cell>(c));
        dirty_[c] = false;
        any = true;
    }
    mouse_moved_ = false;
    // Cells drawn again cover the line where it crossed them.
    if (any && !path_.empty()) draw_path();
    if (!mouse_shown_ || !any) return;
    const Sprite& sprite = sprite_for(mouse_degrees_);
    // No pixel has colour -1, so the first one drawn sets the colour; after that it is set only
    // when it changes.
    int colour = -1;
    for (int y = 0; y < sprite.height; ++y)
        for (int x = 0; x < sprite.width; ++x) {
            const std::uint8_t index =
                sprite.pixels[static_cast<std::size_t>(y) * sprite.width + x];
            // Colour 0 is transparent: the cell and the path show through around the mouse.
            if (index == 0) continue;
            if (index != colour) set_color(colour = index);
            set_pixel(mouse_left_ + x, mouse_top_ + y);
        }
}

} // namespace show
