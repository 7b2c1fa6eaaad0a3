// The sample mazes of data/mazes/ are made as contest mazes are: one way into the goal,
// beyond the reach of a wall follower, several routes of different turn counts, long
// straights and staircases, every cell reachable and every post (but the goal's centre)
// touching a wall. Each is in the run folder's MAZ/ as its text says, and passes the check.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "maze/maze.h"
#include "maze/maze_formats.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

struct Sample {
    std::string name; // NAME.MAZ
    Maze maze;
};

std::vector<Sample> designed_samples() {
    std::vector<Sample> samples;
    std::set<fs::path> texts;
    for (const fs::directory_entry& entry :
         fs::directory_iterator(fs::path(QUORVAN_SOURCE_DIR) / "data" / "mazes"))
        if (entry.path().extension() == ".txt") texts.insert(entry.path());
    for (const fs::path& text : texts) {
        const MazeRead read = read_maze_bytes(test::read_file(text.string()), text.string());
        EXPECT_FALSE(read.error) << text << ": " << error_message(*read.error);
        samples.push_back({text.stem().string() + ".MAZ", read.maze});
    }
    return samples;
}

bool open_towards(const Maze& maze, Cell cell, Heading heading) {
    return inside_after(cell, heading) && !has_wall(maze, cell, heading);
}

Heading turned(Heading heading, int quarter_turns_clockwise) {
    return HEADINGS[static_cast<std::size_t>((heading_index(heading) + quarter_turns_clockwise) %
                                             4)];
}

// Moves until a goal cell is entered (their number), or until the follower is back where it
// has been facing the way it did: it goes round for ever.
std::optional<int> follow_wall(const Maze& maze, bool left_hand) {
    const int side = left_hand ? 3 : 1;
    std::array<bool, 256 * 4> been{};
    Cell cell = START_CELL;
    Heading heading = Heading::north;
    for (int moves = 0;; ++moves) {
        if (is_goal_cell(cell)) return moves;
        const std::size_t state = cell * 4u + static_cast<std::size_t>(heading_index(heading));
        if (been[state]) return std::nullopt;
        been[state] = true;
        for (const int turn : {side, 0, 4 - side, 2}) {
            if (open_towards(maze, cell, turned(heading, turn))) {
                heading = turned(heading, turn);
                cell = neighbour(cell, heading);
                break;
            }
        }
    }
}

// Fewest moves from every cell to the cell given (-1 where it cannot be reached).
std::array<int, 256> moves_from(const Maze& maze, const std::vector<Cell>& targets) {
    std::array<int, 256> moves;
    moves.fill(-1);
    std::vector<Cell> queue;
    for (const Cell target : targets) {
        moves[target] = 0;
        queue.push_back(target);
    }
    for (std::size_t next = 0; next < queue.size(); ++next) {
        for (const Heading heading : HEADINGS) {
            if (!open_towards(maze, queue[next], heading)) continue;
            const Cell to = neighbour(queue[next], heading);
            if (moves[to] >= 0) continue;
            moves[to] = moves[queue[next]] + 1;
            queue.push_back(to);
        }
    }
    return moves;
}

// The turn counts of the routes (never through a cell twice) from the start to the first goal
// cell they enter, of at most the moves given.
class RouteTurns {
  public:
    RouteTurns(const Maze& maze, int most_moves)
        : maze_(maze), to_goal_(moves_from(maze, {GOAL_CELLS.begin(), GOAL_CELLS.end()})),
          most_moves_(most_moves) {
        on_route_[START_CELL] = true;
        walk(START_CELL, Heading::north, 0, 0);
    }
    const std::set<int>& turns() const { return turns_; }

  private:
    void walk(Cell cell, Heading heading, int moves, int turns) {
        if (is_goal_cell(cell)) {
            turns_.insert(turns);
            return;
        }
        for (const Heading next : HEADINGS) {
            if (!open_towards(maze_, cell, next)) continue;
            const Cell to = neighbour(cell, next);
            if (on_route_[to] || moves + 1 + to_goal_[to] > most_moves_) continue;
            on_route_[to] = true;
            walk(to, next, moves + 1, turns + (moves > 0 && next != heading));
            on_route_[to] = false;
        }
    }

    const Maze& maze_;
    const std::array<int, 256> to_goal_;
    const int most_moves_;
    std::array<bool, 256> on_route_{};
    std::set<int> turns_;
};

// The most moves in a row straight on, and the most in a staircase (two headings at right
// angles taken in turn).
int longest_straight(const Maze& maze) {
    int best = 0;
    for (int c = 0; c < 256; ++c)
        for (const Heading heading : HEADINGS) {
            int moves = 0;
            for (Cell at = static_cast<Cell>(c); open_towards(maze, at, heading);
                 at = neighbour(at, heading))
                ++moves;
            best = std::max(best, moves);
        }
    return best;
}

