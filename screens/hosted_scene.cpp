// Drawing a shown run's cells and mouse.
#include "screens/hosted_scene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "media/picture.h"
#include "screens/cell_font.h"
#include "ui/graphics.h"

namespace show {
namespace {

// Neighbouring cell pictures start 25 pixels apart but are 30 wide, so each 5-pixel wall band is
// shared by two cells. The offsets 2, 27 and 29 and the label positions further down are written
// out for these two values and have to change with them.
constexpr int PITCH = 25;
constexpr int BAND = 5;
constexpr int BLACK = 0;
constexpr int LIGHT_GREEN = 10;
constexpr int LIGHT_RED = 12;
constexpr int YELLOW = 14;
constexpr int WHITE = 15;
constexpr char SMALL_FONT[] = "t'roman' h10 w10";

// The top left of a cell's picture: its floor starts a band further in.
int cell_left(Cell cell) {
    return PITCH + PITCH * cell_x(cell);
}
int cell_top(Cell cell) {
    // Cell rows count upwards while screen rows count downwards: y = 0 gives top 412 and y = 15
    // gives 37.
    return 412 - PITCH * cell_y(cell);
}

// The labels the maze screen writes in the start and goal cells.
struct Label {
    Cell cell;
    int x, y;
    const char* text;
};
constexpr std::array<Label, 5> LABELS = {{{START_CELL, 35, 422, "S"},
                                          {cell_at(7, 8), 210, 225, "G"},
                                          {cell_at(8, 8), 234, 225, "G"},
                                          {cell_at(7, 7), 210, 246, "G"},
                                          {cell_at(8, 7), 234, 246, "G"}}};

// Pixels of a picture, one colour index each.
std::vector<std::uint8_t> decode(const Picture& image, int& width, int& height) {
    // The picture opens with width and height, two bytes each, low byte first. Data too short for
    // this header gives a 0 by 0 picture.
    width = image.size() >= 4 ? image[0] | image[1] << 8 : 0;
    height = image.size() >= 4 ? image[2] | image[3] << 8 : 0;
    const std::size_t strip = (static_cast<std::size_t>(width) + 7) / 8;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height);
    // Data shorter than the header promises yields pixels that are all 0, which the mouse drawing
    // skips as transparent.
    if (image.size() < 4 + strip * 4 * height) return pixels;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = image.data() + 4 + strip * 4 * y;
        for (int x = 0; x < width; ++x) {
            // Each row holds four strips one after another, one bit of the colour index in each,
            // the leftmost pixel in the highest bit. For x = 10 that is byte 1 of every strip,
            // shifted right by 5; plane 0 supplies the lowest bit of the index.
            std::uint8_t index = 0;
            for (int plane = 0; plane < 4; ++plane)
                index |= ((row[plane * strip + x / 8] >> (7 - x % 8)) & 1) << plane;
            pixels[static_cast<std::size_t>(y) * width + x] = index;
        }
    }
    return pixels;
}

void fill(int colour, int x1, int y1, int x2, int y2) {
    set_color(colour);
    rectangle(FILL_INTERIOR, x1, y1, x2, y2);
}

} // namespace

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

// set_cell relies on this to decide whether a cell is redrawn, so a field added to CellLook must
// be compared here too, or a change in it alone would never reach the screen.
bool CellLook::operator==(const CellLook& other) const {
    return colour == other.colour && text.view() == other.text.view() &&
           believed == other.believed && route == other.route && visited == other.visited;
}

// Two half-steps make one cell of 25 pixels. Position 1 gives x = 40 and, in screen_y, y = 427,
// the middle of the start cell's picture at (25, 412).
double screen_x(double sx) {
    return 12.5 * sx + 27.5;
}
double screen_y(double sy) {
    return 439.5 - 12.5 * sy;
}

