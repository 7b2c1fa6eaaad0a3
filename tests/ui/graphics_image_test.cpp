// Put image: the planar picture layout, copy and exclusive-or, and the pictures it refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "pc/video.h"
#include "support/test_support.h"
#include "ui/graphics.h"

namespace {

// A picture in the image layout whose pixel (x, y) has colour `colour_of(x, y)`.
template <typename F> Picture make_picture(int width, int height, F colour_of) {
    // Each plane of a row takes whole bytes, so the width is rounded up: 11 pixels need 2 bytes.
    const int strip = (width + 7) / 8;
    // Four header bytes, then four plane strips for each row. An 11 by 5 picture takes 4 + 4 * 2 *
    // 5 = 44 bytes.
    Picture p(4 + 4 * strip * height, 0);
    // Width and height are stored as 16-bit values, low byte first.
    p[0] = width & 0xFF;
    p[1] = (width >> 8) & 0xFF;
    p[2] = height & 0xFF;
    p[3] = (height >> 8) & 0xFF;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int colour = colour_of(x, y);
            for (int plane = 0; plane < 4; ++plane) {
                if (colour & (1 << plane)) {
                    // The strips of a row follow each other in plane order, and the leftmost pixel
                    // is the highest bit. In the 11 by 5 picture, pixel (9, 1) has colour 12, so
                    // planes 2 and 3 are set: plane 2 lands in byte 4 + (4 + 2) * 2 + 1 = 17, with
                    // bit 0x40.
                    p[4 + (4 * y + plane) * strip + x / 8] |= 0x80 >> (x % 8);
                }
            }
        }
    }
    return p;
}

int pattern(int x, int y) {
    // The colour changes by 1 from column to column and by 3 from row to row, modulo 16, so a
    // shifted row, a shifted column or swapped planes give wrong colours.
    return (x + 3 * y) % 16;
}

std::vector<std::uint8_t> framebuffer() {
    const pc::VideoMemory& v = pc::video();
    // Returns a copy, so a snapshot stays unchanged while later calls draw.
    return {v.pixels.begin(), v.pixels.begin() + v.width * v.height};
}

class PutImage : public ::testing::Test {
  protected:
    void SetUp() override {
        test::boot();
        ASSERT_EQ(set_video_mode(MODE_VGA), 1);
    }
};

TEST_F(PutImage, CopyDrawsEveryPlaneAtItsPlace) {
    const Picture p = make_picture(11, 5, pattern); // 11 wide: the last byte is partly used
    set_color(7);
    // A background other than 0 shows that copying also clears bits: a pixel of colour 0 must
    // replace the 7 beneath it.
    rectangle(FILL_INTERIOR, 0, 0, 639, 479);
    put_image(100, 200, p, ACTION_COPY);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 11; ++x) {
            ASSERT_EQ(test::pixel_at(100 + x, 200 + y), pattern(x, y)) << x << "," << y;
        }
    }
    // The unused bits of the last byte and the pixels around stay as they were.
    EXPECT_EQ(test::pixel_at(111, 200), 7);
    EXPECT_EQ(test::pixel_at(99, 200), 7);
    EXPECT_EQ(test::pixel_at(100, 205), 7);
}

TEST_F(PutImage, ExclusiveOrCombinesAndTwiceRestores) {
    set_color(5);
    rectangle(FILL_INTERIOR, 300, 300, 310, 305);
    const std::vector<std::uint8_t> before = framebuffer();
    const Picture p = make_picture(16, 8, pattern);
    // The picture covers columns 298 to 313 and rows 301 to 308, so it lies partly over the
    // rectangle and partly over black.
    put_image(298, 301, p, ACTION_XOR);
    EXPECT_EQ(test::pixel_at(298, 301), pattern(0, 0));     // over black
    // pattern(4, 1) is 7, and 5 ^ 7 leaves colour 2.
    EXPECT_EQ(test::pixel_at(302, 302), 5 ^ pattern(4, 1)); // over the rectangle
    put_image(298, 301, p, ACTION_XOR);
    EXPECT_EQ(framebuffer(), before);
}

TEST_F(PutImage, PicturesAtTheScreenEdgesFit) {
    const Picture p = make_picture(8, 4, [](int, int) { return 9; });
    // The last position that fits: 632 + 8 = 640 and 476 + 4 = 480.
    put_image(632, 476, p, ACTION_COPY);
    EXPECT_EQ(test::pixel_at(639, 479), 9);
    EXPECT_EQ(test::pixel_at(632, 476), 9);
}

TEST_F(PutImage, RefusedPicturesDrawNothing) {
    const Picture good = make_picture(8, 4, [](int, int) { return 15; });
    // Changes the header and keeps the 20 bytes of an 8 by 4 picture, so the size claimed and the
    // data present can disagree. Masking stores -8 as the bytes F8 FF.
    const auto with_header = [&](int width, int height) {
        Picture p = good;
        p[0] = width & 0xFF;
        p[1] = (width >> 8) & 0xFF;
        p[2] = height & 0xFF;
        p[3] = (height >> 8) & 0xFF;
        return p;
    };
    Picture short_by_one = good;
    short_by_one.pop_back();
    struct Case {
        std::string name;
        Picture image;
        int x, y;
    };
    // Five rows would need 24 bytes and a width of 9 would need 36, against the 20 present. At x =
    // 633 the last column would be 640, and at y = 477 the last row would be 480, each one past
    // the screen.
    const std::vector<Case> cases = {
        {"zero width", with_header(0, 4), 10, 10},
        {"zero height", with_header(8, 0), 10, 10},
        {"negative width", with_header(-8, 4), 10, 10},
        {"negative height", with_header(8, -4), 10, 10},
        {"width over 16384", with_header(16392, 1), 0, 0},
        {"rows beyond the buffer", with_header(8, 5), 10, 10},
        {"wider than the buffer", with_header(9, 4), 10, 10},
        {"buffer one byte short", short_by_one, 10, 10},
        {"only part of a header", Picture{8, 0, 4}, 10, 10},
        {"empty buffer", Picture{}, 10, 10},
        {"off the left edge", good, -1, 10},
        {"off the top edge", good, 10, -1},
        {"past the right edge", good, 633, 10},
        {"past the bottom edge", good, 10, 477},
        {"far away", good, 2147483600, 2147483600},
    };
    for (const Case& c : cases) {
        for (const int action : {ACTION_COPY, ACTION_XOR}) {
            put_image(c.x, c.y, c.image, action);
            // The screen is not cleared between cases, so once one picture draws something, the
            // cases after it fail too.
            EXPECT_EQ(framebuffer(), std::vector<std::uint8_t>(640 * 480, 0)) << c.name;
        }
    }
    put_image(10, 10, good, 1); // an action the library does not have
    EXPECT_EQ(framebuffer(), std::vector<std::uint8_t>(640 * 480, 0)) << "unknown action";
}

TEST_F(PutImage, ALongerBufferDrawsOnlyWhatItsHeaderDescribes) {
    Picture p = make_picture(8, 2, [](int, int) { return 3; });
    // The extra bytes would appear as rows of colour 15 below the picture if the height were taken
    // from the buffer length instead of the header.
    std::fill_n(std::back_inserter(p), 64, 0xFF);
    put_image(0, 0, p, ACTION_COPY);
    EXPECT_EQ(test::pixel_at(0, 1), 3);
    EXPECT_EQ(test::pixel_at(0, 2), 0);
}

} // namespace
