// Names and messages made safe for where they go: a JSON string, or a terminal.
#pragma once
#include <string>
#include <string_view>

#include "base/terminal_text.h"

// Appends text as a CSV field, quoted (its quotes doubled) when it holds a comma, a quote or
// a line end.
void append_csv_field(std::string& out, std::string_view text);

// Appends text as a JSON string in quotes: valid UTF-8 is kept, the quote, the backslash
// and control characters below 0x20 are escaped, and each byte that is not part of a valid
// UTF-8 sequence becomes U+FFFD (written \ufffd), so the output is always valid UTF-8.
void append_json_string(std::string& out, std::string_view text);

// Text for a terminal (base/terminal_text.h).
using base::terminal_text;
