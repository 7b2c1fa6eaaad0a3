// The contest clock's lines and the fastest route of a shown run.
#include "screens/contest_lines.h"

#include <cstdio>

#include "screens/show_panel.h"
#include "sim/fastest_run.h"
#include "sim/half_steps.h"

namespace show {
namespace {

// "label S.SSS s".
std::string seconds_line(const std::string& label, double ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", ms / 1000);
    return label + ' ' + text + " s";
}

} // namespace

std::string run_time_line(const sim::RunClock& clock) {
    if (clock.in_run()) return seconds_line("Clock", clock.run_elapsed_ms());
    if (clock.runs().empty()) return "Clock " + std::string(EM_DASH);
    return seconds_line("Clock", clock.runs().back().time_ms);
}

std::string score_line(sim::ContestRules rules, const sim::RunClock& clock) {
    const std::string name = sim::contest_rules_name(rules);
    const sim::ContestScore score = sim::score_runs(rules, clock.runs());
    // score_ms is read only when it is set; until then the rules' name is followed by a dash.
    return score.score_ms ? seconds_line(name, *score.score_ms) : name + ' ' + std::string(EM_DASH);
}

std::vector<std::pair<double, double>> fastest_route_points(const Maze& maze,
                                                            const sim::MouseProfile& profile) {
    const sim::FastestRun fastest = sim::find_fastest_run(maze, profile);
    std::vector<std::pair<double, double>> points;
    // With no route the list stays empty, and Scene::draw then draws no line.
    if (!fastest.found) return points;
    sim::HalfStepPose pose;
    points.emplace_back(pose.sx, pose.sy);
    for (const sim::MouseMotion& motion : fastest.motions) {
        // A turn changes only the heading and adds no point; each other motion moves along that
        // heading and adds the point where it ends.
        if (motion.kind == sim::MouseMotion::Kind::turn) {
            pose.heading = sim::turned_by(pose.heading, motion.amount);
            continue;
        }
        pose.sx += motion.amount * sim::HALF_STEP_X[pose.heading];
        pose.sy += motion.amount * sim::HALF_STEP_Y[pose.heading];
        points.emplace_back(pose.sx, pose.sy);
    }
    return points;
}

void FastestRouteKey::toggle(Scene& scene) {
    // The flag, not an empty points_, tells that the search was made: a maze with no route leaves
    // points_ empty and would otherwise be searched again at each press.
    if (!searched_) {
        points_ = fastest_route_points(maze_, profile_);
        searched_ = true;
    }
    shown_ = !shown_;
    // An empty path takes the line away; set_path marks the cells, and the change shows at the
    // next Scene::draw.
    scene.set_path(shown_ ? points_ : std::vector<std::pair<double, double>>());
}

} // namespace show
