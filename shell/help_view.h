// The help viewer's screen, shared by the help program and the browser build (which runs
// it in-process, having no child processes).
#pragma once
#include <string_view>

// Shows the topic file (a DOS path) on the text screen until Esc, then puts the screen,
// the cursor and the background colour back as they were.
void view_help_topic(std::string_view topic_file);
