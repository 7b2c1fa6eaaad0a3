// The browser's names of physical keys (KeyboardEvent.code) in the shared key table.
#pragma once
#include <string_view>

#include "pc/host/physical_keys.h"

namespace pc::host {

// PhysicalKey::unknown for a name the table does not hold.
PhysicalKey physical_key_named(std::string_view code);

// Keys the browser keeps for itself rather than handing them to the program: Ctrl with a
// letter or digit (its shortcuts), and F5, F11 and F12 alone (reload, full screen, tools).
bool browser_keeps(PhysicalKey key, KeyModifiers modifiers);

} // namespace pc::host
