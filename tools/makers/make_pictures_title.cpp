// The four pictures of the title screen (640 x 200, pixels about twice as tall as wide).
//
// Layout on the screen: the head at (150, 18) above row 95, where the names start their
// slide; name1 ends at (225, 140) and name2 at (225, 161), one under the other; the word
// lands at (295, 100) between the head and the names. All of them stay clear of the
// bands in rows 0-15 and 185-199, and each is centred on column 320 at the end.
#include <string_view>

#include "make_pictures.h"
#include "make_pictures_letters.h"

namespace pictures {

namespace {

constexpr std::uint8_t BACKGROUND = 0; // the title screen shows index 0 as blue
constexpr std::uint8_t FACE = 14;      // yellow
constexpr std::uint8_t FACE_LOW = 12;  // light red, the lower half of the big letters
constexpr std::uint8_t DEPTH = 4;      // red
constexpr std::uint8_t RIM = 15;       // white posts
constexpr std::uint8_t STRIP_WALL = 7; // light grey walls
constexpr std::uint8_t SHADOW = 8;     // dark grey
constexpr std::uint8_t NAME = 15;
constexpr std::uint8_t WORD = 11; // light cyan

constexpr int HEAD_WIDTH = 340;
constexpr int HEAD_HEIGHT = 76;
constexpr int NAME1_WIDTH = 188;
constexpr int NAME2_WIDTH = 190;
constexpr int NAME_HEIGHT = 21;
constexpr int WORD_WIDTH = 50;
constexpr int WORD_HEIGHT = 40;

// Text with a one-pixel drop shadow, centred in a box that keeps a clear border all
// round: a slide paints the picture one pixel further on, and the border wipes the
// trailing edge of the copy before.
Canvas shadowed_label(int width, int height, std::string_view text, const BlockFont& font,
                      std::uint8_t colour) {
    Canvas label(width, height, BACKGROUND);
    const int x = (width - text_width(text, font)) / 2;
    const int y = (height - text_height(font)) / 2;
    draw_text(label, x + 1, y + 1, text, font, SHADOW);
    draw_text(label, x, y, text, font, colour);
    return label;
}

// A run of maze wall under the title: posts and wall segments, with two openings.
void draw_wall_strip(Canvas& canvas, int y) {
    constexpr int pitch = 24;
    constexpr int posts = 13;
    const int first = (HEAD_WIDTH - (posts - 1) * pitch) / 2;
    for (int k = 0; k + 1 < posts; ++k) {
        const bool opening = k == 3 || k == 8;
        const int x = first + k * pitch;
        if (!opening) fill_rect(canvas, x + 2, y + 1, x + pitch - 2, y + 2, STRIP_WALL);
    }
    for (int k = 0; k < posts; ++k) {
        const int x = first + k * pitch;
        fill_rect(canvas, x - 1, y, x + 1, y + 3, RIM);
    }
}

} // namespace

Canvas head_picture() {
    Canvas head(HEAD_WIDTH, HEAD_HEIGHT, BACKGROUND);
    constexpr std::string_view title = "QUORVAN";
    const BlockFont font{7, 6, 7};
    const int depth = 3;
    const int x = (HEAD_WIDTH - text_width(title, font) - depth) / 2;
    const int y = 8;

    // Solid letters standing off the screen: a drop shadow, the red sides, the face
    // yellow above and light red below.
    for (int step = depth + 3; step > depth; --step)
        draw_text(head, x + step, y + step, title, font, SHADOW);
    for (int step = depth; step > 0; --step)
        draw_text(head, x + step, y + step, title, font, DEPTH);
    Canvas face(HEAD_WIDTH, HEAD_HEIGHT, 0);
    draw_text(face, x, y, title, font, FACE);
    const int lower_half = y + text_height(font) / 2;
    for (int j = 0; j < HEAD_HEIGHT; ++j)
        for (int i = 0; i < HEAD_WIDTH; ++i)
            if (face.at(i, j) != 0) head.set(i, j, j >= lower_half ? FACE_LOW : FACE);
    draw_wall_strip(head, y + text_height(font) + depth + 3 + 6);
    return head;
}

Canvas name1_picture() {
    return shadowed_label(NAME1_WIDTH, NAME_HEIGHT, "MICROMOUSE", {3, 2, 3}, NAME);
}

Canvas name2_picture() {
    return shadowed_label(NAME2_WIDTH, NAME_HEIGHT, "SIMULATOR", {3, 2, 3}, NAME);
}

Canvas word_picture() {
    return shadowed_label(WORD_WIDTH, WORD_HEIGHT, "THE", {3, 2, 2}, WORD);
}

} // namespace pictures
