// The two information windows of the Help menu.
#pragma once

// The system date and time, rewritten until a key is pressed; the key is read.
void show_date_time();
// The program's title and credits, a falling sweep, then a key.
void show_about_box();