Scene::Scene(const Maze& walls) : walls_(walls) {
    for (int walls_byte = 0; walls_byte < 16; ++walls_byte) {
        grids_[walls_byte] = load_picture("grid" + std::to_string(walls_byte) + ".grd");
    }
    for (int degrees = 0; degrees < 360; degrees += 15) {
        // Of the multiples of 15 this keeps those of 30 and the four diagonals 45, 135, 225 and
        // 315, which makes 16 pictures; 15 or 75, for instance, is passed over.
        if (degrees % 30 != 0 && degrees % 90 != 45) continue;
        Sprite sprite;
        sprite.degrees = degrees;
        sprite.pixels = decode(load_picture("mouse" + std::to_string(degrees) + ".pic"),
                               sprite.width, sprite.height);
        // The bounds start inside out, left and top at the far edge and right and bottom at -1, so
        // that the first drawn pixel sets all four.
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

void Scene::set_cell(Cell cell, const CellLook& look) {
    // The caller may pass all 256 cells after each change; a look equal to the stored one costs no
    // drawing.
    if (looks_[cell] == look) return;
    looks_[cell] = look;
    dirty_[cell] = true;
}

const Scene::Sprite& Scene::sprite_for(int degrees) const {
    // The remainder of a negative angle is negative in C++, hence the added turn: -30 becomes 330.
    degrees = ((degrees % 360) + 360) % 360;
    const Sprite* best = &sprites_[0];
    int best_gap = 360;
    for (const Sprite& sprite : sprites_) {
        int gap = std::abs(sprite.degrees - degrees);
        // The gap is taken the shorter way round, so 350 lies 10 from the picture at 0, not 350.
        // On a tie the picture loaded first stays: 15 shows 0, not 30.
        gap = std::min(gap, 360 - gap);
        if (gap < best_gap) best_gap = gap, best = &sprite;
    }
    return *best;
}

void Scene::mark_under_mouse() {
    // The stored position and angle must still be those of the drawn mouse, so callers run this
    // before they change them. Once the mouse is hidden it marks nothing.
    if (!mouse_shown_) return;
    // Cells whose picture (floor and bands) the pixels the mouse drew reach.
    const Sprite& sprite = sprite_for(mouse_degrees_);
    const int left = mouse_left_ + sprite.left, right = mouse_left_ + sprite.right;
    const int top = mouse_top_ + sprite.top, bottom = mouse_top_ + sprite.bottom;
    for (int x = 0; x < 16; ++x) {
        // A cell is skipped when its 30 pixels lie wholly to one side of the mouse. Over a shared
        // band both neighbours are marked.
        if (PITCH + PITCH * x > right || PITCH + PITCH * x + 29 < left) continue;
        for (int y = 0; y < 16; ++y) {
            if (412 - PITCH * y > bottom || 412 - PITCH * y + 29 < top) continue;
            dirty_[cell_at(x, y)] = true;
        }
    }
}

void Scene::set_mouse(double x, double y, int degrees) {
    const int left = static_cast<int>(std::lround(x - 16)),
              top = static_cast<int>(std::lround(y - 16));
    // Positions are compared as whole pixels and angles by the picture they select, so a turn from
    // 0 to 10 degrees at the same place changes nothing and keeps the old angle.
    if (mouse_shown_ && left == mouse_left_ && top == mouse_top_ &&
        sprite_for(degrees).degrees == sprite_for(mouse_degrees_).degrees)
        return;
    mark_under_mouse();
    mouse_shown_ = true;
    mouse_left_ = left;
    mouse_top_ = top;
    mouse_degrees_ = degrees;
    mouse_moved_ = true;
}

void Scene::hide_mouse() {
    mark_under_mouse();
    mouse_shown_ = false;
    mouse_moved_ = true;
}

void Scene::draw_cell(Cell cell) {
    const CellLook& look = looks_[cell];
    const int left = cell_left(cell), top = cell_top(cell);
    // The copy wipes whatever stood in the cell, including its label and the mouse, so everything
    // else is laid over it in order.
    put_image(left, top, grids_[walls_[cell] & 15], ACTION_COPY);
    const int floor_left = left + BAND, floor_top = top + BAND;
    const int floor_right = floor_left + PITCH - BAND - 1,
              floor_bottom = floor_top + PITCH - BAND - 1;
    // The floor is the 20 by 20 square inside the bands, offsets 5 to 24. With -1 the picture's
    // own floor stays.
    if (look.colour >= 0) fill(look.colour, floor_left, floor_top, floor_right, floor_bottom);
    // The walls it believes in: a light-red line along the middle of the side's band, over
    // the white of a true wall or the black of an open side.
    const int middle_x = left + PITCH / 2 + 3, middle_y = top + PITCH / 2 + 3;
    set_color(LIGHT_RED);
    // Offsets 2 and 27 differ by the pitch, so the north line of a cell and the south line of the
    // one above fall on the same pixel row.
    if (look.believed & WALL_NORTH) rectangle(FILL_INTERIOR, left, top + 2, left + 29, top + 2);
    if (look.believed & WALL_SOUTH) rectangle(FILL_INTERIOR, left, top + 27, left + 29, top + 27);
    if (look.believed & WALL_WEST) rectangle(FILL_INTERIOR, left + 2, top, left + 2, top + 29);
    if (look.believed & WALL_EAST) rectangle(FILL_INTERIOR, left + 27, top, left + 27, top + 29);
    // Route lines from the middle of the floor out through the sides.
    set_color(LIGHT_GREEN);
    if (look.route & WALL_NORTH) rectangle(FILL_INTERIOR, middle_x, top, middle_x, middle_y);
    if (look.route & WALL_SOUTH) rectangle(FILL_INTERIOR, middle_x, middle_y, middle_x, top + 29);
    if (look.route & WALL_WEST) rectangle(FILL_INTERIOR, left, middle_y, middle_x, middle_y);
    if (look.route & WALL_EAST) rectangle(FILL_INTERIOR, middle_x, middle_y, left + 29, middle_y);
    if (look.visited && look.text.length == 0) {
        set_color(LIGHT_RED);
        rectangle(FILL_OUTLINE, left + 12, top + 12, left + 18, top + 18);
    }
    // Seven characters give a row of five and a row of two, 8 pixels lower; up to five stand on
    // one row near the middle. Text takes the place of the start or goal label, hence the return.
    if (look.text.length > 0) {
        // Two rows of five, light on the dark colours and dark on the light ones.
        const bool light_floor = look.colour == 7 || look.colour >= 9;
        set_color(light_floor ? BLACK : WHITE);
        const std::string_view text = look.text.view();
        const std::size_t first = std::min<std::size_t>(text.size(), 5);
        const int row_top = text.size() > 5 ? floor_top + 3 : floor_top + 7;
        draw_cell_font(floor_left + 1, row_top, text.substr(0, first));
        if (text.size() > 5) draw_cell_font(floor_left + 1, row_top + 8, text.substr(5));
        return;
    }
    for (const Label& label : LABELS) {
        if (label.cell != cell) continue;
        set_font(SMALL_FONT);
        set_color(YELLOW);
        move_to(label.x, label.y);
        out_gtext(label.text);
    }
}

void Scene::draw() {
    // The cells at the new place join those set_mouse marked at the old one, and this has to come
    // before the loop that draws them.
    if (mouse_moved_) mark_under_mouse();
    bool any = mouse_moved_;
    for (int c = 0; c < 256; ++c) {
        if (!dirty_[c]) continue;
        draw_cell(static_cast<Cell>(c));
        dirty_[c] = false;
        any = true;
    }
    mouse_moved_ = false;
    // A redrawn cell may have covered part of the mouse, so the mouse is put back after any
    // drawing, even when it has not moved.
    if (!mouse_shown_ || !any) return;
    const Sprite& sprite = sprite_for(mouse_degrees_);
    int colour = -1;
    for (int y = 0; y < sprite.height; ++y)
        for (int x = 0; x < sprite.width; ++x) {
            const std::uint8_t index =
                sprite.pixels[static_cast<std::size_t>(y) * sprite.width + x];
            if (index == 0) continue;
            // The colour is set only when it differs from that of the last drawn pixel; starting
            // from -1 forces the first call, since the cells leave another colour set.
            if (index != colour) set_color(colour = index);
            set_pixel(mouse_left_ + x, mouse_top_ + y);
        }
}

} // namespace show
