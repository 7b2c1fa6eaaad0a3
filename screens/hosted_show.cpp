// The animation loop of a hosted run: the host pumped between frames, motions replayed frame
// by frame, the keys polled.
#include "screens/hosted_show.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <optional>

#include "hosted/mms_pacing.h"
#include "maze/direction.h"
#include "media/sound.h"
#include "pc/clock.h"
#include "pc/machine.h"
#include "pc/tones.h"
#include "screens/contest_lines.h"
#include "screens/hosted_scene.h"
#include "screens/maze_display.h"
#include "screens/show_panel.h"
#include "sim/pace.h"
#include "ui/fatal.h"
#include "ui/graphics.h"
#include "ui/keyboard.h"

namespace show {
namespace {

constexpr int SLIDE_FRAME_TENTHS = 10 * sim::SLIDE_FRAME_MS; // as the program's own mouse
constexpr int IDLE_WAIT_MS = 10;
// Headless, a mouse that has not moved for this long (of real time, its start-up aside) has
// its keys read between its lines, the virtual clock following the real one.
constexpr auto HEADLESS_STALL = std::chrono::seconds(1);

// One frame of a motion: where the mouse is and how it faces, and for how long.
struct Frame {
    double sx = 0, sy = 0;
    int degrees = 0;
    int ms = 0;
};

// The frames of a motion at the speed, their times adding up to the motion's.
std::vector<Frame> frames_of(const hosted::Motion& motion, int speed) {
    std::vector<Frame> frames;
    const hosted::Pose& from = motion.from;
    const int facing = degrees(from.heading);
    if (motion.kind == hosted::Motion::Kind::turn) {
        // A quarter turn: three frames 30 degrees apart; an eighth: two 22.5 apart.
        const bool quarter = std::abs(motion.eighths) == 2;
        const int count = quarter ? sim::QUARTER_TURN_FRAMES : 2;
        const int total_ms = static_cast<int>(hosted::motion_tenths(motion, speed) / 10);
        const double step = (quarter ? 30.0 : 22.5) * (motion.eighths > 0 ? 1 : -1);
        for (int i = 0; i < count; ++i)
            frames.push_back({double(from.sx), double(from.sy),
                              static_cast<int>(std::lround(facing + step * i)),
                              quarter ? sim::TURN_FRAME_MS : total_ms / count});
        return frames;
    }
    const std::int64_t tenths = hosted::motion_tenths(motion, speed);
    const int count =
        std::max<int>(1, static_cast<int>(std::lround(double(tenths) / SLIDE_FRAME_TENTHS)));
    const int dx = step_x(from.heading), dy = step_y(from.heading);
    std::int64_t shown_tenths = 0;
    for (int i = 0; i < count; ++i) {
        const double part = count == 1 ? 0 : double(i) / (count - 1);
        const std::int64_t until = tenths * (i + 1) / count;
        frames.push_back({from.sx + dx * motion.driven * part, from.sy + dy * motion.driven * part,
                          facing, static_cast<int>((until - shown_tenths + 5) / 10)});
        shown_tenths += ((until - shown_tenths + 5) / 10) * 10;
    }
    return frames;
}

// The walls the mouse crashed into, as sides of the cells on either side of them.
class CrashMarks {
  public:
    explicit CrashMarks(const Maze& walls) : walls_(walls), sides_(walls.size()) {}

    // After a motion has been shown: a crash into a wall marks it.
    void note(const hosted::Motion& motion) {
        if (!motion.crashed) return;
        const std::optional<hosted::WallSide> hit = hosted::wall_ahead(walls_, motion.to);
        if (!hit) return; // blocked with no wall, or a move of no half-step
        const Grid& grid = walls_.grid();
        sides_[grid.cell_at(hit->x, hit->y)] |= hit->side;
        const auto side = static_cast<Heading>(hit->side); // a heading is its wall bit
        const int x = hit->x + step_x(direction_of(side)), y = hit->y + step_y(direction_of(side));
        if (grid.contains(x, y)) sides_[grid.cell_at(x, y)] |= wall_bit(opposite(side));
        ++generation_;
    }
    std::uint8_t at(std::size_t cell) const { return sides_[cell]; }
    std::uint64_t generation() const { return generation_; }

