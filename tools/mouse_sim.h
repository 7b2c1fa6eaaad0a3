// quorvan-sim --mouse: runs a mouse program written for the community's text protocol on
// each maze, headless, and reports how each run went.
#pragma once

// Whether the command line asks for a hosted mouse.
bool mouse_sim_wanted(int argc, char** argv);

// quorvan-sim's whole run in that case: its exit code.
int mouse_sim_main(int argc, char** argv);
