// The Generate Maze command.
#pragma once

// Asks for the number of junctions and generates a maze into current_maze from
// GENMAZE.DAT, seeded from the clock, then shows it until a key is pressed.
// Returns 1 when a maze was generated, 0 when the input was cancelled.
int generate_maze();
