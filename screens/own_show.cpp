// Replaying the model's phases into the shown scene.
#include "screens/own_show.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "maze/direction.h"
#include "media/sound.h"
#include "pc/machine.h"
#include "pc/tones.h"
#include "screens/current_maze.h"
#include "screens/hosted_scene.h"
#include "screens/maze_display.h"
#include "screens/show_panel.h"
#include "sim/move.h"
#include "sim/pace.h"
#include "sim/run.h"
#include "sim/run_clock.h"
#include "ui/fatal.h"
#include "ui/graphics.h"
#include "ui/keyboard.h"

namespace show {
namespace {

// Plays the planner's model of a run step by step into a scene and a panel. show_own_run prepares
// the files and fonts, run clears the counters and starts a fresh sim::Run, and replay pulls its
// steps, handing moves to animate and key polls to poll. sync copies what the planner, route_,
// left_ and the counters hold to the screen before and after steps. An Outcome other than went_on
// passes from poll through replay to run, where restart goes round the loop again and quit leaves
// it.
enum class Outcome { went_on, quit, restart };

// The centre of a cell of the grid in half-steps.
int half_x(const Grid& grid, Cell cell) {
    // Centres are odd and the borders between cells even: cell column 0 has its centre at 1,
    // column 3 at 7, and 6 is the border between columns 2 and 3.
    return 2 * grid.cell_x(cell) + 1;
}
int half_y(const Grid& grid, Cell cell) {
    return 2 * grid.cell_y(cell) + 1;
}

class OwnShow {
  public:
    // Members are initialised in the order of their declaration, and maze_ in this list is the
    // member, not the parameter, so maze_ must stay declared ahead of the planner, scene, clock
    // and vectors built from it. Building panel_ already selects a font and writes text, so
    // graphics mode and the fonts must be ready before an OwnShow is made.
    OwnShow(const Maze& maze, const Maze& known, int speed, const ShownContest& contest)
        : maze_(maze), known_(known), speed_(speed), contest_(contest), planner_(maze_),
          scene_(maze_), clock_(contest.profile, maze_), fastest_(maze_, contest.profile),
          route_(maze_.size()), left_(maze_.size()) {}

    // One whole run, until Esc.
    void run();

  private:
    Outcome replay(sim::Run& run);
    Outcome animate(const sim::Move& move);
    Outcome poll();
    void toggle_route(const sim::Route& path, std::int16_t n);
    void sync();
    void wait(int ms); // and the time counts it
    void show_state(const char* state);

