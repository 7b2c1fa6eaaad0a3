// The mouse on the screen: turning frames, the slide at each speed, route lines and visited
// squares, read back from the framebuffer at every paced frame.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "screens/phases_support.h"
#include "screens/run_motion.h"
#include "support/test_support.h"

using namespace simtest;

namespace {

// One paced frame: picture number k with its top left corner at x, y, and the delay in ms. A k of
// -1 means that no single mouse picture explains the screen.
struct Frame {
    int k, x, y, ms;
    bool operator==(const Frame&) const = default;
};

std::vector<Frame> frames;
// The screen without a mouse; every recorded frame is compared with it.
Screen background;

// Which mouse picture, put by exclusive-or where, makes the screen differ from background.
void record_frame(std::int32_t ms) {
    // Exclusive-or with 0 changes nothing, so the first changed pixel must be the first nonzero
    // pixel of the picture. That fixes one possible position per picture, and the whole screen is
    // then compared to confirm it.
    const Screen now = grab();
    std::size_t first = 0;
    while (first < now.size() && now[first] == background[first]) ++first;
    Frame seen{-1, 0, 0, ms};
    for (int k = 0; k < 12 && seen.k < 0 && first < now.size(); ++k) {
        const Decoded d = decode(mouse_pictures[k]);
        std::size_t lit = 0;
        while (d.pixels[lit] == 0) ++lit;
        // With a picture 32 wide, a first change at column 105, row 200 and a first nonzero pixel
        // at index 40 (column 8, row 1) give x = 97, y = 199.
        const int x = static_cast<int>(first % 640) - static_cast<int>(lit) % d.width;
        const int y = static_cast<int>(first / 640) - static_cast<int>(lit) / d.width;
        if (x >= 0 && y >= 0 && with_xor(background, mouse_pictures[k], x, y) == now)
            seen = {k, x, y, ms};
    }
    frames.push_back(seen);
}

class Motion : public testing::Test {
  protected:
    void SetUp() override {
        test::boot();
        ASSERT_NE(set_video_mode(MODE_VGA), 0);
        set_color(1);
        // Fills the screen with colour 1, the value the visited square test expects inside the
        // outline.
        rectangle(FILL_INTERIOR, 0, 0, 639, 479);
        load_mouse_pictures();
        start_run(open_maze(), open_maze());
        // Must be taken before any test puts the mouse, or the mouse would count as background.
        background = grab();
        frames.clear();
        set_pace_observer(record_frame);
    }
    void TearDown() override {
        // The observer goes first because record_frame reads the pictures freed on the next line.
        set_pace_observer(nullptr);
        free_mouse_pictures();
    }
};

// The move to a neighbour as the phases make it, with the run planner's headings.
void step(Cell from, Cell to) {
    // Both headings come from the planner, so a test must set entry_heading for the two cells
    // before calling this.
    const sim::Planner& p = planner();
    show_move(sim::make_move(PROGRAM_GRID, from, to, p.entry_heading[from], p.entry_heading[to],
                             mouse_speed));
}

// Column 5 in the high four bits and row 5 in the low four: an inner cell, with a neighbour on all
// four sides.
constexpr std::uint8_t CELL = 0x55;
// Builds the frames expected of a slide out of CELL, each paced at 10 ms. Screen y grows
// downwards, so north at offset 5 is mouse_y(CELL) - 5.
std::vector<Frame> slide_frames(int k, Heading heading, std::vector<int> offsets) {
    const int dx = heading == Heading::east ? 1 : heading == Heading::west ? -1 : 0;
    const int dy = heading == Heading::south ? 1 : heading == Heading::north ? -1 : 0;
    std::vector<Frame> out;
    for (int s : offsets) out.push_back({k, mouse_x(CELL) + dx * s, mouse_y(CELL) + dy * s, 10});
    return out;
}

// Twelve pictures make a full circle and heading h rests on picture 3 * h. A quarter turn shows
// three pictures and a half turn six, starting with the old heading's own; the new heading's
// picture first appears in the slide. Numbers wrap, as in 0, 11, 10.
TEST_F(Motion, TurnsThroughTheFramesOfTheTableThenSlides) {
    // Turning pictures from each heading (rows) to each heading (columns).
    const std::array<std::array<std::vector<int>, 4>, 4> turns = {{
        {{{}, {0, 1, 2}, {0, 1, 2, 3, 4, 5}, {0, 11, 10}}},
        {{{3, 2, 1}, {}, {3, 4, 5}, {3, 4, 5, 6, 7, 8}}},
        {{{6, 7, 8, 9, 10, 11}, {6, 5, 4}, {}, {6, 7, 8}}},
        {{{9, 10, 11}, {9, 8, 7, 6, 5, 4}, {9, 8, 7}, {}}},
    }};
    for (int c = 0; c < 4; ++c) {
        for (int h = 0; h < 4; ++h) {
            SCOPED_TRACE(testing::Message() << "from heading " << c << " to " << h);
            const std::uint8_t to = neighbour(CELL, HEADINGS[h]);
            planner().entry_heading[CELL] = HEADINGS[c];
            planner().entry_heading[to] = HEADINGS[h];
            put_mouse(orientation_of(HEADINGS[c]), CELL);
            frames.clear();
            step(CELL, to);

            std::vector<Frame> expected;
            // The mouse turns on the spot, 20 ms a picture, before it moves.
            for (int k : turns[c][h]) expected.push_back({k, mouse_x(CELL), mouse_y(CELL), 20});
            for (const Frame& f : slide_frames(3 * h, HEADINGS[h], {0, 5, 10, 15, 20, 25}))
                expected.push_back(f);
            EXPECT_EQ(frames, expected);
            EXPECT_EQ(grab(),
                      with_xor(background, mouse_pictures[3 * h], mouse_x(to), mouse_y(to)));
            // A second put of the same picture erases it, which restores the background for the
            // next pair of headings.
            put_mouse(orientation_of(HEADINGS[h]), to);
        }
    }
    EXPECT_EQ(moves().cells.size(), 16u);
}

// Offsets are the multiples of the speed up to the 25 pixels between cells. Speed 8 stops at 24
// and speed 28 shows only offset 0, yet the mouse must still come to rest exactly on the next
// cell.
TEST_F(Motion, SlidesAtTheMouseSpeed) {
    const struct {
        std::int16_t speed;
        std::vector<int> offsets;
    } cases[] = {
        {1, {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
             13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25}},
        {5, {0, 5, 10, 15, 20, 25}},
        {8, {0, 8, 16, 24}},
        {25, {0, 25}},
        {28, {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed);
        mouse_speed = c.speed;
        // Adding 16 raises the column by one, so this is the cell to the east, 0x65.
        const std::uint8_t to = CELL + 16;
        planner().entry_heading[CELL] = planner().entry_heading[to] = Heading::east;
        put_mouse(Orientation::east, CELL);
        frames.clear();
        step(CELL, to);
        EXPECT_EQ(frames, slide_frames(3, Heading::east, c.offsets));
        EXPECT_EQ(grab(), with_xor(background, mouse_pictures[3], mouse_x(to), mouse_y(to)));
        put_mouse(Orientation::east, to);
    }
}

// A mark belongs to the cell being entered. For column x and row y, an east mark is at 25x + 14,
// 426 - 25y and a north mark at 25x + 39, 428 - 25y, so 0x23 entered eastwards gives 64, 351.
TEST_F(Motion, RouteLinesLieAtTheirStepPositions) {
    const RoutePictures lines = load_route_pictures();
    const struct {
        Cell cell;
        Heading heading;
        int x, y;
    } marks[] = {
        {0x11, Heading::north, 64, 403},
        {0x10, Heading::south, 64, 401},
        {0x23, Heading::east, 64, 351},
        {0x23, Heading::west, 91, 351},
    };
    for (const auto& m : marks) {
        const Picture& image =
            m.heading == Heading::north || m.heading == Heading::south ? lines.vline : lines.hline;
        draw_step_mark(m.cell, m.heading, image);
        EXPECT_EQ(grab(), with_xor(background, image, m.x, m.y))
            << +m.cell << " " << int(m.heading);
        // Marks are put by exclusive-or too, so the same call again takes the line away.
        draw_step_mark(m.cell, m.heading, image);
        draw_step_mark(m.cell, Heading{3}, image); // no heading code: nothing
        EXPECT_EQ(grab(), background);
    }

    // 0x00 east into 0x10, north into 0x11, east into 0x21.
    sim::Route path{};
    // The path is stored backwards, with the last cell at index 0 and the start at index 3. The 3
    // passed below counts steps, not cells.
    path[0] = 0x21, path[1] = 0x11, path[2] = 0x10, path[3] = 0x00;
    draw_route_marks(path, 3, lines.hline, lines.vline);
    Screen expected = with_xor(background, lines.hline, 25 + 14, 426);
    expected = with_xor(expected, lines.vline, 25 + 39, 428 - 25);
    expected = with_xor(expected, lines.hline, 50 + 14, 426 - 25);
    EXPECT_EQ(grab(), expected);
    draw_route_marks(path, 3, lines.hline, lines.vline);
    EXPECT_EQ(grab(), background);
}

TEST_F(Motion, VisitedSquaresOnlyOutsideTheMarkedCells) {
    // The start cell and the four goal cells carry their own marks and must stay untouched.
    for (std::uint8_t cell : {0x00, 0x77, 0x78, 0x87, 0x88}) mark_visited_cell(cell);
    EXPECT_EQ(grab(), background);

    mark_visited_cell(0x23); // (2, 3): corners (87, 349) and (93, 355)
    // Counts the outline of the 7 by 7 square, which comes to 24 pixels.
    int red = 0;
    for (int y = 349; y <= 355; ++y)
        for (int x = 87; x <= 93; ++x) {
            const bool edge = x == 87 || x == 93 || y == 349 || y == 355;
            EXPECT_EQ(test::pixel_at(x, y), edge ? 12 : 1) << x << "," << y;
            red += edge;
        }
    // An equal count shows that nothing outside the square changed, since the loop has already
    // checked every pixel inside it.
    EXPECT_EQ(differing_pixels(grab(), background), red);
}

} // namespace
