// The monitor's one frame buffer, brought up to date row by row, and its RGBA copy for a
// canvas.
#include "pc/host/live_frame.h"

#include <cstring>

namespace pc::host {
namespace {

// Changed rows this close together go up in one piece.
constexpr int JOIN_DOT_ROWS = 16;

// Decides whether single rows can be updated in the existing frame. A new palette can recolour
// dots in rows not marked as changed, so it counts as a new layout; width and height matter only
// outside text mode.
bool same_layout(const VideoMemory& a, const VideoMemory& b) {
    const bool text = a.memory_mode == MODE_TEXT;
    if (text != (b.memory_mode == MODE_TEXT) || a.palette != b.palette) return false;
    return text || (a.width == b.width && a.height == b.height);
}

// Whether two memories show the same cursor, each in its own blink phase.
bool same_cursor(const VideoMemory& a, bool a_on, const VideoMemory& b, bool b_on) {
    const bool a_drawn = a.memory_mode == MODE_TEXT && a.cursor.visible && a_on;
    const bool b_drawn = b.memory_mode == MODE_TEXT && b.cursor.visible && b_on;
    if (a_drawn != b_drawn) return false;
    // Two cursors that are both undrawn are the same wherever they stand, so moving a hidden
    // cursor renders nothing.
    return !a_drawn || (a.cursor.shape == b.cursor.shape && a.cursor.row == b.cursor.row &&
                        a.cursor.column == b.cursor.column);
}

} // namespace

void LiveFrame::convert(const FrameArea& area) {
    if (format_ != PixelFormat::rgba_bytes) return;
    const std::size_t size = static_cast<std::size_t>(frame_.width) * frame_.height * 4;
    // A new size leaves the buffer without a valid picture, which is why update converts the whole
    // frame after size_frame.
    if (rgba_.size() != size) rgba_.resize(size);
    for (int y = area.y; y < area.y + area.h; ++y) {
        const std::size_t at = static_cast<std::size_t>(y) * frame_.width + area.x;
        const std::uint32_t* in = &frame_.rgb[at];
        std::uint8_t* out = &rgba_[at * 4];
        for (int x = 0; x < area.w; ++x, out += 4) {
            // Shifting instead of copying the word gives the same byte order on any host:
            // 0x00112233 becomes 11 22 33 FF.
            out[0] = static_cast<std::uint8_t>(in[x] >> 16);
            out[1] = static_cast<std::uint8_t>(in[x] >> 8);
            out[2] = static_cast<std::uint8_t>(in[x]);
            out[3] = 0xFF;
        }
    }
}

const std::uint8_t* LiveFrame::pixels() const {
    if (format_ == PixelFormat::rgba_bytes) return rgba_.data();
    return reinterpret_cast<const std::uint8_t*>(frame_.rgb.data());
}

void LiveFrame::changed_rows(int first_row, int rows) {
    // Relies on rows arriving from top to bottom. With rows 16 dots high, changes in rows 2 and 4
    // join, as 32 + 16 + 16 reaches 64, and the area grows to 48 dots, unchanged row 3 included.
    // Row 5, at 80, would start an area of its own.
    if (!changes_.empty() && changes_.back().y + changes_.back().h + JOIN_DOT_ROWS >= first_row) {
        changes_.back().h = first_row + rows - changes_.back().y;
        return;
    }
    changes_.push_back({0, first_row, frame_.width, rows});
}

// The returned list is the member itself, so the next call overwrites it.
const std::vector<FrameArea>& LiveFrame::update(const VideoMemory& memory,
                                                const ChangedRows& changed, bool cursor_on) {
    changes_.clear();
    const int rows = memory_rows(memory);
    const bool text = memory.memory_mode == MODE_TEXT;
    // The first frame has nothing to compare with, so it takes the full path too. The memory's
    // pixels are not kept in last_; text is, because blink draws from it later.
    if (!last_ || changed.all || !same_layout(*last_, memory)) {
        if (!last_) last_ = std::make_unique<VideoMemory>();
        last_->memory_mode = memory.memory_mode;
        last_->width = memory.width;
        last_->height = memory.height;
        last_->text = memory.text;
        last_->palette = memory.palette;
        last_->cursor = memory.cursor;
        cursor_on_ = cursor_on;
        size_frame(memory, frame_);
        for (int row = 0; row < rows; ++row) render_row(memory, cursor_on, row, frame_);
        convert({0, 0, frame_.width, frame_.height});
        changed_rows(0, frame_.height);
        return changes_;
    }
    // Must be worked out before last_ and cursor_on_ take the new values below, as must the old
    // row, which is rendered again to wipe the cursor from it.
    const bool cursor_changed = !same_cursor(*last_, cursor_on_, memory, cursor_on);
    const int old_cursor_row = last_->cursor.row;
    last_->cursor = memory.cursor;
    cursor_on_ = cursor_on;
    // Each memory row covers an equal share of the frame: 400 dot rows over 25 text rows give 16.
    const int dot_rows = frame_.height / rows;
    for (int row = 0; row < rows; ++row) {
        const bool dirty = changed.rows[static_cast<std::size_t>(row)];
        if (!dirty && !(cursor_changed && (row == old_cursor_row || row == memory.cursor.row)))
            continue;
        // A row rendered only for its cursor has the same text as before, so there is nothing to
        // copy.
        if (dirty && text) {
            const std::size_t at = static_cast<std::size_t>(row) * TEXT_COLUMNS * 2;
            std::memcpy(&last_->text[at], &memory.text[at], TEXT_COLUMNS * 2);
        }
        // Drawn from the caller's memory, since last_ lacks the pixels a graphics row needs.
        render_row(memory, cursor_on, row, frame_);
        convert({0, row * dot_rows, frame_.width, dot_rows});
        changed_rows(row * dot_rows, dot_rows);
    }
    return changes_;
}

bool LiveFrame::cursor_blinks() const {
    return last_ && last_->memory_mode == MODE_TEXT && last_->cursor.visible;
}

// Needs no video memory from the caller: the cell is drawn again from the text and cursor that the
// last update kept. changes_ stays as it was.
FrameArea LiveFrame::blink(bool cursor_on) {
    if (!cursor_blinks() || cursor_on == cursor_on_) return {};
    cursor_on_ = cursor_on;
    const Cursor& cursor = last_->cursor;
    // A cursor can be visible yet placed off the screen; its phase is recorded, but there is no
    // cell to draw.
    if (cursor.row < 0 || cursor.row >= TEXT_ROWS || cursor.column < 0 ||
        cursor.column >= TEXT_COLUMNS)
        return {};
    render_text_cell(*last_, cursor_on, cursor.row, cursor.column, frame_);
    // Text cells are 9 by 16 dots, so column 10 of row 2 starts at 90, 32.
    const FrameArea cell{cursor.column * 9, cursor.row * 16, 9, 16};
    convert(cell);
    return cell;
}

// Rows not marked are left alone, so the target must already hold the state that the changes were
// counted from.
void copy_changes(const VideoMemory& from, const ChangedRows& changed, VideoMemory& to) {
    if (changed.all) {
        to = from;
        return;
    }
    to.memory_mode = from.memory_mode;
    to.on_terminal = from.on_terminal;
    to.width = from.width;
    to.height = from.height;
    to.palette = from.palette;
    to.cursor = from.cursor;
    const bool text = from.memory_mode == MODE_TEXT;
    const int rows = memory_rows(from);
    // A text row takes two bytes a cell, a graphics row one byte a pixel. Only the buffer of the
    // current mode is copied.
    const std::size_t row_bytes = text ? TEXT_COLUMNS * 2 : static_cast<std::size_t>(from.width);
    const std::uint8_t* in = text ? from.text.data() : from.pixels.data();
    std::uint8_t* out = text ? to.text.data() : to.pixels.data();
    for (int row = 0; row < rows; ++row) {
        if (!changed.rows[static_cast<std::size_t>(row)]) continue;
        const std::size_t at = static_cast<std::size_t>(row) * row_bytes;
        std::memcpy(out + at, in + at, row_bytes);
    }
}

// Lets one later update stand for several: a row marked in either set stays marked, and a full
// change is never narrowed back to rows.
void add_changes(ChangedRows& earlier, const ChangedRows& later) {
    earlier.all = earlier.all || later.all;
    earlier.rows |= later.rows;
}

} // namespace pc::host
