// Video memory to RGB frames, as the monitor shows them.
#include "pc/frame_render.h"

#include <algorithm>

#include "pc/cp437_font.h"

namespace pc {

// Turns video memory into 0x00RRGGBB dots: cell by cell from the font in text mode, line by line
// through the 16 palette entries in graphics mode. size_frame must run first for the memory's
// current mode, because the row functions write straight into the frame's buffer by its width and
// height. render_frame does both steps for a new frame, while a caller that keeps its frame can
// render single rows or one cell again.
std::uint32_t palette_rgb(std::uint32_t bbggrr) {
    // Stretches six bits to eight so that 63 becomes exactly 255; 42 gives 42 * 255 / 63 = 170.
    // The mask drops what the shifts leave above the wanted component.
    auto scale = [](std::uint32_t six) { return (six & 0x3F) * 255 / 63; };
    const std::uint32_t r = scale(bbggrr), g = scale(bbggrr >> 8), b = scale(bbggrr >> 16);
    return (r << 16) | (g << 8) | b;
}

namespace {

void render_cell(const VideoMemory& m, bool cursor_on, int row, int col, Frame& f) {
    // A row is 80 pairs of character and attribute, 160 bytes: row 2, column 5 starts at 2 * 160 +
    // 10 = 330.
    const std::size_t at = static_cast<std::size_t>(row) * 160 + col * 2;
    const std::uint8_t ch = m.text[at];
    const std::uint8_t attr = m.text[at + 1];
    const std::uint32_t fg = palette_rgb(m.palette[attr & 0x0F]);
    // The background has three bits, so attribute 0x1E is colour 14 on colour 1, and bit 7 has no
    // effect here.
    const std::uint32_t bg = palette_rgb(m.palette[(attr >> 4) & 0x07]);
    const bool line_char = ch >= 0xC0 && ch <= 0xDF;
    const bool cursor_here =
        cursor_on && m.cursor.visible && m.cursor.row == row && m.cursor.column == col;
    // Shapes are given for 8-line cells, as the BIOS takes them; in 16-line cells 0x0607
    // is the two-line underline 13-14 and 0x0007 the full block.
    const int cursor_start = (m.cursor.shape >> 8) & 0x1F;
    const int cursor_end = m.cursor.shape & 0x1F;
    const int first = cursor_start == 0 ? 0 : cursor_start * 2 + 1;
    const int last = cursor_start == 0 ? 15 : cursor_end * 2;
    for (int line = 0; line < 16; ++line) {
        const std::uint8_t bits = cp437_font[ch][line];
        const bool cursor_line = cursor_here && line >= first && line <= last;
        std::uint32_t* out = &f.rgb[static_cast<std::size_t>(row * 16 + line) * f.width + col * 9];
        for (int dot = 0; dot < 8; ++dot) {
            const bool on = (bits & (0x80 >> dot)) != 0;
            out[dot] = (on || cursor_line) ? fg : bg;
        }
        // Repeating the eighth dot lets horizontal lines join across cells; other characters keep
        // a background gap, except under the cursor.
        out[8] = ((line_char && (bits & 1)) || cursor_line) ? fg : bg;
    }
}

void render_text_row(const VideoMemory& m, bool cursor_on, int row, Frame& f) {
    for (int col = 0; col < TEXT_COLUMNS; ++col) render_cell(m, cursor_on, row, col, f);
}

void render_graphics_line(const VideoMemory& m, int line, Frame& f) {
    std::uint32_t colours[16];
    for (int i = 0; i < 16; ++i) colours[i] = palette_rgb(m.palette[i]);
    // A 200-line mode has a 400-line frame and repeats each line twice; other heights give 1.
    const int repeat = f.height / m.height;
    const std::uint8_t* in = &m.pixels[static_cast<std::size_t>(line) * m.width];
    std::uint32_t* out = &f.rgb[static_cast<std::size_t>(line) * repeat * f.width];
    for (int x = 0; x < f.width; ++x) out[x] = colours[in[x] & 15];
    for (int k = 1; k < repeat; ++k)
        std::copy_n(out, f.width, out + static_cast<std::size_t>(k) * f.width);
}

} // namespace

void render_text_cell(const VideoMemory& memory, bool cursor_on, int row, int column,
                      Frame& frame) {
    // A frame still sized for a graphics mode is left alone, since cell offsets would not fit it.
    if (frame.width != TEXT_COLUMNS * 9 || frame.height != TEXT_ROWS * 16) return;
    if (row < 0 || row >= TEXT_ROWS || column < 0 || column >= TEXT_COLUMNS) return;
    render_cell(memory, cursor_on, row, column, frame);
}

void size_frame(const VideoMemory& memory, Frame& frame) {
    const bool text = memory.memory_mode == MODE_TEXT;
    frame.width = text ? TEXT_COLUMNS * 9 : memory.width;
    frame.height = text ? TEXT_ROWS * 16 : memory.height * (memory.height == 200 ? 2 : 1);
    // resize does not clear dots already there, so after a change of size every row has to be
    // rendered.
    frame.rgb.resize(static_cast<std::size_t>(frame.width) * frame.height);
}

int memory_rows(const VideoMemory& memory) {
    return memory.memory_mode == MODE_TEXT ? TEXT_ROWS : memory.height;
}

void render_row(const VideoMemory& memory, bool cursor_on, int row, Frame& frame) {
    if (row < 0 || row >= memory_rows(memory)) return;
    if (memory.memory_mode == MODE_TEXT)
        render_text_row(memory, cursor_on, row, frame);
    else
        render_graphics_line(memory, row, frame);
}

Frame render_frame(const VideoMemory& memory, bool cursor_on) {
    Frame f;
    size_frame(memory, f);
    for (int row = 0; row < memory_rows(memory); ++row) render_row(memory, cursor_on, row, f);
    return f;
}

} // namespace pc
