#!/usr/bin/env python3
"""A mouse for the tests of many workers: says hello on its standard error, drives north until
a wall, then sends lines that get no reply, of kinds that depend on how far it got and more of
them than are reported, and exits. Its standard error comes before anything else it sends,
so that the host always reads it first."""
import sys


def ask(line):
    sys.stdout.write(line + "\n")
    sys.stdout.flush()
    return sys.stdin.readline().strip()


print("hello from the noisy mouse", file=sys.stderr, flush=True)
cells = 0
while ask("wallFront") == "false" and ask("moveForward") == "ack":
    cells += 1
for k in range(cells, cells + 30):
    sys.stdout.write(f"noise{k}\n")
sys.stdout.flush()
