// The maze editor: a cross-hair on one interior wall segment at a time; arrows move it,
// Tab switches between the north and the east wall of the cell, Enter or Space toggles
// the wall, Esc leaves with every change kept.
#pragma once

// Runs on the maze drawing until Esc; the screen stays in graphics with the edited maze.
void edit_maze();
// The editor's title and key panel over the maze drawing.
void draw_editor_panel();
// The cross-hair by exclusive-or on the selected segment: a second call removes it.
void put_cross_hair();
