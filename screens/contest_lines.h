// The contest clock in a shown run: the profile and rules it is timed and scored by, the
// panel's lines of the run's time and the score, and the fastest run's route to draw.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "maze/maze.h"
#include "screens/hosted_scene.h"
#include "sim/contest_rules.h"
#include "sim/mouse_profile.h"
#include "sim/run_clock.h"

namespace show {

struct ShownContest {
    sim::MouseProfile profile;
    sim::ContestRules rules = sim::ContestRules::apec;
};

// "Clock 12.345 s": the run going on, else the last run that reached the goal; a dash
// before any.
std::string run_time_line(const sim::RunClock& clock);
// "apec 37.300 s", the score of the runs so far by the rules; a dash while none counts.
std::string score_line(sim::ContestRules rules, const sim::RunClock& clock);

// The fastest run the maze allows the profile as the points of its route in half-steps,
// from the start cell's middle, one at each turn; none when no goal cell can be reached.
std::vector<std::pair<double, double>> fastest_route_points(const Maze& maze,
                                                            const sim::MouseProfile& profile);

// The fastest route on the scene, drawn and taken away again by turns (the F key); searched
// for the first time it is asked for.
class FastestRouteKey {
  public:
    FastestRouteKey(const Maze& maze, const sim::MouseProfile& profile)
        : maze_(maze), profile_(profile) {}
    void toggle(Scene& scene);

  private:
    Maze maze_;
    sim::MouseProfile profile_;
    bool searched_ = false, shown_ = false;
    std::vector<std::pair<double, double>> points_;
};

// The key that draws it.
constexpr bool is_fastest_route_key(int key) {
    return key == 'f' || key == 'F';
}

} // namespace show
