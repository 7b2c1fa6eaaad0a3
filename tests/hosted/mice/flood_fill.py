#!/usr/bin/env python3
"""A flood-fill micromouse speaking the text protocol on stdin/stdout.

It learns the walls of each cell it stands in, floods the distances to its target over what
it knows (unknown walls taken as open), and steps to the lowest neighbour. It sizes itself
from mazeWidth and mazeHeight and runs to the goal, back to the start, and to the goal
again, then reports its score on stderr. The goal is the centre (columns (W - 1) / 2 to
W / 2, rows likewise), or with --goal-cells the region goalCells answers. It draws as it
goes: the distances as cell text, the cells it has stood in in blue, the walls it has found.
After a reset it acknowledges it and starts over from the start cell.

usage: flood_fill.py [TRIPS] [--goal-cells]   (legs to run, default 3: there, back, there)
"""
import sys

NORTH, EAST, SOUTH, WEST = 0, 1, 2, 3
DX = (0, 1, 0, -1)
DY = (1, 0, -1, 0)
SIDE = "nesw"


def ask(command):
    sys.stdout.write(command + "\n")
    sys.stdout.flush()
    reply = sys.stdin.readline()
    if not reply:
        sys.exit(1)  # the host has gone
    return reply.strip()


def tell(lines):
    if lines:
        sys.stdout.write("\n".join(lines) + "\n")


class Mouse:
    def __init__(self):
        self.width = int(ask("mazeWidth"))
        self.height = int(ask("mazeHeight"))
        # walls[x][y] is a set of sides (0..3) known to be walled
        self.walls = [[set() for _ in range(self.height)] for _ in range(self.width)]
        for x in range(self.width):
            self.walls[x][0].add(SOUTH)
            self.walls[x][self.height - 1].add(NORTH)
        for y in range(self.height):
            self.walls[0][y].add(WEST)
            self.walls[self.width - 1][y].add(EAST)
        self.shown = {}
        self.restart()

    def restart(self):
        self.x, self.y, self.heading = 0, 0, NORTH

    def add_wall(self, x, y, side, out):
        if side in self.walls[x][y]:
            return
        self.walls[x][y].add(side)
        nx, ny = x + DX[side], y + DY[side]
        if 0 <= nx < self.width and 0 <= ny < self.height:
            self.walls[nx][ny].add((side + 2) % 4)
        out.append("setWall %d %d %s" % (x, y, SIDE[side]))

    def sense(self, out):
        for query, turn in (("wallFront", 0), ("wallRight", 1), ("wallLeft", 3)):
            if ask(query) == "true":
                self.add_wall(self.x, self.y, (self.heading + turn) % 4, out)

    def flood(self, targets):
        far = self.width * self.height
        dist = [[far] * self.height for _ in range(self.width)]
        queue = []
        for x, y in targets:
            dist[x][y] = 0
            queue.append((x, y))
        for x, y in queue:
            for side in range(4):
                if side in self.walls[x][y]:
                    continue
                nx, ny = x + DX[side], y + DY[side]
                if dist[nx][ny] > dist[x][y] + 1:
                    dist[nx][ny] = dist[x][y] + 1
                    queue.append((nx, ny))
        return dist

    def show(self, dist, out):
        for x in range(self.width):
            for y in range(self.height):
                text = str(dist[x][y])
                if self.shown.get((x, y)) != text:
                    self.shown[(x, y)] = text
                    out.append("setText %d %d %s" % (x, y, text))

    def face(self, side):
        turn = (side - self.heading) % 4
        if turn == 1:
            ask("turnRight")
        elif turn == 2:
            ask("turnRight")
            ask("turnRight")
        elif turn == 3:
            ask("turnLeft")
        self.heading = side

    def leg(self, targets):
        """Walks to one of the targets; False after a reset."""
        while (self.x, self.y) not in targets:
            if ask("wasReset") == "true":
                ask("ackReset")
                self.restart()
                return False
            out = ["setColor %d %d b" % (self.x, self.y)]
            self.sense(out)
            dist = self.flood(targets)
            self.show(dist, out)
            tell(out)
            best = None
            for side in (self.heading, (self.heading + 1) % 4, (self.heading + 3) % 4,
                         (self.heading + 2) % 4):
                if side in self.walls[self.x][self.y]:
                    continue
                nx, ny = self.x + DX[side], self.y + DY[side]
                if best is None or dist[nx][ny] < best[0]:
                    best = (dist[nx][ny], side)
            if best is None:
                sys.stderr.write("walled in at %d %d\n" % (self.x, self.y))
                sys.exit(2)
            self.face(best[1])
            if ask("moveForward") != "ack":
                self.add_wall(self.x, self.y, self.heading, [])
                continue
            self.x += DX[self.heading]
            self.y += DY[self.heading]
        return True


def goal_region(mouse, ask_goal):
    if ask_goal:
        numbers = [int(word) for word in ask("goalCells").split()]
        return set(zip(numbers[0::2], numbers[1::2]))
    columns = range((mouse.width - 1) // 2, mouse.width // 2 + 1)
    rows = range((mouse.height - 1) // 2, mouse.height // 2 + 1)
    return {(x, y) for x in columns for y in rows}


def main():
    words = [word for word in sys.argv[1:] if not word.startswith("--")]
    trips = int(words[0]) if words else 3
    mouse = Mouse()
    goal = goal_region(mouse, "--goal-cells" in sys.argv[1:])
    start = {(0, 0)}
    done = 0
    while done < trips:
        if mouse.leg(goal if done % 2 == 0 else start):
            done += 1
        else:
            done = 0
    sys.stderr.write("score %s\n" % ask("getStat score"))


if __name__ == "__main__":
    main()
