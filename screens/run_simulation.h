// The two commands of the Simulate menu: a whole simulation run, and the mouse's speed.
#pragma once

// A maze chosen with the file chooser, then exploration, optimum path, return and fast
// runs under a phase panel, until Esc. Comes back in text mode, unless no maze was chosen.
void run_simulation();

// The speed menu beside the Simulate pull-down: slow 1, medium 5, fast 25 pixels per frame.
void choose_speed();
