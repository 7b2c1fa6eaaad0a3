// The browser's picture: converted row by row, it must always equal the whole frame the
// renderer makes, and name exactly the rows that changed.
#include <gtest/gtest.h>

#include <cstring>

#include "pc/frame_render.h"
#include "pc/host/web_frame.h"

namespace {

using pc::host::RgbaFrame;
using pc::host::RowSpan;

// The RGBA picture against render_frame's RGB for the same memory.
void expect_same_as_renderer(const RgbaFrame& frame, const pc::VideoMemory& memory,
                             bool cursor_on) {
    // The sizes are compared first because the loop below takes its bounds and coordinates from
    // the expected frame. A failed ASSERT leaves only this helper, and the calling test carries
    // on.
    const pc::Frame want = pc::render_frame(memory, cursor_on);
    ASSERT_EQ(frame.width(), want.width);
    ASSERT_EQ(frame.height(), want.height);
    for (std::size_t i = 0; i < want.rgb.size(); ++i) {
        // The renderer packs a dot into one integer while the browser's picture spends four bytes
        // on it, hence the factor 4 and the shifts that rebuild red, green and blue.
        const std::uint8_t* p = frame.rgba() + i * 4;
        const std::uint32_t got = (p[0] << 16) | (p[1] << 8) | p[2];
        ASSERT_EQ(got, want.rgb[i]) << "dot " << i % want.width << "," << i / want.width;
        ASSERT_EQ(p[3], 0xFF);
    }
}

// Each text row takes 160 bytes, 80 cells of character and attribute. Letters run on across row
// ends and the attribute cycles through 0x1E, 0x1F and 0x20 by row, so neighbouring rows differ
// and a row painted in the wrong place shows up.
pc::VideoMemory text_page() {
    pc::VideoMemory m;
    m.memory_mode = pc::MODE_TEXT;
    for (int i = 0; i < 16; ++i) m.palette[i] = pc::standard_palette(i);
    for (std::size_t i = 0; i < m.text.size(); i += 2) {
        m.text[i] = static_cast<std::uint8_t>('A' + (i / 2) % 26);
        m.text[i + 1] = static_cast<std::uint8_t>(0x1E + (i / 160) % 3);
    }
    m.cursor.visible = true;
    m.cursor.row = 3;
    m.cursor.column = 7;
    return m;
}

// The steps build on each other, as each span is measured against the picture left by the step
// before. A span's last is exclusive, and a text row is 16 lines high.
TEST(WebFrame, TextPageChangesOnlyTheRowsThatChanged) {
    RgbaFrame frame;
    pc::VideoMemory m = text_page();
    RowSpan span = frame.show(m, true);
    EXPECT_EQ(span.first, 0);
    EXPECT_EQ(span.last, 400);
    expect_same_as_renderer(frame, m, true);

    EXPECT_TRUE(frame.show(m, true).empty()) << "nothing changed";

    m.text[10 * 160 + 40] = 0xC4; // a line character in row 10
    span = frame.show(m, true);
    EXPECT_EQ(span.first, 160);
    EXPECT_EQ(span.last, 176);
    expect_same_as_renderer(frame, m, true);

    m.cursor.row = 20; // the cursor leaves row 3 for row 20
    span = frame.show(m, true);
    // One span has to cover both cursor rows, from 3 * 16 = 48 to 21 * 16 = 336, so it includes
    // the unchanged rows between them.
    EXPECT_EQ(span.first, 48);
    EXPECT_EQ(span.last, 336);
    expect_same_as_renderer(frame, m, true);

    // No memory is passed here; blink works from what was last shown and repaints just the
    // cursor's row.
    span = frame.blink(false);
    EXPECT_EQ(span.first, 320);
    EXPECT_EQ(span.last, 336);
    expect_same_as_renderer(frame, m, false);
    EXPECT_TRUE(frame.blink(false).empty());

    m.palette[1] = 0x3F0000; // a new palette repaints everything
    // The cursor phase stays off as the blink left it, so the full span is due to the palette
    // alone.
    span = frame.show(m, false);
    EXPECT_EQ(span.first, 0);
    EXPECT_EQ(span.last, 400);
    expect_same_as_renderer(frame, m, false);
}

TEST(WebFrame, GraphicsRowsAndTheLineDoubledMode) {
    RgbaFrame frame;
    pc::VideoMemory m = text_page();
    // Showing text first makes the first graphics frame a real change of mode. The cursor remains
    // marked visible in memory, yet must not blink in graphics.
    frame.show(m, true);
    for (const int height : {480, 200}) {
        m.memory_mode = height == 200 ? pc::MODE_EGA_640x200 : pc::MODE_VGA_640x480;
        m.height = height;
        for (std::size_t i = 0; i < m.pixels.size(); ++i) m.pixels[i] = (i * 7 + height) % 16;
        RowSpan span = frame.show(m, true);
        EXPECT_EQ(span.first, 0);
        EXPECT_EQ(span.last, height == 200 ? 400 : 480);
        expect_same_as_renderer(frame, m, true);
        EXPECT_FALSE(frame.cursor_blinks());

        m.pixels[static_cast<std::size_t>(150) * 640 + 3] ^= 5;
        span = frame.show(m, true);
        EXPECT_EQ(span.first, height == 200 ? 300 : 150);
        EXPECT_EQ(span.last, height == 200 ? 302 : 151);
        expect_same_as_renderer(frame, m, true);
    }
}

} // namespace
