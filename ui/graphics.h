// The graphics library: video modes, text windows and text output, lines,
// rectangles, flood fill, put image, registered stroke fonts, palette.
// Drawn into the video memory of the virtual PC.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

// A picture in the image layout: 16-bit width, 16-bit height (little-endian),
// then for each row four plane strips of (width + 7) / 8 bytes, plane 0 first.
using Picture = std::vector<std::uint8_t>;

constexpr int MODE_STARTUP = -1;
constexpr int MODE_TEXT = 3;
constexpr int MODE_TITLE = 14;
constexpr int MODE_VGA = 18;

constexpr int CLEAR_SCREEN = 0;
constexpr int CLEAR_WINDOW = 2;

constexpr int FILL_OUTLINE = 2;
constexpr int FILL_INTERIOR = 3;

constexpr int ACTION_COPY = 3;
constexpr int ACTION_XOR = 4;

struct VideoConfiguration {
    int adapter;
    int monitor;
};

// Returns 0 on failure. Resets text window, position, colours and cursor.
int set_video_mode(int mode);
VideoConfiguration get_video_configuration();

// Text services (text mode 3). Rows 1..25, columns 1..80.
void set_text_window(int top, int left, int bottom, int right);
void clear_screen(int area);
void set_text_position(int row, int column); // relative to the text window
void out_text(std::string_view text);        // advances the position
void set_text_color(int colour);
void set_background_color(long value); // text: index 0..7; graphics: palette value
long get_background_color();
void remap_palette(int index, long value); // value 0x00BBGGRR, 6-bit components
void display_cursor(int visible);
void set_cursor_shape(unsigned shape); // 0x0607 underline, 0x0007 full block

// Graphics services (modes 14 and 18). Pixel coordinates, origin top left.
void set_color(int colour);
int get_color();
void move_to(int x, int y);
void line_to(int x, int y);
void set_pixel(int x, int y);
void rectangle(int fill, int x1, int y1, int x2, int y2);
void flood_fill(int x, int y, int boundary_colour);
void put_image(int x, int y, const Picture& image, int action);

// Stroke fonts. register_fonts returns the number of fonts, 0 or less on failure.
int register_fonts(std::string_view file_name);
int set_font(std::string_view options); // e.g. "t'roman' h16 w10"; negative on failure
void out_gtext(std::string_view text);  // at the current position, its top left
void out_gtext_at(int x, int y, std::string_view text); // move_to(x, y), then out_gtext
int gtext_width(std::string_view text);                 // how far out_gtext would move the position
void unregister_fonts();
