// The maze screen of a shown run, kept as what each cell shows beside its true walls (a
// floor colour, text, the walls the mouse believes in, route lines, the square of a cell
// left behind), a route drawn over them, and the mouse at any half-step position and any of
// 16 orientations. Only
// what changed is drawn again; the mouse is drawn over the cells, and the cells under it
// are drawn afresh when it moves. A maze of any size is drawn at its layout, the mouse's
// pictures scaled to its pitch, a cell's text only where the floor holds all of it.
#pragma once
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "hosted/mms_display.h"
#include "maze/cell.h"
#include "maze/maze.h"
#include "screens/cell_pictures.h"
#include "screens/maze_layout.h"

namespace show {

// The protocol's colour letters in the 16-colour palette; -1 for no colour.
int palette_colour(char letter);

struct CellLook {
    int colour = -1; // palette index of the floor, -1: black as drawn
    hosted::CellText text;
    std::uint8_t believed = 0; // wall bits the mouse believes in
    std::uint8_t route = 0;    // sides a route line leaves the cell's middle by
    bool visited = false;      // the light-red square of a cell left behind
    std::uint8_t crashed = 0;  // sides the mouse crashed into, marked on the wall
    bool operator==(const CellLook& other) const;
};

// Where a cell's text goes on its floor: rows of up to five characters, as many of them
// across as the floor holds, the cell font as large as a 20-pixel floor for each size
// up; shown only when the whole text fits.
struct TextPlace {
    bool shown = false;
    int scale = 1;
    int per_row = 5;
    int dx = 0, dy = 0; // the first row's top left from the floor's
};
TextPlace place_text(int floor, int length);

class Scene {
  public:
    // The pictures are loaded here (a missing one is a fatal stop); the maze screen must
    // be drawn already (draw_maze), and the stroke fonts registered for the cell labels.
    explicit Scene(const Maze& walls);

    const MazeLayout& layout() const { return layout_; }
    void set_cell(Cell cell, const CellLook& look);
    const CellLook& cell(Cell cell) const { return looks_[cell]; }
    // The mouse's middle at (x, y) on the screen, facing the angle (degrees clockwise
    // from north; the nearest of its 16 pictures is shown).
    void set_mouse(double x, double y, int degrees);
    void hide_mouse();
    // A line over the cells through points in half-steps (a route), under the mouse; none
    // when empty.
    void set_path(std::vector<std::pair<double, double>> points);
    // Draws what changed since the last call.
    void draw();

  private:
    struct Sprite {
        int degrees = 0;
        std::vector<std::uint8_t> pixels; // 0: the screen shows through
        int width = 0, height = 0;
        int left = 0, top = 0, right = -1, bottom = -1; // the pixels it draws lie within
    };
    void draw_cell(Cell cell);
    void mark_under_mouse();
    void draw_path() const;
    const Sprite& sprite_for(int degrees) const;

    Maze walls_;
    MazeLayout layout_;
    std::vector<CellLook> looks_;
    std::vector<bool> dirty_;
    std::vector<Sprite> sprites_;
    CellPictures grids_; // cell pictures by wall byte
    bool mouse_shown_ = false;
    int mouse_left_ = 0, mouse_top_ = 0, mouse_degrees_ = 0; // where its picture is put
    bool mouse_moved_ = false;
    std::vector<std::pair<double, double>> path_;
};

} // namespace show
