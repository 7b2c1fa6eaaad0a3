// The backend of a program started by run_child_with_screen (QUORVAN_HOST=child): its
// screen is the parent's text page, its keys come from the parent.
#pragma once
#include <memory>

#include "pc/host/backend.h"

namespace pc::host {

// Reads the link from QUORVAN_CHILD_SCREEN, QUORVAN_CHILD_LINK and QUORVAN_CHILD_CLOCK;
// ends the program with exit code 2 when they do not name a usable link.
std::unique_ptr<Backend> make_child_backend();

} // namespace pc::host
