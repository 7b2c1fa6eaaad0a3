// The browser's names of physical keys (KeyboardEvent.code) in the shared key table.
#pragma once
#include <string_view>

#include "pc/host/physical_keys.h"

namespace pc::host {

// PhysicalKey::unknown for a name the table does not hold.
PhysicalKey physical_key_named(std::string_view code);

} // namespace pc::host
