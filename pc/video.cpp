// The video adapter's memory and mode switching.
#include "pc/video.h"

#include <cstring>

#include "pc/host/backend.h"

namespace pc {
namespace {

VideoMemory memory;
VideoMemory presented; // what the monitor shows now
bool presented_valid = false;
// Whether the backend was last given this memory's frames (not the terminal's screen):
// only then can it be told just the rows that changed.
bool backend_in_step = false;
std::int64_t last_look_ms = -1000;    // when present last compared the memory with it
bool maybe_unshown = false;           // present has not looked since, the memory may differ
constexpr std::int32_t FRAME_MS = 16; // one display refresh

bool same_cursor(const Cursor& a, const Cursor& b) {
    return a.visible == b.visible && a.shape == b.shape && a.row == b.row && a.column == b.column;
}

bool same_screen(const VideoMemory& a, const VideoMemory& b) {
    if (a.memory_mode != b.memory_mode || a.palette != b.palette) return false;
    if (a.memory_mode == MODE_TEXT) return a.text == b.text && same_cursor(a.cursor, b.cursor);
    const std::size_t bytes = static_cast<std::size_t>(a.width) * a.height;
    return a.width == b.width && a.height == b.height &&
           std::memcmp(a.pixels.data(), b.pixels.data(), bytes) == 0;
}

// Brings the presented copy up to date with the memory in one pass, noting which rows
// changed; false when nothing had.
bool take_changes(host::ChangedRows& changes) {
    changes.rows.reset();
    changes.all = true;
    if (!presented_valid || memory.memory_mode != presented.memory_mode ||
        memory.width != presented.width || memory.height != presented.height) {
        presented = memory;
        return true;
    }
    const bool text = memory.memory_mode == MODE_TEXT;
    bool changed = memory.palette != presented.palette ||
                   (text && !same_cursor(memory.cursor, presented.cursor));
    presented.on_terminal = memory.on_terminal;
    presented.palette = memory.palette;
    presented.cursor = memory.cursor;
    const int rows = text ? TEXT_ROWS : memory.height;
    const std::size_t row_bytes = text ? TEXT_COLUMNS * 2 : static_cast<std::size_t>(memory.width);
    const std::uint8_t* now = text ? memory.text.data() : memory.pixels.data();
    std::uint8_t* shown = text ? presented.text.data() : presented.pixels.data();
    for (int row = 0; row < rows; ++row) {
        const std::size_t at = static_cast<std::size_t>(row) * row_bytes;
        if (std::memcmp(now + at, shown + at, row_bytes) == 0) continue;
        std::memcpy(shown + at, now + at, row_bytes);
        changes.rows.set(static_cast<std::size_t>(row));
        changed = true;
    }
    // A backend that last showed something else needs the whole frame.
    changes.all = !backend_in_step;
    return changed;
}

} // namespace

VideoMemory& video() {
    return memory;
}

int current_mode() {
    // After mode -1, the first write to video memory brings the window back.
    if (memory.on_terminal && presented_valid && !same_screen(memory, presented))
        memory.on_terminal = false;
    return memory.on_terminal ? MODE_STARTUP : memory.memory_mode;
}

std::uint32_t standard_palette(int index) {
    // The EGA/VGA default colours as 6-bit DAC values, 0x00BBGGRR.
    static constexpr std::uint32_t colours[16] = {
        0x000000, 0x2A0000, 0x002A00, 0x2A2A00, 0x00002A, 0x2A002A, 0x00152A, 0x2A2A2A,
        0x151515, 0x3F1515, 0x153F15, 0x3F3F15, 0x15153F, 0x3F153F, 0x153F3F, 0x3F3F3F};
    return colours[index & 15];
}

bool set_mode(int mode) {
    if (mode == MODE_STARTUP) {
        if (!memory.on_terminal) host::backend().hide();
        memory.on_terminal = true;
        presented = memory; // the window shows again once the memory changes
        presented_valid = true;
        backend_in_step = false;
        return true;
    }
    if (mode != MODE_TEXT && mode != MODE_EGA_640x200 && mode != MODE_VGA_640x480) return false;
    const VideoConfig config = host::backend().video_config();
    if (config.adapter != ADAPTER_VGA) return false;
    memory.memory_mode = mode;
    memory.on_terminal = false;
    memory.width = MAX_WIDTH;
    memory.height = mode == MODE_EGA_640x200 ? 200 : MAX_HEIGHT;
    memory.pixels.fill(0);
    for (std::size_t i = 0; i < memory.text.size(); i += 2) {
        memory.text[i] = ' ';
        memory.text[i + 1] = 0x07;
    }
    for (int i = 0; i < 16; ++i) memory.palette[i] = standard_palette(i);
    memory.cursor = Cursor{};
    memory.cursor.visible = mode == MODE_TEXT;
    presented_valid = false;
    return true;
}

VideoConfig video_config() {
    return host::backend().video_config();
}

// The memory is compared with the monitor's picture at most once a refresh: a look costs
// a pass over the framebuffer, and polling loops come here a thousand times a second.
void present() {
    if (!host::backend().shows_frames()) return;
    const std::int64_t now = host::backend().now_ms();
    if (presented_valid && now - last_look_ms < FRAME_MS) {
        maybe_unshown = true; // not looked at: it may have changed
        return;
    }
    last_look_ms = now;
    maybe_unshown = false;
    if (memory.on_terminal && !presented_valid) return; // nothing drawn since power-on
    static host::ChangedRows changes;
    if (!take_changes(changes)) return;
    memory.on_terminal = false; // a write after mode -1 brings the window back
    host::backend().present_changes(memory, changes);
    presented_valid = true;
    backend_in_step = true;
}

bool present_pending() {
    return maybe_unshown && host::backend().shows_frames();
}

// Power-on: text mode on the terminal. The framebuffer is left alone: every graphics
// mode clears it when it is set, and until then nothing looks at it. That keeps a reboot
// cheap for tools that power on a fresh machine per run.
void reset_video() {
    VideoMemory& m = memory;
    m.memory_mode = MODE_TEXT;
    m.on_terminal = true;
    m.width = MAX_WIDTH;
    m.height = MAX_HEIGHT;
    for (int i = 0; i < 16; ++i) m.palette[i] = standard_palette(i);
    for (std::size_t i = 0; i < m.text.size(); i += 2) {
        m.text[i] = ' ';
        m.text[i + 1] = 0x07;
    }
    m.cursor = Cursor{};
    // The monitor shows this text page: a later write to it brings the window back.
    presented.memory_mode = m.memory_mode;
    presented.on_terminal = m.on_terminal;
    presented.text = m.text;
    presented.palette = m.palette;
    presented.cursor = m.cursor;
    presented_valid = true;
    backend_in_step = false;
    last_look_ms = -1000;
    maybe_unshown = false;
}

} // namespace pc
