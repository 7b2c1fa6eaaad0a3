// Turns video memory into the picture a VGA monitor shows.
#pragma once
#include <cstdint>
#include <vector>

#include "pc/video.h"

namespace pc {

struct Frame {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgb; // 0x00RRGGBB
};

// Text mode: 80 x 25 cells of 9 x 16 dots (720 x 400), the ninth dot column repeating
// the eighth for the line characters 0xC0..0xDF; the cursor drawn when cursor_on.
// Graphics: one dot per pixel, 640 x 200 doubled to 640 x 400.
Frame render_frame(const VideoMemory& memory, bool cursor_on);

// Sizes the frame for the memory's mode (its pixels are rendered by render_row).
void size_frame(const VideoMemory& memory, Frame& frame);

// Rows of the memory: 25 cell rows in text mode, else the graphics lines.
int memory_rows(const VideoMemory& memory);

// Renders one row of the memory into a frame sized for it: a row of text cells (16 dot
// rows), or a graphics line (two dot rows in 640 x 200).
void render_row(const VideoMemory& memory, bool cursor_on, int row, Frame& frame);

// Renders one text cell again into a text-mode frame (the cursor's blink).
void render_text_cell(const VideoMemory& memory, bool cursor_on, int row, int column, Frame& frame);

// Half a blink period of the text cursor.
constexpr std::int32_t CURSOR_BLINK_MS = 266;

// Whether the blinking cursor shows at this time.
constexpr bool cursor_phase_on(std::int64_t now_ms) {
    return (now_ms / CURSOR_BLINK_MS) % 2 == 0;
}

// A 6-bit palette register as 0x00RRGGBB.
std::uint32_t palette_rgb(std::uint32_t bbggrr);

} // namespace pc
