#!/usr/bin/env python3
"""A left-hand wall follower for quorvan-sim --mouse 'python3 wall_follower.py'.

It keeps a wall on its left: turns left where the left is open, else right until the way
ahead is open, then drives one cell. It stops in the goal, or when it stands in a cell
facing as it did before: from there it would go round the same loop for ever.
"""
import sys

DX = (0, 1, 0, -1)  # north, east, south, west
DY = (1, 0, -1, 0)


def ask(command):
    print(command, flush=True)
    reply = sys.stdin.readline()
    if not reply:
        sys.exit(1)  # the simulator has gone
    return reply.strip()


def main():
    width = int(ask("mazeWidth"))
    height = int(ask("mazeHeight"))
    numbers = [int(word) for word in ask("goalCells").split()]
    goal = set(zip(numbers[0::2], numbers[1::2]))
    x, y, heading = 0, 0, 0
    seen = [[[False] * 4 for _ in range(height)] for _ in range(width)]  # before a move
    moves = 0
    while (x, y) not in goal:
        if seen[x][y][heading]:
            print("going round a loop after %d moves: giving up" % moves, file=sys.stderr)
            return
        seen[x][y][heading] = True
        print("setColor %d %d c" % (x, y), flush=True)
        if ask("wallLeft") == "false":
            ask("turnLeft")
            heading = (heading + 3) % 4
        else:
            while ask("wallFront") == "true":
                ask("turnRight")
                heading = (heading + 1) % 4
        if ask("moveForward") != "ack":
            print("crashed at %d %d" % (x, y), file=sys.stderr)
            sys.exit(1)
        x, y = x + DX[heading], y + DY[heading]
        moves += 1
    print("in the goal after %d moves, score %s" % (moves, ask("getStat score")),
          file=sys.stderr)


if __name__ == "__main__":
    main()
