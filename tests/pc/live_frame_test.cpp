// The monitor's one frame buffer, for the window's 32-bit words and the canvas's RGBA bytes:
// rendering only the rows that changed must always give the picture a whole rendering gives,
// in the backend's format, and must tell every row of the frame that changed.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "pc/frame_render.h"
#include "pc/host/live_frame.h"
#include "pc/video.h"

namespace {

using pc::VideoMemory;
using pc::host::ChangedRows;
using pc::host::FrameArea;
using pc::host::LiveFrame;
using pc::host::PixelFormat;

constexpr PixelFormat FORMATS[] = {PixelFormat::xrgb_words, PixelFormat::rgba_bytes};

const char* name_of(PixelFormat format) {
    return format == PixelFormat::xrgb_words ? "xrgb words" : "rgba bytes";
}

// Builds a screen with varied content, so that a row drawn from the wrong place or left stale is
// likely to show. The cursor at row 3, column 5 is relied on by the text test below.
VideoMemory memory_in(int mode) {
    VideoMemory m;
    m.memory_mode = mode;
    m.height = mode == pc::MODE_EGA_640x200 ? 200 : pc::MAX_HEIGHT;
    for (int i = 0; i < 16; ++i) m.palette[i] = pc::standard_palette(i);
    for (std::size_t i = 0; i < m.text.size(); i += 2) {
        // The index goes up in twos, so the letters run A, C, E to Y, and the attributes stay even
        // and below 128.
        m.text[i] = static_cast<std::uint8_t>('A' + i % 26);
        m.text[i + 1] = static_cast<std::uint8_t>(i % 128);
    }
    // Runs of seven equal pixels through all 16 colours repeat every 112 pixels. As 640 is no
    // multiple of 112, neighbouring rows differ.
    for (std::size_t i = 0; i < m.pixels.size(); ++i) m.pixels[i] = (i / 7) % 16;
    m.cursor.visible = mode == pc::MODE_TEXT;
    m.cursor.row = 3;
    m.cursor.column = 5;
    return m;
}

// The rows whose bytes differ, as the core tells a backend.
ChangedRows changes(const VideoMemory& before, const VideoMemory& after) {
    // Only text or pixel bytes are compared. A changed palette or cursor is not reported here, so
    // LiveFrame has to notice those by itself. Both memories must be in the same mode, since the
    // row count and row size are taken from the later one.
    ChangedRows c;
    c.all = false;
    const bool text = after.memory_mode == pc::MODE_TEXT;
    const int rows = pc::memory_rows(after);
    // A text row holds a character and an attribute byte per column, 160 bytes in all; a graphics
    // row holds one byte per pixel.
    const int bytes = text ? pc::TEXT_COLUMNS * 2 : after.width;
    const std::uint8_t* a = text ? before.text.data() : before.pixels.data();
    const std::uint8_t* b = text ? after.text.data() : after.pixels.data();
    for (int row = 0; row < rows; ++row)
        c.rows[row] = !std::equal(a + row * bytes, a + (row + 1) * bytes, b + row * bytes);
    return c;
}

// The tracker's picture is the one a whole rendering gives, as RGB words and in its format.
void expect_whole_picture(const LiveFrame& live, PixelFormat format, const VideoMemory& memory,
                          bool cursor_on) {
    // The reference is drawn from scratch on every call, so an error that partial updates leave
    // behind shows at the step that made it.
    const pc::Frame want = pc::render_frame(memory, cursor_on);
    ASSERT_EQ(live.frame().width, want.width);
    ASSERT_EQ(live.frame().height, want.height);
    ASSERT_EQ(live.frame().rgb, want.rgb);
    for (std::size_t i = 0; i < want.rgb.size(); ++i) {
        const std::uint8_t* dot = live.pixels() + i * 4;
        const std::uint32_t rgb = want.rgb[i];
        if (format == PixelFormat::xrgb_words) {
            std::uint32_t word = 0;
            // The pixels are exposed as bytes, so the word is copied out rather than read through
            // a cast pointer.
            std::memcpy(&word, dot, 4);
            ASSERT_EQ(word, rgb) << "dot " << i;
        } else {
            // Red comes first and alpha is always full: 0x123456 must be stored as 12 34 56 FF.
            const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(rgb >> 16),
                                           static_cast<std::uint8_t>(rgb >> 8),
                                           static_cast<std::uint8_t>(rgb), 0xFF};
            ASSERT_EQ(std::memcmp(dot, bytes, 4), 0) << "dot " << i;
        }
    }
}

