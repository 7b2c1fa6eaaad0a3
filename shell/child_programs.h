// The two menu commands that hand the machine to another program: the DOS shell and
// the help topics shown by the help viewer.
#pragma once
#include <string_view>

// The help viewer, started from the current directory without a PATH search.
constexpr std::string_view HELP_VIEWER_PATH = ".\\help";
constexpr std::string_view HELP_VIEWER_NAME = "help";

// Runs the interactive shell named by SHELL on the terminal until the user leaves it,
// then puts the working directory back and tests the data files again.
void shell_to_dos();

// Runs the help viewer on the text screen with the topic file and waits for it. A missing
// or failing viewer is no error.
void show_help_topic(std::string_view topic_file);
