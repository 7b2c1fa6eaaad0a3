#!/usr/bin/env python3
"""Replays a transcript: sends each '> LINE' of it and, for each '< REPLY', reads a reply and
checks it. Exits 0 when every reply was as written, 1 at the first that was not.

usage: replay_mouse.py TRANSCRIPT
"""
import sys

with open(sys.argv[1], encoding="latin-1") as transcript:
    for number, line in enumerate(transcript, 1):
        line = line.rstrip("\n")
        if line.startswith("> "):
            sys.stdout.write(line[2:] + "\n")
            sys.stdout.flush()
        elif line.startswith("< "):
            reply = sys.stdin.readline().rstrip("\n")
            if reply != line[2:]:
                sys.stderr.write("line %d: got %r, wanted %r\n" % (number, reply, line[2:]))
                sys.exit(1)
