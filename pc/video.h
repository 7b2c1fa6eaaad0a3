// The video adapter: colour text page, 16-colour framebuffer, palette, cursor.
#pragma once
#include <array>
#include <cstdint>

namespace pc {

constexpr int TEXT_COLUMNS = 80;
constexpr int TEXT_ROWS = 25;
constexpr int TEXT_PAGE_BYTES = TEXT_COLUMNS * TEXT_ROWS * 2;
constexpr int MAX_WIDTH = 640;
constexpr int MAX_HEIGHT = 480;

// Modes the adapter knows. STARTUP is the terminal the program was started from.
constexpr int MODE_STARTUP = -1;
constexpr int MODE_TEXT = 3;         // 80 x 25, 16 colours
constexpr int MODE_EGA_640x200 = 14; // 640 x 200, 16 colours
constexpr int MODE_VGA_640x480 = 18; // 640 x 480, 16 colours

// Video configuration codes.
constexpr int ADAPTER_NONE = 0;
constexpr int ADAPTER_VGA = 8;
constexpr int MONITOR_NONE = 0;
constexpr int MONITOR_ANALOG = 24;

struct VideoConfig {
    int adapter = ADAPTER_NONE;
    int monitor = MONITOR_NONE;
};

struct Cursor {
    bool visible = false;
    std::uint16_t shape = 0x0607; // start scan line in the high byte, end in the low byte
    int row = 0;                  // 0-based
    int column = 0;               // 0-based
};

struct VideoMemory {
    int memory_mode = MODE_TEXT; // layout the memory is in: 3, 14 or 18
    bool on_terminal = true;     // mode -1: the window is hidden, output goes to the terminal
    int width = MAX_WIDTH;       // graphics modes only
    int height = MAX_HEIGHT;
    // Cell (r, c), 1-based, at offset 160 (r - 1) + 2 (c - 1): character, then attribute.
    std::array<std::uint8_t, TEXT_PAGE_BYTES> text{};
    // One colour index (0..15) per pixel, row-major, width x height used.
    std::array<std::uint8_t, MAX_WIDTH * MAX_HEIGHT> pixels{};
    // Palette registers: 0x00BBGGRR with 6-bit components.
    std::array<std::uint32_t, 16> palette{};
    Cursor cursor;
};

// The one adapter of the machine.
VideoMemory& video();

// The current mode: MODE_STARTUP while on the terminal, else the memory's mode.
int current_mode();

// Switches mode as the BIOS does: clears the memory, resets palette and cursor.
// MODE_STARTUP only hides the window and leaves the memory as it is.
// Returns false for a mode the adapter does not have, or without a display.
bool set_mode(int mode);

// What the adapter reports; adapter and monitor are NONE when no display exists.
VideoConfig video_config();

// The standard 16-colour palette value of an index (0x00BBGGRR, 6-bit).
std::uint32_t standard_palette(int index);

// Presents the screen if it changed since the last frame (at most once per refresh).
void present();
// True when the last present may have left changes unshown (it had looked at the memory
// once in this refresh already): the caller should come back within a refresh.
bool present_pending();

// Power-on state of the adapter (used by pc::power_on).
void reset_video();

} // namespace pc
