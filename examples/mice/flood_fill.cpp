// A flood-fill mouse for quorvan-sim --mouse ./flood_fill
// (build: c++ -std=c++17 -O2 -o flood_fill flood_fill.cpp).
//
// It learns the maze as it goes: in each cell it asks for the walls ahead, right and left,
// counts every cell's distance to the goal over the walls it knows (an unknown wall counted
// as open), and drives to the open neighbour nearest the goal, straight ahead on a tie. It
// sizes itself from mazeWidth and mazeHeight and asks goalCells for the goal region.
#include <cstdlib>
#include <deque>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

const int DX[4] = {0, 1, 0, -1}; // north, east, south, west
const int DY[4] = {1, 0, -1, 0};
const char SIDE[4] = {'n', 'e', 's', 'w'};

std::string ask(const std::string& command) {
    std::cout << command << std::endl; // endl flushes: the simulator sees the line now
    std::string reply;
    if (!std::getline(std::cin, reply)) std::exit(1); // the simulator has gone
    return reply;
}

class Maze {
  public:
    Maze(int width, int height) : width_(width), height_(height), walls_(width * height, 0) {
        for (int x = 0; x < width; ++x) add(x, 0, 2), add(x, height - 1, 0);
        for (int y = 0; y < height; ++y) add(0, y, 3), add(width - 1, y, 1);
    }
    int cells() const { return width_ * height_; }
    int index(int x, int y) const { return x * height_ + y; }
    bool inside(int x, int y) const { return x >= 0 && x < width_ && y >= 0 && y < height_; }
    bool open(int x, int y, int side) const { return !(walls_[index(x, y)] & (1 << side)); }

    // A wall, seen from both of its cells.
    void add(int x, int y, int side) {
        walls_[index(x, y)] |= 1 << side;
        const int nx = x + DX[side], ny = y + DY[side];
        if (inside(nx, ny)) walls_[index(nx, ny)] |= 1 << (side + 2) % 4;
    }

    // Every cell's distance to the goal over the walls known; cells() where there is no way.
    std::vector<int> distances(const std::vector<std::pair<int, int>>& goal) const {
        std::vector<int> dist(cells(), cells());
        std::deque<std::pair<int, int>> queue(goal.begin(), goal.end());
        for (const auto& cell : goal) dist[index(cell.first, cell.second)] = 0;
        while (!queue.empty()) {
            const auto [x, y] = queue.front();
            queue.pop_front();
            for (int side = 0; side < 4; ++side) {
                const int nx = x + DX[side], ny = y + DY[side];
                if (open(x, y, side) && dist[index(nx, ny)] > dist[index(x, y)] + 1) {
                    dist[index(nx, ny)] = dist[index(x, y)] + 1;
                    queue.push_back({nx, ny});
                }
            }
        }
        return dist;
    }

  private:
    int width_, height_;
    std::vector<int> walls_; // bit `side` set for every wall known
};

} // namespace

int main() {
    const int width = std::stoi(ask("mazeWidth"));
    Maze maze(width, std::stoi(ask("mazeHeight")));
    std::vector<std::pair<int, int>> goal;
    std::istringstream cells(ask("goalCells"));
    for (int gx, gy; cells >> gx >> gy;) goal.push_back({gx, gy});
    const auto in_goal = [&](int x, int y) {
        for (const auto& cell : goal)
            if (cell.first == x && cell.second == y) return true;
        return false;
    };

    int x = 0, y = 0, heading = 0, moves = 0;
    const char* queries[3] = {"wallFront", "wallRight", "wallLeft"};
    const int query_turns[3] = {0, 1, 3};
    while (!in_goal(x, y)) {
        std::cout << "setColor " << x << ' ' << y << " b" << std::endl;
        for (int q = 0; q < 3; ++q) {
            const int side = (heading + query_turns[q]) % 4;
            if (maze.open(x, y, side) && ask(queries[q]) == "true") {
                maze.add(x, y, side);
                std::cout << "setWall " << x << ' ' << y << ' ' << SIDE[side] << std::endl;
            }
        }
        const std::vector<int> dist = maze.distances(goal);
        int best_turn = -1, best = maze.cells();
        for (int turn : {0, 1, 3, 2}) { // ahead, right, left, back
            const int side = (heading + turn) % 4;
            if (!maze.open(x, y, side)) continue;
            const int near = dist[maze.index(x + DX[side], y + DY[side])];
            if (near < best) best = near, best_turn = turn;
        }
        if (best_turn < 0) {
            std::cerr << "no way to the goal from " << x << ' ' << y << '\n';
            return 1;
        }
        if (best_turn == 1) ask("turnRight");
        if (best_turn == 3) ask("turnLeft");
        if (best_turn == 2) ask("turnRight"), ask("turnRight");
        heading = (heading + best_turn) % 4;
        std::cout << "setText " << x << ' ' << y << ' ' << dist[maze.index(x, y)] << std::endl;
        if (ask("moveForward") != "ack") {
            std::cerr << "crashed at " << x << ' ' << y << '\n';
            return 1;
        }
        x += DX[heading];
        y += DY[heading];
        ++moves;
    }
    const std::string score = ask("getStat score");
    std::cerr << "in the goal after " << moves << " moves, score " << score << '\n';
}
