// The mouse's pace, the same on the screen, in the model and for hosted mice: a cell's pitch
// in pixels, how long each animation frame is shown, and the speeds in pixels per slide frame.
#pragma once
#include <array>
#include <cstdint>

namespace sim {

// A cell's side on the maze screen in pixels: how far one move slides the mouse.
constexpr int CELL_PITCH = 25;

constexpr std::int32_t SLIDE_FRAME_MS = 10;
constexpr std::int32_t TURN_FRAME_MS = 20;
// A quarter turn shows this many turning frames (a half turn twice as many).
constexpr int QUARTER_TURN_FRAMES = 3;
// How long the optimum-path phase shows each candidate before it checks it.
constexpr std::int32_t CANDIDATE_SHOW_MS = 750;

constexpr std::int16_t SLOW_SPEED = 1;
constexpr std::int16_t MEDIUM_SPEED = 5;
constexpr std::int16_t FAST_SPEED = 25;
// The speeds that the speed menu's items and the keys 1, 2 and 3 choose, in that order.
constexpr std::array<std::int16_t, 3> SPEEDS = {SLOW_SPEED, MEDIUM_SPEED, FAST_SPEED};
// The fast run's speed is the chosen one plus this.
constexpr std::int16_t FAST_RUN_EXTRA_SPEED = 3;

// The slide frames of one move at a speed of 1 or more: at offsets 0, speed, 2 speed, ... up
// to the pitch.
constexpr int slide_frames(int speed) {
    return CELL_PITCH / speed + 1;
}

} // namespace sim
