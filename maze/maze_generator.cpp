// The maze generator's rules. Walls change only through set_wall and clear_wall, so every
// wall stays recorded on both of its sides and the boundary is never touched.
#include "maze/maze_generator.h"

#include <algorithm>

namespace {

// 15 rows of candidates per column and one more for (15, 0): t = 0 .. 225.
constexpr int CANDIDATES = 226;
constexpr int CANDIDATE_ROWS = 15;

bool has(const Maze& maze, int x, int y, std::uint8_t side) {
    return (maze[cell_at(x, y)] & side) != 0;
}

bool excluded(std::uint8_t cell) {
    return cell == START_CELL || cell == 16 || is_goal_cell(cell);
}

std::uint8_t draw_candidate(MazeRandom& random) {
    const int t = random.draw() % CANDIDATES;
    return static_cast<std::uint8_t>(16 * (t / CANDIDATE_ROWS) + t % CANDIDATE_ROWS);
}

// A junction beside the goal: the first one opens the wall into the goal and the wall
// on its far side, every later one only the far side.
void open_beside_goal(Maze& maze, int x, int y, int toward_goal, int far_side, bool& goal_opened) {
    if (!goal_opened) {
        clear_wall(maze, x, y, toward_goal);
        goal_opened = true;
    }
    clear_wall(maze, x, y, far_side);
}

void open_junction(Maze& maze, std::uint8_t cell, bool& goal_opened) {
    const int x = cell / 16, y = cell % 16;
    if (x == 0)
        clear_wall(maze, x, y, WALL_EAST);
    else if (x == 15)
        clear_wall(maze, x, y, WALL_WEST);
    else if (y == 0)
        clear_wall(maze, x, y, WALL_NORTH);
    else if (y == 15)
        clear_wall(maze, x, y, WALL_SOUTH);
    else if (x == 6 && (y == 7 || y == 8))
        open_beside_goal(maze, x, y, WALL_EAST, WALL_WEST, goal_opened);
    else if (x == 9 && (y == 7 || y == 8))
        open_beside_goal(maze, x, y, WALL_WEST, WALL_EAST, goal_opened);
    else if (y == 9 && (x == 7 || x == 8))
        open_beside_goal(maze, x, y, WALL_SOUTH, WALL_NORTH, goal_opened);
    else if (y == 6 && (x == 7 || x == 8))
        open_beside_goal(maze, x, y, WALL_NORTH, WALL_SOUTH, goal_opened);
    else {
        clear_wall(maze, x, y, WALL_NORTH);
        clear_wall(maze, x, y, WALL_EAST);
    }
}

// Pass 1, over the posts of columns 0..5 and 9..15: a post with its south, north and
// west segments missing gets its north segment, or its west one when the segment beyond
// the north one is a wall or the boundary.
void close_open_posts_in_columns(Maze& maze) {
    for (int x = 0; x <= 15; ++x) {
        if (x >= 6 && x <= 8) continue;
        for (int y = 0; y <= 14; ++y) {
            if (has(maze, x, y, WALL_EAST) || has(maze, x, y + 1, WALL_EAST) ||
                has(maze, x, y, WALL_NORTH))
                continue;
            if (y + 2 <= 15 && !has(maze, x, y + 2, WALL_EAST))
                set_wall(maze, x, y + 1, WALL_EAST);
            else
                set_wall(maze, x, y, WALL_NORTH);
        }
    }
}

// Pass 2, over the posts of columns 6..8 away from the goal rows: a post with its west,
// east and south segments missing gets the west one.
void close_open_posts_in_rows(Maze& maze) {
    for (int y = 0; y <= 14; ++y) {
        if (y >= 6 && y <= 8) continue;
        for (int x = 6; x <= 8; ++x) {
            if (has(maze, x, y, WALL_NORTH) || has(maze, x + 1, y, WALL_NORTH) ||
                has(maze, x, y, WALL_EAST))
                continue;
            set_wall(maze, x, y, WALL_NORTH);
        }
    }
}

} // namespace

void build_maze(Maze& maze, MazeRandom& random, int junction_count) {
    bool goal_opened = false;
    for (const std::uint8_t cell : choose_junctions(random, junction_count))
        open_junction(maze, cell, goal_opened);
    if (!goal_opened) clear_wall(maze, 8, 8, WALL_EAST);
    close_open_posts_in_columns(maze);
    close_open_posts_in_rows(maze);
}

int MazeRandom::draw() {
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFF);
}

std::vector<std::uint8_t> choose_junctions(MazeRandom& random, int junction_count) {
    std::vector<std::uint8_t> junctions;
    while (static_cast<int>(junctions.size()) < junction_count) {
        std::uint8_t candidate = draw_candidate(random);
        while (excluded(candidate)) candidate = draw_candidate(random);
        if (std::find(junctions.begin(), junctions.end(), candidate) == junctions.end())
            junctions.push_back(candidate);
    }
    return junctions;
}

Maze generate_walls(std::uint32_t seed, int junction_count, const Maze& base) {
    Maze maze = base;
    MazeRandom random{seed};
    build_maze(maze, random, junction_count);
    return maze;
}
