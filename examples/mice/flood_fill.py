#!/usr/bin/env python3
"""A flood-fill mouse for quorvan-sim --mouse 'python3 flood_fill.py'.

It learns the maze as it goes: in each cell it asks for the walls ahead, right and left,
counts every cell's distance to the goal over the walls it knows (an unknown wall counted as
open), and drives to the open neighbour nearest the goal, straight ahead on a tie. It sizes
itself from mazeWidth and mazeHeight and asks goalCells for the goal region.
"""
import sys
from collections import deque

DX = (0, 1, 0, -1)  # north, east, south, west
DY = (1, 0, -1, 0)
SIDE = "nesw"


def ask(command):
    print(command, flush=True)
    reply = sys.stdin.readline()
    if not reply:
        sys.exit(1)  # the simulator has gone
    return reply.strip()


class Maze:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.walls = {}  # (x, y, side) for every wall known, seen from both cells
        for x in range(width):
            self.add(x, 0, 2)
            self.add(x, height - 1, 0)
        for y in range(height):
            self.add(0, y, 3)
            self.add(width - 1, y, 1)

    def add(self, x, y, side):
        self.walls[(x, y, side)] = True
        nx, ny = x + DX[side], y + DY[side]
        if 0 <= nx < self.width and 0 <= ny < self.height:
            self.walls[(nx, ny, (side + 2) % 4)] = True

    def open(self, x, y, side):
        return (x, y, side) not in self.walls

    def distances(self, goal):
        far = self.width * self.height
        dist = {(x, y): far for x in range(self.width) for y in range(self.height)}
        queue = deque(goal)
        for cell in goal:
            dist[cell] = 0
        while queue:
            x, y = queue.popleft()
            for side in range(4):
                nx, ny = x + DX[side], y + DY[side]
                if self.open(x, y, side) and dist[(nx, ny)] > dist[(x, y)] + 1:
                    dist[(nx, ny)] = dist[(x, y)] + 1
                    queue.append((nx, ny))
        return dist


def main():
    maze = Maze(int(ask("mazeWidth")), int(ask("mazeHeight")))
    numbers = [int(word) for word in ask("goalCells").split()]
    goal = list(zip(numbers[0::2], numbers[1::2]))
    x, y, heading = 0, 0, 0
    moves = 0
    while (x, y) not in goal:
        print("setColor %d %d b" % (x, y), flush=True)
        for query, turn in (("wallFront", 0), ("wallRight", 1), ("wallLeft", 3)):
            side = (heading + turn) % 4
            if maze.open(x, y, side) and ask(query) == "true":
                maze.add(x, y, side)
                print("setWall %d %d %s" % (x, y, SIDE[side]), flush=True)
        dist = maze.distances(goal)
        best = None
        for turn in (0, 1, 3, 2):  # ahead, right, left, back
            side = (heading + turn) % 4
            if maze.open(x, y, side):
                near = dist[(x + DX[side], y + DY[side])]
                if best is None or near < best[0]:
                    best = (near, turn)
        if best is None or best[0] >= maze.width * maze.height:
            print("no way to the goal from %d %d" % (x, y), file=sys.stderr)
            sys.exit(1)
        turn = best[1]
        if turn == 1:
            ask("turnRight")
        elif turn == 3:
            ask("turnLeft")
        elif turn == 2:
            ask("turnRight")
            ask("turnRight")
        heading = (heading + turn) % 4
        print("setText %d %d %d" % (x, y, dist[(x, y)]), flush=True)
        if ask("moveForward") != "ack":
            print("crashed at %d %d" % (x, y), file=sys.stderr)
            sys.exit(1)
        x, y = x + DX[heading], y + DY[heading]
        moves += 1
    print("in the goal after %d moves, score %s" % (moves, ask("getStat score")),
          file=sys.stderr)


if __name__ == "__main__":
    main()
