// The title screen's pictures on the 640 x 200 screen: every place they are put keeps
// them whole on the screen and off the bands, and the slides leave no trail.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "media/pictures_support.h"

namespace {

struct Put {
    const Picture* image;
    int x, y;
};

class TitlePictures : public testing::Test {
  protected:
    void SetUp() override { test::boot(); }

    // The screen before the slides: background, head, bands and their outlines.
    void draw_frame() const {
        ASSERT_EQ(set_video_mode(MODE_TITLE), 1);
        set_background_color(0x2A0000);
        put_image(150, 18, head_, ACTION_COPY);
        set_color(9);
        rectangle(FILL_INTERIOR, 0, 185, 639, 199);
        rectangle(FILL_INTERIOR, 0, 0, 639, 15);
        set_color(10);
        rectangle(FILL_OUTLINE, 0, 0, 639, 199);
        rectangle(FILL_OUTLINE, 0, 185, 639, 199);
        rectangle(FILL_OUTLINE, 0, 0, 639, 15);
    }

    // Every put of the title screen, in order.
    std::vector<Put> animation() const {
        std::vector<Put> puts{{&head_, 150, 18}};
        for (int i = 0; i <= 65; ++i) {
            if (i <= 45) puts.push_back({&name1_, 131, 95 + i});
            puts.push_back({&name2_, 319, 96 + i});
        }
        puts.push_back({&name1_, 131, 140});
        for (int i = 0; i <= 94; ++i) {
            puts.push_back({&name1_, 131 + i, 140});
            puts.push_back({&name2_, 319 - i, 161});
        }
        puts.push_back({&word_, 295, 100});
        return puts;
    }

    const Picture head_ = pics::run_picture("head.pic");
    const Picture name1_ = pics::run_picture("name1.pic");
    const Picture name2_ = pics::run_picture("name2.pic");
    const Picture word_ = pics::run_picture("word.pic");
};

TEST_F(TitlePictures, EveryPutLiesWhollyOnTheScreenBetweenTheBands) {
    for (const Put& put : animation()) {
        const int right = put.x + pics::width_of(*put.image) - 1;
        const int bottom = put.y + pics::height_of(*put.image) - 1;
        ASSERT_GE(put.x, 0);
        ASSERT_LE(right, 639) << "at " << put.x << ", " << put.y;
        ASSERT_GE(put.y, 16) << "over the top band at " << put.x << ", " << put.y;
        ASSERT_LE(bottom, 184) << "over the bottom band at " << put.x << ", " << put.y;
    }
}

TEST_F(TitlePictures, SlidingNamesHaveAClearBorderAllRound) {
    for (const Picture* name : {&name1_, &name2_}) {
        const int w = pics::width_of(*name);
        const int h = pics::height_of(*name);
        for (int x = 0; x < w; ++x) {
            EXPECT_EQ(pics::pixel_of(*name, x, 0), 0) << x;
            EXPECT_EQ(pics::pixel_of(*name, x, h - 1), 0) << x;
        }
        for (int y = 0; y < h; ++y) {
            EXPECT_EQ(pics::pixel_of(*name, 0, y), 0) << y;
            EXPECT_EQ(pics::pixel_of(*name, w - 1, y), 0) << y;
        }
    }
}

TEST_F(TitlePictures, TheFinishedScreenShowsEachPictureCleanlyInPlace) {
    draw_frame();
    for (const Put& put : animation()) put_image(put.x, put.y, *put.image, ACTION_COPY);
    const pics::Screen animated = pics::screen();
    pics::keep_screenshot("title.png");

    // The same pictures put once each where they end: the slides smeared nothing and
    // the pictures do not cover one another.
    draw_frame();
    put_image(225, 140, name1_, ACTION_COPY);
    put_image(225, 161, name2_, ACTION_COPY);
    put_image(295, 100, word_, ACTION_COPY);
    EXPECT_EQ(animated, pics::screen());
    EXPECT_LE(18 + pics::height_of(head_), 95);
    EXPECT_LE(100 + pics::height_of(word_), 140);
    EXPECT_LE(140 + pics::height_of(name1_), 161);
    // Each of them shows something besides the background.
    for (const Picture* p : {&head_, &name1_, &name2_, &word_}) {
        int lit = 0;
        for (int y = 0; y < pics::height_of(*p); ++y)
            for (int x = 0; x < pics::width_of(*p); ++x) lit += pics::pixel_of(*p, x, y) != 0;
        EXPECT_GT(lit, 100);
    }
}

} // namespace