int longest_staircase(const Maze& maze) {
    int best = 0;
    for (int c = 0; c < 256; ++c)
        for (const Heading first : HEADINGS)
            for (const int turn : {1, 3}) {
                const Heading second = turned(first, turn);
                int moves = 0;
                Cell at = static_cast<Cell>(c);
                for (Heading next = first; open_towards(maze, at, next);
                     next = next == first ? second : first) {
                    at = neighbour(at, next);
                    ++moves;
                }
                best = std::max(best, moves);
            }
    return best;
}

// Posts (i, j) at the corners of cells, i and j 1..15 inside the boundary, that no wall
// touches; the goal's centre post, (8, 8), has none by the rules.
std::vector<std::string> bare_posts(const Maze& maze) {
    std::vector<std::string> bare;
    for (int i = 1; i < 16; ++i)
        for (int j = 1; j < 16; ++j) {
            const bool touched = has_wall(maze, cell_at(i, j - 1), Heading::north) ||
                                 has_wall(maze, cell_at(i - 1, j - 1), Heading::north) ||
                                 has_wall(maze, cell_at(i - 1, j), Heading::east) ||
                                 has_wall(maze, cell_at(i - 1, j - 1), Heading::east);
            if (!touched && !(i == 8 && j == 8))
                bare.push_back(test::join("(", std::to_string(i), ", ", std::to_string(j), ")"));
        }
    return bare;
}

TEST(SampleMazes, EachIsInTheRunFolderAsItsTextSays) {
    const std::vector<Sample> samples = designed_samples();
    ASSERT_FALSE(samples.empty());
    for (const Sample& sample : samples) {
        const std::string bytes = test::read_file(test::run_dir() + "/MAZ/" + sample.name);
        EXPECT_EQ(bytes, std::string(sample.maze.begin(), sample.maze.end())) << sample.name;
    }
}

TEST(SampleMazes, EveryMazeOfTheRunFolderPassesTheCheck) {
    std::vector<std::string> paths;
    for (const fs::directory_entry& entry : fs::directory_iterator(test::run_dir() + "/MAZ"))
        paths.push_back(entry.path().string());
    std::vector<std::string> args = {"check"};
    args.insert(args.end(), paths.begin(), paths.end());
    const test::ProgramResult r =
        test::run_program(test::run_dir() + "/quorvan-maze", args, {}, test::temp_dir());
    EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
    std::istringstream lines(r.out);
    int ok = 0;
    for (std::string line; std::getline(lines, line);) {
        EXPECT_NE(line.find(": ok: sound 16 x 16 maze"), std::string::npos) << line;
        ++ok;
    }
    EXPECT_EQ(ok, static_cast<int>(paths.size()));
}

TEST(SampleMazes, MadeAsContestMazesAre) {
    for (const Sample& sample : designed_samples()) {
        SCOPED_TRACE(sample.name);
        const Maze& maze = sample.maze;
        // The start is open to the north only, and every cell can be reached.
        EXPECT_EQ(maze[START_CELL], WALL_EAST | WALL_SOUTH | WALL_WEST);
        const std::array<int, 256> from_start = moves_from(maze, {START_CELL});
        EXPECT_EQ(std::count(from_start.begin(), from_start.end(), -1), 0);
        EXPECT_EQ(bare_posts(maze), std::vector<std::string>{});

        // The goal's four cells open to each other, with one way in.
        int ways_in = 0;
        for (const Cell cell : GOAL_CELLS)
            for (const Heading heading : HEADINGS) {
                if (!inside_after(cell, heading)) continue;
                const bool open = open_towards(maze, cell, heading);
                if (is_goal_cell(neighbour(cell, heading)))
                    EXPECT_TRUE(open) << "a wall inside the goal at " << int{cell};
                else
                    ways_in += open;
            }
        EXPECT_EQ(ways_in, 1);

        EXPECT_EQ(follow_wall(maze, true), std::nullopt) << "the left-hand follower gets in";
        EXPECT_EQ(follow_wall(maze, false), std::nullopt) << "the right-hand follower gets in";

        // Routes of at most half as many moves again as the shortest turn in several ways.
        int shortest = 256;
        for (const Cell cell : GOAL_CELLS)
            if (from_start[cell] >= 0) shortest = std::min(shortest, from_start[cell]);
        const RouteTurns routes(maze, shortest * 3 / 2);
        EXPECT_GE(routes.turns().size(), 3u) << "turn counts of the routes: " << [&] {
            std::string list;
            for (const int turns : routes.turns()) list += std::to_string(turns) + " ";
            return list;
        }();

        EXPECT_GE(longest_straight(maze), 7);
        EXPECT_GE(longest_staircase(maze), 6);
    }
}

} // namespace
