// The screens that frame a run of the program: the title at start-up and the credits at
// the end.
#pragma once

// Leaves mode 14 on with the finished title showing, once a key has stopped BLUE.MUS.
void show_title_screen();
// Leaves mode 18 on after the closing key.
void show_credits_screen();
