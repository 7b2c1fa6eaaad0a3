// The shortest-time search. A state is a half-step pose with the turn the mouse has just come
// out of (its speed, and whether a next turn command would join it into a 135 or 180-degree
// turn, as the clock joins them). From a state the mouse drives a straight of some half-steps
// and turns, or drives into the goal. States are taken in the order of their time plus a
// bound on the time left (the distance to the goal region at the mouse's highest speed), and
// a goal no half-step can reach is known before the search.
#include "sim/fastest_run.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <queue>

#include "sim/half_steps.h"
#include "sim/motion_timing.h"

namespace sim {
namespace {

// The turn the mouse comes out of. Those that a next turn command may join keep their side.
enum Kind : std::uint8_t {
    REST,        // the start
    OUT_45,      // 45 degrees into a diagonal
    OUT_45_LEFT, // 45 degrees out of a diagonal, to the left: a 90 left next joins it
    OUT_45_RIGHT,
    OUT_90_LEFT, // 90 degrees left: a 45 or 90 left next joins it
    OUT_90_RIGHT,
    OUT_DIAGONAL90,
    OUT_135,
    OUT_180,
    KINDS,
};

// Speed classes: at rest, or each smooth turn's speed.
constexpr int SPEED_CLASSES = 1 + SMOOTH_TURNS;
constexpr int speed_class(SmoothTurn turn) {
    return 1 + static_cast<int>(turn);
}
constexpr std::array<int, KINDS> KIND_SPEED = {
    0,
    speed_class(SmoothTurn::turn45),
    speed_class(SmoothTurn::turn45),
    speed_class(SmoothTurn::turn45),
    speed_class(SmoothTurn::turn90),
    speed_class(SmoothTurn::turn90),
    speed_class(SmoothTurn::diagonal90),
    speed_class(SmoothTurn::turn135),
    speed_class(SmoothTurn::turn180),
};

// A smooth turn as turn commands: the first, the half-steps between, the second (0 for none);
// the half-step after it follows. From a straight, 90, 135 and 180-degree turns begin at a
// cell's centre, 45-degree turns at a side's midpoint; from a diagonal, all at a midpoint.
struct TurnShape {
    SmoothTurn turn;
    bool from_diagonal;
    bool at_centre;
    int first;
    int between;
    int second;
};
constexpr std::array<TurnShape, 7> SHAPES = {{
    {SmoothTurn::turn90, false, true, 2, 0, 0},
    {SmoothTurn::turn180, false, true, 2, 2, 2},
    {SmoothTurn::turn135, false, true, 2, 1, 1},
    {SmoothTurn::turn45, false, false, 1, 0, 0},
    {SmoothTurn::turn45, true, false, 1, 0, 0},
    {SmoothTurn::diagonal90, true, false, 2, 0, 0},
    {SmoothTurn::turn135, true, false, 1, 1, 2},
}};
constexpr int SHAPE_COUNT = static_cast<int>(SHAPES.size());
// The route's last edge drives straight into the goal.
constexpr int INTO_GOAL = 2 * SHAPE_COUNT;

Kind kind_after(const TurnShape& shape, int side) {
    switch (shape.turn) {
    case SmoothTurn::turn45:
        if (!shape.from_diagonal) return OUT_45;
        return side < 0 ? OUT_45_LEFT : OUT_45_RIGHT;
    case SmoothTurn::turn90:
        return side < 0 ? OUT_90_LEFT : OUT_90_RIGHT;
    case SmoothTurn::turn135:
        return OUT_135;
    case SmoothTurn::turn180:
        return OUT_180;
    case SmoothTurn::diagonal90:
        break;
    }
    return OUT_DIAGONAL90;
}

// Whether the clock would join the turn the mouse comes out of with the next turn's first
// command, `half_steps` driven between the two commands (the first of them the half-step out
// of the turn): the clock times such a route as the joined turn, which the search reaches as
// one turn from the state before.
bool joins(Kind kind, int half_steps, const TurnShape& shape, int side) {
    const int out_side = kind == OUT_90_LEFT || kind == OUT_45_LEFT ? -1 : 1;
    if (kind == OUT_90_LEFT || kind == OUT_90_RIGHT) {
        if (side != out_side || shape.from_diagonal) return false;
        return (half_steps == 2 && shape.first == 2) || (half_steps == 1 && shape.first == 1);
    }
    if (kind == OUT_45_LEFT || kind == OUT_45_RIGHT)
        return side == out_side && half_steps == 1 && !shape.from_diagonal && shape.first == 2;
    return false;
}

// How a state was reached; left unset until it is (a maze of 64 x 64 has 1.2 million states).
struct Edge {
    std::uint32_t from;
    std::uint8_t half_steps; // along the straight before the turn
    std::uint8_t shape;      // 2 * shape + (side > 0), or INTO_GOAL
};

class Search {
  public:
    Search(const Maze& maze, const MouseProfile& profile)
        : maze_(maze), profile_(profile),
          lengths_(half_step_lengths(cell_length_mm(profile, maze.width(), maze.height()))),
          columns_(2 * maze.width() + 1), rows_(2 * maze.height() + 1),
          longest_(2 * std::max(maze.width(), maze.height()) + 2) {
        const std::size_t states = static_cast<std::size_t>(columns_) * rows_ * 8 * KINDS;
        cost_.assign(states, INFINITE);
        edge_.reset(new Edge[states]);
        tabulate();
        bound_time_left();
    }

