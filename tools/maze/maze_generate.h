// quorvan-maze generate: mazes made by the program's own generator, from its GENMAZE.DAT, for
// a range of junction counts and seeds, one file JJJSSSSS.MAZ each.
#pragma once
#include <string>
#include <vector>

// The arguments after "generate"; the exit code.
int generate_command(const std::vector<std::string>& args, const char* argv0);
