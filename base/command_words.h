// A command line split into words as a POSIX shell splits them: blanks separate words,
// single quotes keep everything, double quotes keep everything but \" \\ \$ \` and a
// backslash outside quotes keeps the next character. Nothing else is special: no variables,
// patterns, redirections or separators.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace base {

struct CommandWords {
    std::vector<std::string> words;
    std::optional<std::string> error; // "unterminated quote", "no command", ...
};

CommandWords split_command(std::string_view command);

} // namespace base
