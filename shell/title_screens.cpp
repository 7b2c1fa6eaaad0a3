// The title screen (640 x 200: a head picture, two sliding names and a word between two
// light-blue bands, BLUE.MUS until a key) and the credits screen (640 x 480: random dots,
// large yellow texts, a falling sweep and a last key).
#include "shell/title_screens.h"

#include <random>

#include "media/picture.h"
#include "media/sound.h"
#include "pc/clock.h"
#include "pc/tones.h"
#include "ui/fatal.h"
#include "ui/graphics.h"
#include "ui/keyboard.h"

namespace {

constexpr long TITLE_BACKGROUND = 0x2A0000; // blue, as a palette value
constexpr int CREDIT_DOTS = 7000;

struct PlacedText {
    int x;
    int y;
    const char* text;
};

constexpr PlacedText TITLE_TEXTS[] = {
    {60, 3, "Quorvan Project  -  Micromouse Contest Simulation"},
    {110, 187, "Copyright (c) The Quorvan Authors"},
};

constexpr PlacedText CREDIT_TEXTS[] = {
    {100, 60, "Quorvan"},
    {140, 160, "With Thanks To"},
    {200, 260, "The Micromouse"},
    {80, 360, "Community Everywhere"},
};

void set_mode_or_stop(int mode) {
    if (set_video_mode(mode) == 0) fatal_stop("Can't set video mode !!!");
}

void register_roman_or_stop() {
    if (register_fonts("ROMAN.FON") <= 0) fatal_stop("Error : Can't register fonts !!!");
}

void write_texts(const PlacedText* texts, int count) {
    for (int i = 0; i < count; ++i) {
        move_to(texts[i].x, texts[i].y);
        out_gtext(texts[i].text);
    }
}

// Pictures are locals: they go at the end, word first and head last.
void draw_title() {
    // All four are loaded before anything is drawn, so a missing one stops a blank screen.
    const Picture head = load_picture("head.pic");
    const Picture name1 = load_picture("name1.pic");
    const Picture name2 = load_picture("name2.pic");
    const Picture word = load_picture("word.pic");

    put_image(150, 18, head, ACTION_COPY);
    set_color(9);
    rectangle(FILL_INTERIOR, 0, 185, 639, 199);
    rectangle(FILL_INTERIOR, 0, 0, 639, 15);
    set_color(10);
    rectangle(FILL_OUTLINE, 0, 0, 639, 199);
    rectangle(FILL_OUTLINE, 0, 185, 639, 199);
    rectangle(FILL_OUTLINE, 0, 0, 639, 15);

    register_roman_or_stop();
    set_font("t'roman' h10 w10");
    set_color(11);
    write_texts(TITLE_TEXTS, 2);

    // The names slide down, name1 stopping after 46 steps, name2 after 66.
    for (int i = 0; i <= 65; ++i) {
        if (i <= 45) put_image(131, 95 + i, name1, ACTION_COPY);
        put_image(319, 96 + i, name2, ACTION_COPY);
        pc::delay_ms(30);
    }
    put_image(131, 140, name1, ACTION_COPY);
    // Then towards each other until both stand at x = 225.
    for (int i = 0; i <= 94; ++i) {
        put_image(131 + i, 140, name1, ACTION_COPY);
        put_image(319 - i, 161, name2, ACTION_COPY);
    }
    put_image(295, 100, word, ACTION_COPY);
}

} // namespace

void show_title_screen() {
    set_mode_or_stop(MODE_TITLE);
    set_background_color(TITLE_BACKGROUND);
    clear_screen(CLEAR_SCREEN);
    draw_title();
    play_melody("BLUE.MUS", 0); // the fonts stay registered
}

void show_credits_screen() {
    set_mode_or_stop(MODE_VGA);
    std::minstd_rand random(static_cast<std::minstd_rand::result_type>(pc::wall_time()));
    for (int i = 0; i < CREDIT_DOTS; ++i) {
        const int x = static_cast<int>(random() % 640);
        const int y = static_cast<int>(random() % 480);
        const int c = static_cast<int>(random() % 16);
        set_color(c);
        set_pixel(x, y);
    }
    register_roman_or_stop();
    set_font("t'roman' h60 w20");
    set_color(14);
    write_texts(CREDIT_TEXTS, 4);
    unregister_fonts();
    falling_sweep();
    wait_key();
}
