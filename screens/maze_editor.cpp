// The maze editor. The cross-hair and the wall segments are put by exclusive-or, so a
// toggle redraws only its segment and the maze itself is never drawn again.
#include "screens/maze_editor.h"

#include <array>
#include <string_view>

#include "maze/maze.h"
#include "media/picture.h"
#include "screens/current_maze.h"
#include "screens/maze_display.h"
#include "sim/pace.h"
#include "ui/fatal.h"
#include "ui/graphics.h"
#include "ui/keyboard.h"

namespace {

using sim::CELL_PITCH;

enum class WallMode { horizontal, vertical }; // the north or the east side of the cell

struct EditorState {
    WallMode wall_mode = WallMode::horizontal;
    int x = 0;
    int y = 0;
    const Picture* cross_hair = nullptr; // while the editor runs
};

// Shared with put_cross_hair, which takes no arguments and reads the selection from here;
// edit_maze resets all of it at each start.
EditorState editor;

struct PanelText {
    int x, y;
    std::string_view text;
};

// The first entry is the title, which lies on its own red strip at the top; the others fall inside
// the framed panel.
constexpr std::array<PanelText, 10> PANEL_TEXTS = {{
    {180, 10, "Maze Editor"},
    {460, 100, "Move CrossHair"},
    {465, 130, "Use arrow keys"},
    {460, 170, "Switch wall"},
    {465, 200, "Use Tab key"},
    {460, 240, "Toggle wall"},
    {465, 270, "Use Enter"},
    {465, 300, "Use Space Bar"},
    {460, 340, "Quit Maze Editor"},
    {465, 370, "Use Esc key"},
}};

// The selection always names an interior wall: north sides up to row 14, east sides
// up to column 14.
int highest_x() {
    return editor.wall_mode == WallMode::vertical ? 14 : 15;
}
int highest_y() {
    return editor.wall_mode == WallMode::horizontal ? 14 : 15;
}

// Changes the picture and current_maze together so that they stay in step. Exclusive-or makes one
// call serve both ways: putting the same segment a second time restores the pixels beneath.
void toggle_selected(const Picture& vwall, const Picture& hwall) {
    const int x = editor.x, y = editor.y;
    if (editor.wall_mode == WallMode::vertical) {
        // The segment starts one pitch right of the cell's left edge and a band below its top:
        // with a pitch of 25, cell (3, 2) gives (125, 367).
        put_image(50 + CELL_PITCH * x, 417 - CELL_PITCH * y, vwall, ACTION_XOR);
        toggle_wall(x, y, WALL_EAST);
    } else {
        put_image(30 + CELL_PITCH * x, 412 - CELL_PITCH * y, hwall, ACTION_XOR);
        toggle_wall(x, y, WALL_NORTH);
    }
}

void act_on(int key, const Picture& vwall, const Picture& hwall) {
    switch (key) {
    case KEY_TAB:
        editor.wall_mode =
            editor.wall_mode == WallMode::horizontal ? WallMode::vertical : WallMode::horizontal;
        // Brings the selection back inside the new mode's range. With north walls x may be 15,
        // which has no interior east wall, so Tab at (15, 3) moves to (14, 3); the other way round
        // y is cut likewise.
        if (editor.y == 15) editor.y = 14;
        if (editor.x == 15) editor.x = 14;
        break;
    case KEY_ENTER:
    case KEY_SPACE:
        toggle_selected(vwall, hwall);
        break;
    case KEY_UP:
        // Row 0 is at the bottom of the screen, so up adds to y.
        if (editor.y < highest_y()) ++editor.y;
        break;
    case KEY_DOWN:
        if (editor.y > 0) --editor.y;
        break;
    case KEY_RIGHT:
        if (editor.x < highest_x()) ++editor.x;
        break;
    case KEY_LEFT:
        if (editor.x > 0) --editor.x;
        break;
    default:
        break;
    }
}

} // namespace

void draw_editor_panel() {
    if (register_fonts("ROMAN.FON") <= 0) fatal_stop("Error : Can't register fonts !!!");
    set_color(4);
    rectangle(FILL_INTERIOR, 178, 8, 285, 28);
    draw_panel(440, 90, 620, 400, 4);
    set_font("t'roman' h16 w10");
    set_color(14);
    for (const PanelText& line : PANEL_TEXTS) {
        move_to(line.x, line.y);
        out_gtext(line.text);
    }
    unregister_fonts();
}

// Drawing and removing are the same call, so the selection and mode must not change between the
// two calls of a pair.
void put_cross_hair() {
    if (!editor.cross_hair) return;
    const int x = editor.x, y = editor.y;
    if (editor.wall_mode == WallMode::horizontal)
        put_image(29 + CELL_PITCH * x, 405 - CELL_PITCH * y, *editor.cross_hair, ACTION_XOR);
    else
        put_image(42 + CELL_PITCH * x, 418 - CELL_PITCH * y, *editor.cross_hair, ACTION_XOR);
}

void edit_maze() {
    draw_maze("");
    draw_editor_panel();
    // Released in the reverse order as the locals go.
    const Picture cursor = load_picture("cursor.pic");
    const Picture vwall = load_picture("vwall.pic");
    const Picture hwall = load_picture("hwall.pic");
    editor = {WallMode::horizontal, 0, 0, &cursor};
    for (;;) {
        put_cross_hair();
        const int key = read_editor_key();
        // Removed before the key acts, while the selection is still the one it was drawn at;
        // otherwise a move would leave a copy behind. Coming before the Esc test, it also leaves
        // the finished maze without a cross-hair.
        put_cross_hair();
        if (key == KEY_ESC) break;
        act_on(key, vwall, hwall);
    }
    // The picture is a local that ends with this function; with the pointer cleared, a later
    // put_cross_hair does nothing.
    editor.cross_hair = nullptr;
}
