// The video adapter's memory and mode switching.
#include "pc/video.h"

#include <cstring>

#include "pc/host/backend.h"

namespace pc {
namespace {

VideoMemory memory;
VideoMemory presented; // what the monitor shows now
bool presented_valid = false;
std::int64_t last_frame_ms = -1000;
constexpr std::int32_t FRAME_MS = 16; // one display refresh

bool same_screen(const VideoMemory& a, const VideoMemory& b) {
    if (a.memory_mode != b.memory_mode || a.palette != b.palette) return false;
    if (a.memory_mode == MODE_TEXT) {
        return a.text == b.text && a.cursor.visible == b.cursor.visible &&
               a.cursor.shape == b.cursor.shape && a.cursor.row == b.cursor.row &&
               a.cursor.column == b.cursor.column;
    }
    const std::size_t bytes = static_cast<std::size_t>(a.width) * a.height;
    return a.width == b.width && a.height == b.height &&
           std::memcmp(a.pixels.data(), b.pixels.data(), bytes) == 0;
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

void present() {
    if (!host::backend().shows_frames()) return;
    if (presented_valid && same_screen(memory, presented)) return;
    if (memory.on_terminal) {
        if (!presented_valid) return;
        memory.on_terminal = false; // a write after mode -1 brings the window back
    }
    const std::int64_t now = host::backend().now_ms();
    if (presented_valid && now - last_frame_ms < FRAME_MS) return;
    host::backend().present(memory);
    presented = memory;
    presented_valid = true;
    last_frame_ms = now;
}

bool present_pending() {
    if (!host::backend().shows_frames()) return false;
    if (presented_valid && same_screen(memory, presented)) return false;
    return !memory.on_terminal || presented_valid;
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
    last_frame_ms = -1000;
}

} // namespace pc
