// The confirmation dialog: "Are You Sure ?" with the buttons Yes and No.
#pragma once
#include <string_view>

// The subject is the window's title. Returns 1 for Yes, 0 for No.
int confirm(std::string_view subject, int background);
