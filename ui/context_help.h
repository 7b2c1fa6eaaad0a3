// The context help viewer: a help text file in a magenta window until a key comes.
#pragma once
#include <string_view>

constexpr int HELP_LINE_LENGTH = 80; // a longer line of the file goes on as the next line

// Shows the file in the window (top, left, bottom, right), waits for a key and puts
// back what the window and its shadow covered, and the background colour.
// Callers hide the text cursor around the call.
void show_help(std::string_view file, int top, int left, int bottom, int right);
