// The regular files of a folder, listed straight from the system: a large folder is
// listed fast and without a string made for every entry.
#pragma once
#include <functional>
#include <string>

namespace base {

// Hands the name of each entry of the folder that is a regular file (a link to one counts)
// to take, in the order the system lists them, until take returns false. False when the
// folder cannot be opened or read, or take stopped.
bool each_regular_file(const std::string& folder, const std::function<bool(const char*)>& take);

} // namespace base