    FastestRun run();

  private:
    static constexpr double INFINITE = std::numeric_limits<double>::infinity();

    std::uint32_t state(int sx, int sy, int heading, int kind) const {
        return static_cast<std::uint32_t>(((sy * columns_ + sx) * 8 + heading) * KINDS + kind);
    }
    void unpack(std::uint32_t s, int& sx, int& sy, int& heading, int& kind) const {
        kind = static_cast<int>(s % KINDS);
        s /= KINDS;
        heading = static_cast<int>(s % 8);
        s /= 8;
        sx = static_cast<int>(s % columns_);
        sy = static_cast<int>(s / columns_);
    }
    // Straights of r free half-steps between speed classes, and into the goal.
    double straight(int from_class, SmoothTurn to, bool diagonal, int r) const {
        return between_[((from_class * SMOOTH_TURNS + static_cast<int>(to)) * 2 + diagonal) *
                            longest_ +
                        r];
    }
    double into_goal(int from_class, bool diagonal, int r) const {
        return into_goal_[(from_class * 2 + diagonal) * longest_ + r];
    }
    double class_speed(int c) const { return c == 0 ? 0 : profile_.turns[c - 1].speed; }
    void tabulate();
    void bound_time_left();
    double bound(std::uint32_t s) const { return bound_[s / (8 * KINDS)]; }
    bool goal_reachable() const;

    void relax(std::uint32_t to, double cost, const Edge& edge);
    void reach_goal(double cost, const Edge& edge);
    void expand(std::uint32_t s, double cost);
    void try_turn(std::uint32_t s, double cost, int kind, int m, int sx, int sy, int heading,
                  int shape_index, int side);
    bool crosses_goal(int sx, int sy, int heading) const {
        const GridCell cell = crossed_cell(sx, sy, heading);
        return maze_.grid().contains(cell.x, cell.y) &&
               maze_.is_goal(maze_.grid().cell_at(cell.x, cell.y));
    }
    FastestRun trace() const;