// Every row of the frame that differs from the frame before lies in one of the areas, and
// the areas are whole rows, in order and apart.
void expect_areas_cover(const pc::Frame& before, const pc::Frame& after,
                        const std::vector<FrameArea>& areas) {
    // The first row below the areas seen so far. An area starting above it would overlap or be out
    // of order; one starting exactly on it is accepted.
    int end = 0;
    for (const FrameArea& a : areas) {
        EXPECT_EQ(a.x, 0);
        EXPECT_EQ(a.w, after.width);
        EXPECT_GE(a.y, end);
        EXPECT_GT(a.h, 0);
        end = a.y + a.h;
    }
    EXPECT_LE(end, after.height);
    for (int y = 0; y < after.height; ++y) {
        const auto row = [&](const pc::Frame& f) { return f.rgb.begin() + y * f.width; };
        // Equal rows are skipped, so an area may include rows that did not change; only a changed
        // row left out is an error. Both frames must have the same size.
        if (std::equal(row(before), row(before) + after.width, row(after))) continue;
        bool covered = false;
        for (const FrameArea& a : areas) covered = covered || (y >= a.y && y < a.y + a.h);
        EXPECT_TRUE(covered) << "frame row " << y << " changed outside the areas";
    }
}

TEST(LiveFrame, RowsRenderedAgainMakeTheWholePictureInEveryMode) {
    for (const PixelFormat format : FORMATS)
        for (int mode : {pc::MODE_VGA_640x480, pc::MODE_EGA_640x200, pc::MODE_TEXT}) {
            SCOPED_TRACE(testing::Message() << name_of(format) << ", mode " << mode);
            // Seeding with the mode repeats the same steps on every run and for both formats, so a
            // failing step number can be reproduced.
            std::mt19937 random(static_cast<unsigned>(mode));
            VideoMemory memory = memory_in(mode);
            LiveFrame live(format);
            bool cursor_on = true;
            // Default ChangedRows go with the first update, which has no earlier picture to build
            // on and must yield the whole frame.
            live.update(memory, ChangedRows{}, cursor_on);
            expect_whole_picture(live, format, memory, cursor_on);
            for (int step = 0; step < 300; ++step) {
                const VideoMemory before = memory;
                const pc::Frame frame_before = live.frame();
                // 0 changes a colour, 1 and 2 move the cursor in text mode, 3 flips the blink
                // phase, and the rest change content. In the graphics modes 1 and 2 change content
                // too.
                const int what = static_cast<int>(random() % 10);
                if (what == 0) {
                    // The mask keeps each colour channel to six bits, the range of the VGA palette
                    // registers.
                    memory.palette[random() % 16] = static_cast<std::uint32_t>(random() & 0x3F3F3F);
                } else if (what <= 2 && mode == pc::MODE_TEXT) {
                    memory.cursor.row = static_cast<int>(random() % pc::TEXT_ROWS);
                    memory.cursor.column = static_cast<int>(random() % pc::TEXT_COLUMNS);
                    memory.cursor.shape = random() % 2 ? 0x0607 : 0x0007;
                    memory.cursor.visible = random() % 4 != 0;
                } else if (what == 3) {
                    cursor_on = !cursor_on;
                } else if (mode == pc::MODE_TEXT) {
                    // One to four bytes are changed. The exclusive-or value is 1 to 255, never 0,
                    // so each hit alters its byte.
                    for (int k = static_cast<int>(random() % 4); k >= 0; --k)
                        memory.text[random() % memory.text.size()] ^= 1 + random() % 255;
                } else {
                    // A mouse-sized square by exclusive-or, somewhere.
                    const int x0 = static_cast<int>(random() % (640 - 16));
                    const int y0 = static_cast<int>(random() % (memory.height - 16));
                    // Exclusive-or with 14 keeps a pixel within 0 to 15. The corner is chosen so
                    // that the whole square stays inside the screen.
                    for (int y = y0; y < y0 + 16; ++y)
                        for (int x = x0; x < x0 + 16; ++x) memory.pixels[y * 640 + x] ^= 14;
                }
                // Palette, cursor and phase changes reach the tracker only through memory and
                // cursor_on, as the changed rows cover content alone.
                const std::vector<FrameArea> areas =
                    live.update(memory, changes(before, memory), cursor_on);
                SCOPED_TRACE(testing::Message() << "step " << step);
                expect_whole_picture(live, format, memory, cursor_on);
                expect_areas_cover(frame_before, live.frame(), areas);
                if (step % 7 == 0) {
                    // The cursor's blink between frames.
                    const pc::Frame shown = live.frame();
                    cursor_on = !cursor_on;
                    // The flipped phase stays in cursor_on, so the next update carries on from
                    // what the blink has shown.
                    const FrameArea cell = live.blink(cursor_on);
                    expect_whole_picture(live, format, memory, cursor_on);
                    // The check accepts whole rows only, so the cell is widened to the 720 dots of
                    // a text frame. A cell of width 0 becomes an empty list, and then no row at
                    // all may have changed.
                    expect_areas_cover(shown, live.frame(),
                                       cell.w ? std::vector{FrameArea{0, cell.y, 720, cell.h}}
                                              : std::vector<FrameArea>{});
                }
            }
        }
}

