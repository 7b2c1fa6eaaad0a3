// Video modes, the video configuration, palette, background and cursor.
#include <algorithm>

#include "pc/video.h"
#include "ui/graphics.h"
#include "ui/graphics_state.h"

namespace gfx {
namespace {

DrawingState drawing;

} // namespace

DrawingState& state() {
    return drawing;
}

void reset_state() {
    drawing = DrawingState{};
}

bool on_terminal() {
    return pc::current_mode() == pc::MODE_STARTUP;
}

bool in_text_mode() {
    return !on_terminal() && pc::video().memory_mode == pc::MODE_TEXT;
}

bool in_graphics_mode() {
    return !on_terminal() && pc::video().memory_mode != pc::MODE_TEXT;
}

void sync_cursor() {
    if (!in_text_mode()) return;
    const TextWindow& w = drawing.window;
    pc::Cursor& cursor = pc::video().cursor;
    // A position just past the right edge (pending wrap) shows on the last column.
    cursor.row = w.top - 1 + drawing.row - 1;
    cursor.column = std::min(w.left - 1 + drawing.column - 1, w.right - 1);
}

} // namespace gfx

int set_video_mode(int mode) {
    if (mode != MODE_STARTUP && mode != MODE_TEXT && mode != MODE_TITLE && mode != MODE_VGA) {
        return 0;
    }
    if (!pc::set_mode(mode)) return 0;
    gfx::reset_state();
    gfx::sync_cursor();
    return 1;
}

VideoConfiguration get_video_configuration() {
    const pc::VideoConfig config = pc::video_config();
    return {config.adapter, config.monitor};
}

void set_background_color(long value) {
    gfx::state().background = value;
    // In the graphics modes the background is whatever palette register 0 shows.
    if (gfx::in_graphics_mode()) remap_palette(0, value);
}

long get_background_color() {
    return gfx::state().background;
}

void remap_palette(int index, long value) {
    if (index < 0 || index > 15) return;
    pc::video().palette[index] = static_cast<std::uint32_t>(value) & 0x3F3F3Fu;
}

void display_cursor(int visible) {
    pc::video().cursor.visible = visible != 0;
}

void set_cursor_shape(unsigned shape) {
    pc::video().cursor.shape = static_cast<std::uint16_t>(shape);
}
