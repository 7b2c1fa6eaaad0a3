// The contest clock's cost per motion: a mouse's motions timed as a host would feed them,
// a random walk of half-steps and turns over a 32 x 32 maze (the clock reads no walls), with
// the live clock read after every motion or not at all.
//
// usage: run_clock_bench [MOTIONS]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "sim/run_clock.h"

namespace {

// Motions that keep the mouse inside the maze: forward 1 to 4 half-steps, turns of 45 or 90
// degrees, now and then two turns in a row.
std::vector<sim::MouseMotion> walk(int count, int side) {
    std::mt19937 random(7);
    std::vector<sim::MouseMotion> motions;
    sim::HalfStepPose pose;
    while (static_cast<int>(motions.size()) < count) {
        if (random() % 2) {
            const int eighths = static_cast<int>(random() % 4) - 2;
            if (eighths == 0) continue;
            motions.push_back({sim::MouseMotion::Kind::turn, eighths});
            pose.heading = sim::turned_by(pose.heading, eighths);
            continue;
        }
        const int n = 1 + static_cast<int>(random() % 4);
        const int sx = pose.sx + n * sim::HALF_STEP_X[pose.heading];
        const int sy = pose.sy + n * sim::HALF_STEP_Y[pose.heading];
        if (sx < 1 || sx >= 2 * side || sy < 1 || sy >= 2 * side) continue;
        motions.push_back({sim::MouseMotion::Kind::forward, n});
        pose.sx = sx, pose.sy = sy;
    }
    return motions;
}

// Where the live readings go, so that they are made.
volatile double shown = 0;

} // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::max(1000, std::atoi(argv[1])) : 1000000;
    const Maze maze(Grid{32, 32});
    const std::vector<sim::MouseMotion> motions = walk(count, 32);
    const sim::MouseProfile profile = *sim::builtin_profile("half");
    for (bool live : {false, true}) {
        const auto began = std::chrono::steady_clock::now();
        sim::RunClock clock(profile, maze);
        for (const sim::MouseMotion& motion : motions) {
            clock.apply(motion);
            if (live) shown = clock.elapsed_ms();
        }
        const double ns =
            std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - began)
                .count() /
            count;
        std::printf("%d motions%s: %.0f ns a motion (clock %.1f s, %zu runs)\n", count,
                    live ? ", the clock read after each" : "", ns, clock.elapsed_ms() / 1000,
                    clock.runs().size());
    }
    return 0;
}