    Maze maze_, known_;
    // Changed by poll in the middle of a run and not reset by run, so a restart keeps the speed
    // last chosen.
    int speed_;
    ShownContest contest_;
    sim::Planner planner_;
    Scene scene_;
    Panel panel_;
    sim::RunClock clock_; // from the start of the run shown
    FastestRouteKey fastest_;
    bool fast_ = false;               // in the fast run
    // The wall bits of the sides a route line crosses, toggled by toggle_route.
    std::vector<std::uint8_t> route_; // a cell each
    // Cells the mouse has left behind, without the start and goal cells.
    std::vector<bool> left_;
    int moves_ = 0;
    std::int64_t ms_ = 0; // the delays of the run shown so far
    hosted::Pose pose_;   // where the mouse stands, in half-steps, and its heading
};

// The panel's lines as Quorvan's own mouse fills them: the phase where a hosted mouse's
// motions are, its moves and the cells it has been in below the time; no score or crashes.
constexpr int PHASE_LINE = MOTIONS_LINE, MOVES_LINE = RUN_LINE, CELLS_LINE = BEST_LINE;

// ms_ grows nowhere else, so time spent paused in poll does not show in the Time line.
void OwnShow::wait(int ms) {
    pc::delay_ms(ms);
    ms_ += ms;
}

void OwnShow::show_state(const char* state) {
    panel_.set_line(STATE_LINE, state);
}

// Flips the line of each step on both cells it joins, so the same path given twice leaves route_
// as it was. The path lists the cell stepped into before the one stepped from, hence i and i + 1.
// Stopping at last keeps i + 1 inside the path: with 4 cells and n = 5 the loop handles i = 0, 1
// and 2, and an empty path gives last = -1 and no pass.
void OwnShow::toggle_route(const sim::Route& path, std::int16_t n) {
    const int last = static_cast<int>(path.size()) - 1;
    for (std::int16_t i = 0; i < n && i < last; ++i) {
        const Cell into = path[i], from = path[i + 1];
        const Heading side = maze_.grid().heading_of_move(from, into);
        // Two cells with no heading between them have no side to mark.
        if (side == Heading::none) continue;
        route_[from] ^= wall_bit(side);
        route_[into] ^= wall_bit(opposite(side));
    }
}

// Rebuilds each cell's look from the planner and the show's own vectors, then refreshes the panel.
// It does not draw the scene; the caller does that, or animate with its first frame. Sending every
// line each time is cheap, because Panel::set_line returns early on unchanged text.
void OwnShow::sync() {
    for (int c = 0; c < static_cast<int>(maze_.size()); ++c) {
        const Cell cell = static_cast<Cell>(c);
        CellLook look;
        // An unreached cell keeps the empty text of a fresh CellLook. A cost of 12 gives length 2,
        // and the copy stops at 10 characters.
        if (planner_.cost[c] != sim::UNREACHED) {
            const std::string text = std::to_string(planner_.cost[c]);
            look.text.length = static_cast<std::uint8_t>(std::min<std::size_t>(text.size(), 10));
            std::copy_n(text.begin(), look.text.length, look.text.chars.begin());
        }
        look.believed = planner_.mouse_map[c];
        look.route = route_[c];
        look.visited = left_[c];
        scene_.set_cell(cell, look);
    }
    panel_.set_line(PLACE_LINE, place_text(pose_));
    char time[32];
    std::snprintf(time, sizeof time, "Time %.2f s", static_cast<double>(ms_) / 1000);
    panel_.set_line(TIME_LINE, time);
    panel_.set_line(MOVES_LINE, "Moves " + std::to_string(moves_));
    panel_.set_line(CELLS_LINE, "Cells " + std::to_string(planner_.visited_cells()) + " seen");
    panel_.set_line(SPEED_LINE, std::string("Speed ") + speed_name(speed_));
    panel_.set_line(CLOCK_LINE, run_time_line(clock_));
    panel_.set_line(SCORE_LINE, score_line(contest_.rules, clock_));
}

// Empties the key queue, so several keys pressed since the last poll all take effect in order,
// unless Esc or R returns first and leaves the rest unread.
Outcome OwnShow::poll() {
    while (key_waiting()) {
        int extended = 0;
        const int key = read_key(extended);
        if (extended) continue;
        if (key == KEY_ESC) return Outcome::quit;
        if (key == 'r' || key == 'R') return Outcome::restart;
        if (is_fastest_route_key(key)) {
            fastest_.toggle(scene_);
            scene_.draw();
        }
        // speed_of_key gives 0 for a key that is no speed, which skips this block.
        if (const int chosen = speed_of_key(key)) {
            speed_ = chosen;
            panel_.set_line(SPEED_LINE, std::string("Speed ") + speed_name(speed_));
        }
        if (key == KEY_SPACE) {
            panel_.set_strip(Strip::paused);
            show_state("Paused");
            // While paused, Space and Esc alone act; R, F and the speed keys are read and dropped.
            for (;;) {
                if (!key_waiting()) continue;
                int ext = 0;
                const int next = read_key(ext);
                if (ext) continue;
                if (next == KEY_ESC) return Outcome::quit;
                if (next == KEY_SPACE) break;
            }
            panel_.set_strip(Strip::keys);
            show_state("Running");
        }
    }
    return Outcome::went_on;
}

// Shows the turn on the spot, then the slide, then records the new place in moves_ and pose_. The
// scene must already hold the cells' current looks, since only the mouse is moved here.
Outcome OwnShow::animate(const sim::Move& move) {
    // The turn as the model gives it, then the slide at the speed now chosen (the keys change
    // it in the middle of a phase, so the move's own speed is not used).
    const Grid& grid = maze_.grid();
    for (int i = 0; i < move.turn_frames; ++i) {
        scene_.set_mouse(scene_.layout().screen_x(half_x(grid, move.from)),
                         scene_.layout().screen_y(half_y(grid, move.from)), degrees(move.turn[i]));
        scene_.draw();
        wait(sim::TURN_FRAME_MS);
    }
    const int speed = speed_ + (fast_ ? sim::FAST_RUN_EXTRA_SPEED : 0);
    const int facing = degrees(orientation_of(move.side));
    const double dx = step_x(move.side), dy = step_y(move.side);
    // s runs over one cell pitch and part turns it into half-steps: half the pitch gives 1, the
    // border, and the whole pitch gives 2, the next centre. The speed must be above zero or s
    // would not advance.
    for (int s = 0; s <= sim::CELL_PITCH; s += speed) {
        const double part = 2.0 * s / sim::CELL_PITCH; // in half-steps
        scene_.set_mouse(scene_.layout().screen_x(half_x(grid, move.from) + dx * part),
                         scene_.layout().screen_y(half_y(grid, move.from) + dy * part), facing);
        scene_.draw();
        wait(sim::SLIDE_FRAME_MS);
    }
    // When the speed does not divide the pitch, the last s falls short of it, so the mouse is set
    // on the exact centre here. The draw that shows it comes from replay after the step.
    scene_.set_mouse(scene_.layout().screen_x(half_x(grid, move.to)),
                     scene_.layout().screen_y(half_y(grid, move.to)), facing);
    ++moves_;
    pose_ = hosted::Pose{half_x(grid, move.to), half_y(grid, move.to), direction_of(move.side)};
    return Outcome::went_on;
}

// The name of each phase on the panel.
const char* phase_name(sim::Phase phase) {
    switch (phase) {
    case sim::Phase::exploration:
        return "Exploration";
    case sim::Phase::optimum_path:
        return "Optimum Path";
    case sim::Phase::return_to_start:
        return "Return";
    case sim::Phase::fast_run:
        return "Fast Run";
    }
    // Reached for a value outside the enumerators, which leaves the phase line blank.
    return "";
}

// Takes steps until the run has no more, an impossible way ends it, or a key asks to quit or
// restart. A step that falls out of the switch is followed by sync and a draw, so its effect is
// visible before the next one.
Outcome OwnShow::replay(sim::Run& run) {
    while (run.next()) {
        const sim::Step& step = run.step();
        Outcome outcome = Outcome::went_on;
        switch (step.kind) {
        case sim::StepKind::enter_phase:
            panel_.set_line(PHASE_LINE, phase_name(step.phase));
            fast_ = step.phase == sim::Phase::fast_run;
            continue; // nothing moved yet
        case sim::StepKind::route_lines:
            toggle_route(*step.path, step.n);
            break;
        case sim::StepKind::leave_cell:
            // The start and goal cells carry letters, so they get no visited look.
            if (step.cell != START_CELL && !maze_.is_goal(step.cell)) left_[step.cell] = true;
            break;
        case sim::StepKind::move:
            // The costs and walls must be on the scene before the mouse slides over them. The
            // clock takes the move after the animation, and the sync below the switch then shows
            // the new time.
            sync();
            outcome = animate(step.move);
            sim::clock_move(clock_, step.move);
            break;
        case sim::StepKind::wait:
            // Drawn before the delay, so that the new state is what stands on the screen while it
            // lasts.
            sync();
            scene_.draw();
            wait(step.delay_ms);
            break;
        case sim::StepKind::poll:
            outcome = poll();
            break;
        case sim::StepKind::impossible:
            sync();
            scene_.draw();
            show_state("Ended: impossible");
            panel_.set_strip(Strip::ended);
            // No handler is passed for other keys, so R does not restart from here.
            wait_for_close(panel_);
            return Outcome::quit;
        }
        // animate gives went_on in every case, so a quit or restart here comes from poll.
        if (outcome != Outcome::went_on) return outcome;
        sync();
        scene_.draw();
    }
    // The run ended by itself: a start in the goal region leaves no way to run, or a wall
    // closed the fast run's every way. The scene stays until the window is closed.
    const std::optional<sim::FastRunOutcome>& fast = run.outcome().fast_run;
    // The optional is tested before its end is read; an empty one gives the second text.
    show_state(fast && fast->end == sim::PhaseEnd::impossible ? "Ended: impossible"
                                                              : "Ended: started in the goal");
    panel_.set_strip(Strip::ended);
    wait_for_close(panel_);
    return Outcome::quit;
}

// Each pass clears what belongs to one run. speed_ and fastest_ are left as the keys set them.
void OwnShow::run() {
    panel_.set_line(NAME_LINE, "Quorvan");
    for (;;) {
        std::fill(route_.begin(), route_.end(), 0);
        std::fill(left_.begin(), left_.end(), false);
        moves_ = 0;
        ms_ = 0;
        pose_ = hosted::Pose{};
        clock_ = sim::RunClock(contest_.profile, maze_);
        // Half-step 1 is the centre of cell 0 on both axes, and 0 degrees faces north.
        scene_.set_mouse(scene_.layout().screen_x(1), scene_.layout().screen_y(1), 0);
        show_state("Running");
        sim::Run run(planner_, known_, static_cast<std::int16_t>(speed_));
        if (replay(run) == Outcome::restart) continue;
        return;
    }
}

} // namespace

// The fonts must be registered before the OwnShow is built, because its panel writes text in the
// constructor. Failing to register them is a fatal stop.
void show_own_run(const Maze& maze, const std::string& maze_name, int speed,
                  const ShownContest& contest) {
    Maze known{};
    load_maze_data("newmaze.dat", known, "Error : Can't open file NEWMAZE.DAT !!!");
    draw_maze(maze_name);
    if (register_fonts("ROMAN.FON") <= 0) fatal_stop("Error : Can't register fonts !!!");
    OwnShow shown(maze, known, speed, contest);
    shown.run();
    unregister_fonts();
}

} // namespace show
