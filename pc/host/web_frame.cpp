// Video memory to the canvas's RGBA, converting only what changed since the last frame:
// text rows whose cells changed (and the cells the cursor left or entered), framebuffer
// rows whose dots changed; a new palette or mode converts everything.
#include "pc/host/web_frame.h"

#include <algorithm>
#include <cstring>

namespace pc::host {
namespace {

// Keeps a copy of the video memory shown last, compares new memory with it and rewrites only the
// RGBA rows that differ, handing back a row span that covers them. show sizes the picture and
// decides whether everything must be redone; a text page then goes through the renderer's frame
// and copy_rows, while a framebuffer is written straight to the RGBA bytes. blink works from the
// kept copy alone, so it can run between two calls of show. The copy, the cursor phase and the
// pixels must change together, or the next comparison would miss a difference.
constexpr int CELL_WIDTH = 9;
constexpr int CELL_HEIGHT = 16;

void put_rgba(std::uint8_t* out, std::uint32_t rgb) {
    out[0] = static_cast<std::uint8_t>(rgb >> 16);
    out[1] = static_cast<std::uint8_t>(rgb >> 8);
    out[2] = static_cast<std::uint8_t>(rgb);
    out[3] = 0xFF;
}

// The span is a single range, so unchanged rows between two changed ones are included: text rows 3
// and 20 together give dot rows [48, 336).
void widen(RowSpan& span, int first, int last) {
    if (span.empty()) {
        span = {first, last};
        return;
    }
    span.first = std::min(span.first, first);
    span.last = std::max(span.last, last);
}

bool same_cursor(const Cursor& a, const Cursor& b) {
    return a.visible == b.visible && a.shape == b.shape && a.row == b.row && a.column == b.column;
}

} // namespace

RgbaFrame::RgbaFrame() : shown_(std::make_unique<VideoMemory>()) {}

void RgbaFrame::resize(int width, int height) {
    width_ = width;
    height_ = height;
    rgba_.assign(static_cast<std::size_t>(width) * height * 4, 0);
}

// Reads rgb_ with width_ as its stride, so the renderer's frame must be as wide as the text
// picture that show has set.
void RgbaFrame::copy_rows(int first, int last) {
    for (int y = first; y < last; ++y) {
        const std::uint32_t* in = &rgb_.rgb[static_cast<std::size_t>(y) * width_];
        std::uint8_t* out = &rgba_[static_cast<std::size_t>(y) * width_ * 4];
        for (int x = 0; x < width_; ++x) put_rgba(out + x * 4, in[x]);
    }
}

RowSpan RgbaFrame::show(const VideoMemory& memory, bool cursor_on) {
    const bool text = memory.memory_mode == MODE_TEXT;
    const int width = text ? TEXT_COLUMNS * CELL_WIDTH : memory.width;
    const int height =
        text ? TEXT_ROWS * CELL_HEIGHT : memory.height * (memory.height == 200 ? 2 : 1);
    // On the first call, or after a change of mode, palette or size, equal cells or dots no longer
    // mean equal pixels, so the row comparison is skipped.
    const bool all = !valid_ || memory.memory_mode != shown_->memory_mode ||
                     memory.palette != shown_->palette || width != width_ || height != height_;
    if (width != width_ || height != height_) resize(width, height);
    const RowSpan span = text ? show_text(memory, cursor_on, all) : show_graphics(memory, all);
    valid_ = true;
    return span;
}

RowSpan RgbaFrame::show_text(const VideoMemory& memory, bool cursor_on, bool all) {
    VideoMemory& old = *shown_;
    std::vector<bool> dirty(TEXT_ROWS, all);
    for (int row = 0; row < TEXT_ROWS && !all; ++row)
        dirty[row] = std::memcmp(&memory.text[row * 160], &old.text[row * 160], 160) != 0;
    // The old cursor row is drawn again to erase the cursor and the new one to show it, even where
    // the text is the same.
    if (!all && (!same_cursor(memory.cursor, old.cursor) || cursor_on != cursor_on_)) {
        for (const Cursor& c : {memory.cursor, old.cursor})
            if (c.row >= 0 && c.row < TEXT_ROWS) dirty[c.row] = true;
    }
    // The copy is updated after the comparison above, which needs the old contents, and before the
    // rendering below, which reads the new ones.
    old.memory_mode = MODE_TEXT;
    old.text = memory.text;
    old.palette = memory.palette;
    old.cursor = memory.cursor;
    cursor_on_ = cursor_on;
    if (all) rgb_ = render_frame(old, cursor_on);
    RowSpan span;
    for (int row = 0; row < TEXT_ROWS; ++row) {
        if (!dirty[row]) continue;
        if (!all)
            for (int col = 0; col < TEXT_COLUMNS; ++col)
                render_text_cell(old, cursor_on, row, col, rgb_);
        copy_rows(row * CELL_HEIGHT, (row + 1) * CELL_HEIGHT);
        widen(span, row * CELL_HEIGHT, (row + 1) * CELL_HEIGHT);
    }
    return span;
}

RowSpan RgbaFrame::show_graphics(const VideoMemory& memory, bool all) {
    VideoMemory& old = *shown_;
    // A picture of 200 rows is drawn with each row doubled, so row 10 fills dot rows 20 and 21 and
    // widens the span to [20, 22).
    const int repeat = memory.height == 200 ? 2 : 1;
    std::uint32_t colours[16];
    for (int i = 0; i < 16; ++i) colours[i] = palette_rgb(memory.palette[i]);
    RowSpan span;
    for (int y = 0; y < memory.height; ++y) {
        const std::size_t at = static_cast<std::size_t>(y) * memory.width;
        const std::uint8_t* in = &memory.pixels[at];
        if (!all && std::memcmp(in, &old.pixels[at], memory.width) == 0) continue;
        std::memcpy(&old.pixels[at], in, memory.width);
        for (int copy = 0; copy < repeat; ++copy) {
            std::uint8_t* out = &rgba_[static_cast<std::size_t>(y * repeat + copy) * width_ * 4];
            for (int x = 0; x < memory.width; ++x) put_rgba(out + x * 4, colours[in[x] & 15]);
        }
        widen(span, y * repeat, (y + 1) * repeat);
    }
    old.memory_mode = memory.memory_mode;
    old.width = memory.width;
    old.height = memory.height;
    old.palette = memory.palette;
    return span;
}

bool RgbaFrame::cursor_blinks() const {
    return valid_ && shown_->memory_mode == MODE_TEXT && shown_->cursor.visible;
}

RowSpan RgbaFrame::blink(bool cursor_on) {
    if (!cursor_blinks() || cursor_on == cursor_on_) return {};
    cursor_on_ = cursor_on;
    const Cursor& c = shown_->cursor;
    // A cursor outside the page has no cell to render, but its new phase has been kept already.
    if (c.row < 0 || c.row >= TEXT_ROWS || c.column < 0 || c.column >= TEXT_COLUMNS) return {};
    render_text_cell(*shown_, cursor_on, c.row, c.column, rgb_);
    copy_rows(c.row * CELL_HEIGHT, (c.row + 1) * CELL_HEIGHT);
    return {c.row * CELL_HEIGHT, (c.row + 1) * CELL_HEIGHT};
}

} // namespace pc::host