    const Maze& maze_;
    const MouseProfile& profile_;
    HalfStepLengths lengths_;
    int columns_, rows_, longest_;
    std::vector<double> between_, into_goal_;
    std::vector<double> bound_; // by position
    std::vector<double> cost_;
    std::unique_ptr<Edge[]> edge_;
    using Entry = std::pair<double, std::uint32_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue_;
    double goal_cost_ = INFINITE;
    Edge goal_edge_{};
};

void Search::tabulate() {
    between_.resize(static_cast<std::size_t>(SPEED_CLASSES) * SMOOTH_TURNS * 2 * longest_);
    into_goal_.resize(static_cast<std::size_t>(SPEED_CLASSES) * 2 * longest_);
    for (int c = 0; c < SPEED_CLASSES; ++c)
        for (int diagonal = 0; diagonal < 2; ++diagonal) {
            const StraightFigure& figure = diagonal ? profile_.diagonal : profile_.straight;
            const double length = diagonal ? lengths_.diagonal_mm : lengths_.straight_mm;
            for (int r = 0; r < longest_; ++r) {
                into_goal_[(c * 2 + diagonal) * longest_ + r] =
                    straight_to_end_ms(r * length, class_speed(c), figure.accel, figure.speed);
                for (int t = 0; t < SMOOTH_TURNS; ++t)
                    between_[((c * SMOOTH_TURNS + t) * 2 + diagonal) * longest_ + r] =
                        straight_ms(r * length, class_speed(c), profile_.turns[t].speed,
                                    figure.accel, figure.speed);
            }
        }
}

// No part of a run is faster than the mouse's top speeds or its turns' average speeds.
void Search::bound_time_left() {
    const double o = lengths_.straight_mm, d = lengths_.diagonal_mm;
    const std::array<double, SMOOTH_TURNS> path = {o + d, 2 * o, 2 * o + d, 4 * o, 2 * d};
    double top = std::max(profile_.straight.speed, profile_.diagonal.speed);
    for (int t = 0; t < SMOOTH_TURNS; ++t)
        top = std::max(top, 1000 * path[t] / std::max(profile_.turns[t].ms, 1e-9));
    // The goal region's bounding box, in half-steps.
    int x0 = columns_, x1 = -1, y0 = rows_, y1 = -1;
    for (Cell cell : maze_.goal().cells()) {
        const int x = maze_.grid().cell_x(cell), y = maze_.grid().cell_y(cell);
        x0 = std::min(x0, 2 * x), x1 = std::max(x1, 2 * x + 2);
        y0 = std::min(y0, 2 * y), y1 = std::max(y1, 2 * y + 2);
    }
    bound_.assign(static_cast<std::size_t>(columns_) * rows_, 0);
    for (int sy = 0; sy < rows_; ++sy)
        for (int sx = 0; sx < columns_; ++sx) {
            const int dx = std::max({0, x0 - sx, sx - x1}), dy = std::max({0, y0 - sy, sy - y1});
            bound_[sy * columns_ + sx] = 1000 * o * std::hypot(dx, dy) / top;
        }
}

// Whether any half-steps, turning anywhere, lead from the start into the goal region.
bool Search::goal_reachable() const {
    std::vector<std::uint8_t> seen(static_cast<std::size_t>(columns_) * rows_, 0);
    std::vector<std::pair<int, int>> stack = {{1, 1}};
    seen[columns_ + 1] = 1;
    while (!stack.empty()) {
        const auto [sx, sy] = stack.back();
        stack.pop_back();
        for (int heading = 0; heading < 8; ++heading) {
            if (!half_step_open(maze_, sx, sy, heading)) continue;
            if (crosses_goal(sx, sy, heading)) return true;
            const int nx = sx + HALF_STEP_X[heading], ny = sy + HALF_STEP_Y[heading];
            if (!seen[ny * columns_ + nx]) {
                seen[ny * columns_ + nx] = 1;
                stack.push_back({nx, ny});
            }
        }
    }
    return false;
}

void Search::relax(std::uint32_t to, double cost, const Edge& edge) {
    if (cost >= cost_[to]) return;
    const double least = cost + bound(to);
    if (least >= goal_cost_) return;
    cost_[to] = cost;
    edge_[to] = edge;
    queue_.push({least, to});
}

void Search::reach_goal(double cost, const Edge& edge) {
    if (cost >= goal_cost_) return;
    goal_cost_ = cost;
    goal_edge_ = edge;
}

void Search::try_turn(std::uint32_t s, double cost, int kind, int m, int sx, int sy, int heading,
                      int shape_index, int side) {
    const TurnShape& shape = SHAPES[shape_index];
    if (joins(static_cast<Kind>(kind), m + 1, shape, side)) return;
    const Edge edge{s, static_cast<std::uint8_t>(m),
                    static_cast<std::uint8_t>(2 * shape_index + (side > 0))};
    const TurnFigure& figure = profile_.turn(shape.turn);
    const double before =
        cost + straight(KIND_SPEED[kind], shape.turn, shape.from_diagonal, std::max(0, m - 1));
    heading = turned_by(heading, side * shape.first);
    for (int i = 0; i < shape.between; ++i) {
        // Entering the goal between a turn's two parts is the route of its first part alone.
        if (!half_step_open(maze_, sx, sy, heading) || crosses_goal(sx, sy, heading)) return;
        sx += HALF_STEP_X[heading];
        sy += HALF_STEP_Y[heading];
    }
    if (shape.second) heading = turned_by(heading, side * shape.second);
    if (!half_step_open(maze_, sx, sy, heading)) return;
    if (crosses_goal(sx, sy, heading)) {
        reach_goal(before + figure.ms * share_before_last_half_step(shape.turn, shape.from_diagonal,
                                                                    lengths_),
                   edge);
        return;
    }
    relax(state(sx + HALF_STEP_X[heading], sy + HALF_STEP_Y[heading], heading,
                kind_after(shape, side)),
          before + figure.ms, edge);
}

void Search::expand(std::uint32_t s, double cost) {
    int sx = 0, sy = 0, heading = 0, kind = 0;
    unpack(s, sx, sy, heading, kind);
    const bool diagonal = diagonal_heading(heading);
    for (int m = 0;; ++m) {
        if (m > 0 || kind != REST) {
            const bool centre = sx % 2 != 0 && sy % 2 != 0;
            for (int i = 0; i < SHAPE_COUNT; ++i) {
                const TurnShape& shape = SHAPES[i];
                if (shape.from_diagonal != diagonal || (!diagonal && shape.at_centre != centre))
                    continue;
                try_turn(s, cost, kind, m, sx, sy, heading, i, -1);
                try_turn(s, cost, kind, m, sx, sy, heading, i, 1);
            }
        }
        if (!half_step_open(maze_, sx, sy, heading)) return;
        if (crosses_goal(sx, sy, heading)) {
            reach_goal(cost + into_goal(KIND_SPEED[kind], diagonal, m),
                       Edge{s, static_cast<std::uint8_t>(m), INTO_GOAL});
            return;
        }
        sx += HALF_STEP_X[heading];
        sy += HALF_STEP_Y[heading];
    }
}

FastestRun Search::run() {
    if (maze_.is_goal(START_CELL)) { // already there
        FastestRun out;
        out.found = true;
        return out;
    }
    if (!goal_reachable()) return {};
    // The mouse may be set down facing any side of the start cell: a turn before the run
    // begins takes none of its time.
    for (int heading = 0; heading < 8; heading += 2) {
        const std::uint32_t start = state(1, 1, heading, REST);
        cost_[start] = 0;
        queue_.push({bound(start), start});
    }
    while (!queue_.empty()) {
        const auto [least, s] = queue_.top();
        queue_.pop();
        if (least >= goal_cost_) break;
        if (least > cost_[s] + bound(s)) continue; // improved since
        expand(s, cost_[s]);
    }
    return trace();
}

FastestRun Search::trace() const {
    FastestRun out;
    if (goal_cost_ == INFINITE) return out;
    out.found = true;
    out.time_ms = goal_cost_;
    std::vector<Edge> edges = {goal_edge_};
    std::uint32_t s = goal_edge_.from;
    for (; s % KINDS != REST; s = edge_[s].from) edges.push_back(edge_[s]);
    std::reverse(edges.begin(), edges.end());
    int sx = 0, sy = 0, heading = 0, kind = 0;
    unpack(s, sx, sy, heading, kind);
    out.start_heading = heading;
    if (heading != 0) out.motions.push_back({MouseMotion::Kind::turn, heading == 6 ? -2 : heading});

    // Half-steps are driven up to each turn; the half-step out of a turn begins the next.
    int pending = 0;
    const auto drive = [&] {
        if (pending > 0) {
            out.motions.push_back({MouseMotion::Kind::forward, pending});
            out.route.push_back(
                {RoutePiece::Kind::straight, pending, diagonal_heading(heading), {}, 1});
        }
        pending = 0;
    };
    for (const Edge& edge : edges) {
        pending += edge.half_steps;
        if (edge.shape == INTO_GOAL) {
            ++pending;
            break;
        }
        drive();
        const TurnShape& shape = SHAPES[edge.shape / 2];
        const int side = edge.shape % 2 ? 1 : -1;
        out.route.push_back({RoutePiece::Kind::turn, 0, shape.from_diagonal, shape.turn, side});
        out.motions.push_back({MouseMotion::Kind::turn, side * shape.first});
        heading = turned_by(heading, side * shape.first);
        if (shape.second) {
            out.motions.push_back({MouseMotion::Kind::forward, shape.between});
            out.motions.push_back({MouseMotion::Kind::turn, side * shape.second});
            heading = turned_by(heading, side * shape.second);
        }
        pending = 1;
    }
    drive();
    return out;
}

} // namespace

FastestRun find_fastest_run(const Maze& maze, const MouseProfile& profile) {
    return Search(maze, profile).run();
}

std::string format_route(const std::vector<RoutePiece>& route) {
    std::string out;
    for (const RoutePiece& piece : route) {
        if (!out.empty()) out += ' ';
        if (piece.kind == RoutePiece::Kind::straight) {
            out += (piece.diagonal ? 'D' : 'S') + std::to_string(piece.half_steps);
            continue;
        }
        out += piece.side < 0 ? 'L' : 'R';
        switch (piece.turn) {
        case SmoothTurn::turn45:
            out += "45";
            break;
        case SmoothTurn::turn90:
            out += "90";
            break;
        case SmoothTurn::turn135:
            out += "135";
            break;
        case SmoothTurn::turn180:
            out += "180";
            break;
        case SmoothTurn::diagonal90:
            out += "90d";
            break;
        }
    }
    return out;
}

} // namespace sim
