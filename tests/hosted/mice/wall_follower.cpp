// A left-hand wall follower speaking the micromouse text protocol on stdin/stdout: it keeps
// its left side on a wall and stops in the centre. On mazes whose centre stands free of the
// outer walls it goes round for ever.
#include <iostream>
#include <string>

namespace {

std::string ask(const std::string& command) {
    std::cout << command << std::endl;
    std::string reply;
    if (!std::getline(std::cin, reply)) std::exit(1);
    return reply;
}

} // namespace

int main() {
    const int width = std::stoi(ask("mazeWidth"));
    const int height = std::stoi(ask("mazeHeight"));
    int x = 0, y = 0, heading = 0; // north, east, south, west
    const int dx[] = {0, 1, 0, -1}, dy[] = {1, 0, -1, 0};
    const auto in_centre = [&] {
        return (x == width / 2 - 1 || x == width / 2) && (y == height / 2 - 1 || y == height / 2);
    };
    while (!in_centre()) {
        if (ask("wallLeft") == "false") {
            ask("turnLeft");
            heading = (heading + 3) % 4;
        } else {
            while (ask("wallFront") == "true") {
                ask("turnRight");
                heading = (heading + 1) % 4;
            }
        }
        if (ask("moveForward") != "ack") return 1;
        x += dx[heading];
        y += dy[heading];
    }
    return 0;
}
