// Drawing state of the graphics library, shared by its source files.
#pragma once
#include <cstdint>

namespace gfx {

struct TextWindow {
    int top = 1; // 1-based, inclusive
    int left = 1;
    int bottom = 25;
    int right = 80;
};

struct DrawingState {
    TextWindow window;
    int row = 1; // text position, relative to the window, 1-based
    int column = 1;
    int text_colour = 7;
    long background = 0;
    int colour = 15; // graphics colour
    int x = 0;       // current graphics position
    int y = 0;
};

DrawingState& state();

// Back to the state a mode switch leaves.
void reset_state();

// The screen is the terminal (mode -1), the text page (mode 3) or a framebuffer.
bool on_terminal();
bool in_text_mode();
bool in_graphics_mode();

// Framebuffer access, clipped: writes outside the screen are dropped.
int screen_width();
int screen_height();
void plot(int x, int y, int colour);
// A line in the current colour that leaves the current position alone.
void stroke(int x1, int y1, int x2, int y2);

// The hardware cursor follows the text position.
void sync_cursor();

} // namespace gfx
