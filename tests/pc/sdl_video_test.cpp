// The monitor picture: 4:3 placement in the window, 9-dot text cells, and what the sdl
// backend reports without a display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "pc/cp437_font.h"
#include "pc/frame_render.h"
#include "pc/host/backend.h"
#include "pc/host/sdl/sdl_backend.h"
#include "pc/host/sdl/sdl_video.h"
#include "pc/video.h"

namespace {

using pc::host::display_rect;

struct RectCase {
    int window_w, window_h, frame_w, frame_h;
    SDL_Rect expected;
};

TEST(SdlVideo, PictureIsFourByThreeAtWholeMultiplesWhereTheyFit) {
    const RectCase cases[] = {
        // Text (720 x 400 dots) fills a 720 x 540 window, and twice that at twice the size.
        {720, 540, 720, 400, {0, 0, 720, 540}},
        {1440, 1080, 720, 400, {0, 0, 1440, 1080}},
        {1000, 800, 720, 400, {140, 130, 720, 540}},
        // 640 x 480 scales exactly on both axes, centred.
        {720, 540, 640, 480, {40, 30, 640, 480}},
        {1920, 1080, 640, 480, {320, 60, 1280, 960}},
        {1280, 960, 640, 480, {0, 0, 1280, 960}},
        // Mode 14 line-doubled to 640 x 400 is shown 640 x 480 too.
        {1024, 768, 640, 400, {192, 144, 640, 480}},
        // Smaller than one whole multiple: the largest 4:3 area, letterboxed.
        {600, 400, 640, 480, {33, 0, 533, 400}},
        {500, 800, 720, 400, {0, 212, 500, 375}},
        {700, 525, 720, 400, {0, 0, 700, 525}},
    };
    for (const RectCase& c : cases) {
        const SDL_Rect r = display_rect(c.window_w, c.window_h, c.frame_w, c.frame_h);
        SCOPED_TRACE(testing::Message() << c.window_w << "x" << c.window_h << " window, "
                                        << c.frame_w << "x" << c.frame_h << " frame");
        EXPECT_EQ(r.x, c.expected.x);
        EXPECT_EQ(r.y, c.expected.y);
        EXPECT_EQ(r.w, c.expected.w);
        EXPECT_EQ(r.h, c.expected.h);
    }
}

TEST(SdlVideo, CursorBlinksEvery266Milliseconds) {
    EXPECT_TRUE(pc::cursor_phase_on(0));
    EXPECT_TRUE(pc::cursor_phase_on(265));
    EXPECT_FALSE(pc::cursor_phase_on(266));
    EXPECT_FALSE(pc::cursor_phase_on(531));
    EXPECT_TRUE(pc::cursor_phase_on(532));
}

// The ninth dot column of a text cell: the eighth repeated for 0xC0..0xDF, else background.
TEST(SdlVideo, NinthColumnRepeatsTheEighthOnlyForLineCharacters) {
    pc::VideoMemory memory;
    for (int i = 0; i < 16; ++i) memory.palette[i] = pc::standard_palette(i);
    memory.cursor.visible = false;
    // A glyph outside the line range whose eighth column has dots, for the negative case.
    int outside = -1;
    for (int code = 0xB0; code < 0xC0 && outside < 0; ++code)
        for (std::uint8_t row : pc::cp437_font[code])
            if (row & 1) outside = code;
    ASSERT_GE(outside, 0);
    const int codes[] = {0xC4, 0xDB, 0xDF, 0xC0, outside, 'H'};
    for (int col = 0; col < 6; ++col) {
        memory.text[col * 2] = static_cast<std::uint8_t>(codes[col]);
        memory.text[col * 2 + 1] = 0x1E; // yellow on blue
    }
    const pc::Frame frame = pc::render_frame(memory, false);
    ASSERT_EQ(frame.width, 720);
    ASSERT_EQ(frame.height, 400);
    const std::uint32_t yellow = pc::palette_rgb(pc::standard_palette(14));
    const std::uint32_t blue = pc::palette_rgb(pc::standard_palette(1));
    for (int col = 0; col < 6; ++col) {
        const int code = codes[col];
        const bool line = code >= 0xC0 && code <= 0xDF;
        for (int line_no = 0; line_no < 16; ++line_no) {
            const bool eighth = pc::cp437_font[code][line_no] & 1;
            const std::uint32_t ninth = frame.rgb[line_no * 720 + col * 9 + 8];
            EXPECT_EQ(ninth, line && eighth ? yellow : blue)
                << "code " << std::hex << code << std::dec << " line " << line_no;
        }
    }
}

TEST(SdlVideo, NoDisplayMeansNoVgaAndAHint) {
    // Force the X11 driver at an empty display, so that no other driver finds a screen.
    const char* display = std::getenv("DISPLAY");
    const std::string saved = display ? display : "";
    setenv("DISPLAY", "", 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    testing::internal::CaptureStderr();
    auto backend = pc::host::make_sdl_backend();
    const pc::VideoConfig config = backend->video_config();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(config.adapter, pc::ADAPTER_NONE);
    EXPECT_EQ(config.monitor, pc::MONITOR_NONE);
    EXPECT_NE(err.find("no display"), std::string::npos) << err;
    EXPECT_NE(err.find("QUORVAN_HOST=headless"), std::string::npos) << err;
    // Without a display, waits still sleep and the clock runs.
    const std::int64_t start = backend->now_ms();
    backend->sleep_until(start + 20);
    EXPECT_GE(backend->now_ms(), start + 20);
    backend->shutdown();
    unsetenv("SDL_VIDEODRIVER");
    if (display) setenv("DISPLAY", saved.c_str(), 1);
}

} // namespace