  private:
    const Maze& walls_;
    std::vector<std::uint8_t> sides_;
    std::uint64_t generation_ = 0;
};

void sync_cells(Scene& scene, const hosted::Session& session, const CrashMarks& crashes) {
    const hosted::Display& display = session.display();
    for (std::size_t c = 0; c < session.walls().size(); ++c) {
        const Cell cell = static_cast<Cell>(c);
        CellLook look;
        look.crashed = crashes.at(c);
        look.colour = palette_colour(display.colour[c]);
        look.text = display.text[c];
        look.believed = display.believed[c];
        look.visited = session.cell_visited(cell) && cell != START_CELL && !session.in_goal(cell);
        scene.set_cell(cell, look);
    }
}

void update_panel(Panel& panel, const hosted::MouseHost& host, int speed, bool paused,
                  sim::ContestRules rules) {
    const hosted::Session& session = host.session();
    ShownRun run;
    // Motions whose animation has ended; the one on the screen counts once it has.
    run.motions = session.motions() - static_cast<std::int64_t>(host.held_motions().size());
    run.pose = host.held_motions().empty() ? session.pose() : host.held_motions().front().from;
    run.ms = host.ms();
    run.stats = session.stats();
    run.crashes = session.crashes();
    run.first_crash = session.first_crash().motion;
    run.speed = speed;
    run.paused = paused;
    if (host.ended() && host.held_motions().empty()) run.end = host.end();
    const std::array<std::string, CLOCK_LINE> lines = hosted_panel_lines(run);
    for (int line = PLACE_LINE; line < CLOCK_LINE; ++line) panel.set_line(line, lines[line]);
    panel.set_line(CLOCK_LINE, run_time_line(host.contest_clock()));
    panel.set_line(SCORE_LINE, score_line(rules, host.contest_clock()));
}

} // namespace

void show_hosted_run(hosted::MouseHost& host, const std::string& maze_name,
                     const std::string& mouse_name, int speed, const ShownContest& contest,
                     const std::function<std::vector<std::string>()>& last_log_lines) {
    draw_maze(maze_name);
    if (register_fonts("ROMAN.FON") <= 0) fatal_stop("Error : Can't register fonts !!!");
    Panel panel;
    panel.set_line(NAME_LINE, mouse_name);
    Scene scene(host.session().walls());
    CrashMarks crashes(host.session().walls());
    const MazeLayout& layout = scene.layout();
    scene.set_mouse(layout.screen_x(1), layout.screen_y(1), 0);
    FastestRouteKey fastest(host.session().walls(), contest.profile);

    const bool headless = pc::is_headless();
    bool paused = false, quit = false;
    std::vector<Frame> frames;
    std::size_t next_frame = 0;
    std::uint64_t drawn_generation = ~0ULL, drawn_crashes = ~0ULL;
    std::int64_t drawn_motions = -1;
    auto last_look = std::chrono::steady_clock::now();
    auto moved_at = last_look; // the last frame, or while the mouse had not its turn

    // Reads the keys; in the window every few milliseconds, headless between frames, so that
    // the virtual clock depends on nothing but the frames, unless the mouse stalls.
    const auto poll_keys = [&] {
        while (key_waiting()) {
            int extended = 0;
            const int key = read_key(extended);
            if (extended) continue;
            if (key == KEY_ESC) {
                quit = true;
                host.stop(hosted::END_STOPPED);
            } else if (key == KEY_SPACE) {
                paused = !paused;
                panel.set_strip(paused ? Strip::paused : Strip::keys);
            } else if (key == 'r' || key == 'R') {
                host.press_reset();
            } else if (is_fastest_route_key(key)) {
                fastest.toggle(scene);
            } else if (const int chosen = speed_of_key(key)) {
                speed = chosen;
                host.set_speed(speed);
            }
        }
    };

    while (!quit) {
        const bool animating = next_frame < frames.size();
        if (!host.ended()) host.pump(animating || paused ? 0 : IDLE_WAIT_MS);
        const hosted::Session& session = host.session();
        if (session.display().generation != drawn_generation ||
            session.motions() != drawn_motions || crashes.generation() != drawn_crashes) {
            sync_cells(scene, session, crashes);
            drawn_generation = session.display().generation;
            drawn_motions = session.motions();
            drawn_crashes = crashes.generation();
        }
        if (!animating && !paused && !host.held_motions().empty()) {
            frames = frames_of(host.held_motions().front(), speed);
            next_frame = 0;
        }
        update_panel(panel, host, speed, paused, contest.rules);
        panel.scroll(pc::clock_ms());
        if (next_frame < frames.size() && !paused) {
            const Frame& frame = frames[next_frame++];
            scene.set_mouse(layout.screen_x(frame.sx), layout.screen_y(frame.sy), frame.degrees);
            scene.draw();
            pc::delay_ms(frame.ms);
            moved_at = std::chrono::steady_clock::now();
            if (next_frame == frames.size()) {
                const hosted::Pose& to = host.held_motions().front().to;
                scene.set_mouse(layout.screen_x(to.sx), layout.screen_y(to.sy),
                                degrees(to.heading));
                crashes.note(host.held_motions().front());
                host.motion_shown();
            }
            poll_keys();
            continue;
        }
        if (host.ended() && host.held_motions().empty()) break;
        // Between motions the window is drawn and its keys read every few milliseconds,
        // not after every line: a mouse may send thousands between two motions. Headless,
        // so too once the mouse has stalled (it may poll for ever without moving).
        const auto now = std::chrono::steady_clock::now();
        if (paused || host.lines() == 0) moved_at = now;
        const bool stalled = headless && now - moved_at >= HEADLESS_STALL;
        if (((!headless || stalled) &&
             now - last_look >= std::chrono::milliseconds(IDLE_WAIT_MS)) ||
            paused) {
            if (stalled) {
                const auto since = std::max(last_look, moved_at + HEADLESS_STALL);
                pc::delay_ms(static_cast<int>(
                    std::chrono::duration_cast<std::chrono::milliseconds>(now - since).count()));
            }
            last_look = now;
            scene.draw();
            poll_keys();
            if (paused && !headless) pc::delay_ms(IDLE_WAIT_MS);
        }
    }
    sync_cells(scene, host.session(), crashes);
    scene.draw();
    update_panel(panel, host, speed, false, contest.rules);
    if (!quit) {
        // The run ended by itself: what it came to stays until the watcher closes it; F still
        // draws the fastest route and takes it away.
        panel.set_strip(Strip::ended);
        const std::vector<std::string> log =
            last_log_lines ? last_log_lines() : std::vector<std::string>();
        panel.show_log(log);
        wait_for_close(panel, [&](int key) {
            if (!is_fastest_route_key(key)) return;
            fastest.toggle(scene);
            scene.draw();
            panel.show_log(log); // over the cells drawn again
        });
    }
    unregister_fonts();
}

} // namespace show