TEST(LiveFrame, OnlyTheRowsThatChangedAreRenderedAndTold) {
    VideoMemory memory = memory_in(pc::MODE_VGA_640x480);
    LiveFrame live;
    live.update(memory, ChangedRows{}, false);
    VideoMemory before = memory;
    memory.pixels[123 * 640 + 45] ^= 1;
    std::vector<FrameArea> areas = live.update(memory, changes(before, memory), false);
    // One altered pixel must come back as an area one row high, not as a wider block or the full
    // frame.
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0].y, 123);
    EXPECT_EQ(areas[0].h, 1);
    // Two changes far apart are two areas; nothing changed, no area.
    before = memory;
    memory.pixels[10 * 640] ^= 1;
    memory.pixels[400 * 640] ^= 1;
    areas = live.update(memory, changes(before, memory), false);
    ASSERT_EQ(areas.size(), 2u);
    EXPECT_EQ(areas[0].y, 10);
    EXPECT_EQ(areas[1].y, 400);
    // Comparing the memory with itself reports no rows, and palette and cursor are unchanged too.
    EXPECT_TRUE(live.update(memory, changes(memory, memory), false).empty());
    // In 640 x 200 a line is two rows of the frame.
    VideoMemory ega = memory_in(pc::MODE_EGA_640x200);
    // The same tracker now changes mode, so it gets default ChangedRows again before single rows
    // are compared.
    live.update(ega, ChangedRows{}, false);
    before = ega;
    ega.pixels[50 * 640] ^= 1;
    areas = live.update(ega, changes(before, ega), false);
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0].y, 100);
    EXPECT_EQ(areas[0].h, 2);
}

TEST(LiveFrame, TextRowsTheCursorsCellsAndANewPalette) {
    for (const PixelFormat format : FORMATS) {
        SCOPED_TRACE(name_of(format));
        VideoMemory memory = memory_in(pc::MODE_TEXT);
        LiveFrame live(format);
        live.update(memory, ChangedRows{}, true);
        VideoMemory before = memory;
        // A row is 160 bytes, so this is row 10, column 20, and the even offset hits the
        // character, not its attribute. Text rows are 16 dots high, hence the area at 160.
        memory.text[10 * 160 + 40] = 0xC4; // a line character in row 10
        std::vector<FrameArea> areas = live.update(memory, changes(before, memory), true);
        ASSERT_EQ(areas.size(), 1u);
        EXPECT_EQ(areas[0].y, 160);
        EXPECT_EQ(areas[0].h, 16);
        expect_whole_picture(live, format, memory, true);
        // The cursor leaves row 3 for row 20: both rows, far apart.
        memory.cursor.row = 20;
        // No row is reported as changed, so the tracker must remember where it last drew the
        // cursor to clear it at 3 * 16 = 48 and draw it at 20 * 16 = 320.
        areas = live.update(memory, changes(memory, memory), true);
        ASSERT_EQ(areas.size(), 2u);
        EXPECT_EQ(areas[0].y, 48);
        EXPECT_EQ(areas[1].y, 320);
        expect_whole_picture(live, format, memory, true);
        // Its blink is its cell alone, once per phase.
        const FrameArea cell = live.blink(false);
        // Column 5 was kept when the row changed, and a character cell is 9 dots wide.
        EXPECT_EQ(cell.x, 5 * 9);
        EXPECT_EQ(cell.y, 320);
        EXPECT_EQ(cell.w, 9);
        EXPECT_EQ(cell.h, 16);
        expect_whole_picture(live, format, memory, false);
        // The cursor is already shown in this phase, so a second call has nothing to draw and
        // returns an empty area.
        EXPECT_EQ(live.blink(false).h, 0);
        // A new palette is every row, whatever the rows say.
        memory.palette[1] = 0x3F0000;
        // The phase stays false as after the blink, so the palette is the only difference. All 25
        // text rows of 16 dots come back as one area of 400.
        areas = live.update(memory, changes(memory, memory), false);
        ASSERT_EQ(areas.size(), 1u);
        EXPECT_EQ(areas[0].y, 0);
        EXPECT_EQ(areas[0].h, 400);
        expect_whole_picture(live, format, memory, false);
    }
}

} // namespace
