// A left-hand wall follower for quorvan-sim --mouse ./wall_follower
// (build: c++ -std=c++17 -O2 -o wall_follower wall_follower.cpp).
//
// It keeps a wall on its left: turns left where the left is open, else right until the way
// ahead is open, then drives one cell. It stops in the goal, or when it stands in a cell
// facing as it did before: from there it would go round the same loop for ever.
#include <cstdlib>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

const int DX[4] = {0, 1, 0, -1}; // north, east, south, west
const int DY[4] = {1, 0, -1, 0};

std::string ask(const std::string& command) {
    std::cout << command << std::endl; // endl flushes: the simulator sees the line now
    std::string reply;
    if (!std::getline(std::cin, reply)) std::exit(1); // the simulator has gone
    return reply;
}

} // namespace

int main() {
    const int width = std::stoi(ask("mazeWidth"));
    const int height = std::stoi(ask("mazeHeight"));
    std::set<std::pair<int, int>> goal;
    std::istringstream cells(ask("goalCells"));
    for (int gx, gy; cells >> gx >> gy;) goal.insert({gx, gy});

    int x = 0, y = 0, heading = 0, moves = 0;
    std::vector<bool> seen(4 * width * height); // in a cell facing a way, before a move
    while (!goal.count({x, y})) {
        const int state = 4 * (x * height + y) + heading;
        if (seen[state]) {
            std::cerr << "going round a loop after " << moves << " moves: giving up\n";
            return 0;
        }
        seen[state] = true;
        std::cout << "setColor " << x << ' ' << y << " c" << std::endl;
        if (ask("wallLeft") == "false") {
            ask("turnLeft");
            heading = (heading + 3) % 4;
        } else {
            while (ask("wallFront") == "true") {
                ask("turnRight");
                heading = (heading + 1) % 4;
            }
        }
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
