// The fatal stop: back to the start-up mode, the message, a bell and a newline, exit code 1.
#pragma once
#include <string>
#include <string_view>

[[noreturn]] void fatal_stop(std::string_view message);

// "Error : Can't open file %s !!!"
[[noreturn]] void fatal_cant_open(std::string_view name);
