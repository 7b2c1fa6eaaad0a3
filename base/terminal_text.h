// Text made safe for a terminal, and the UTF-8 sequences it keeps.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace base {

// The length of the valid UTF-8 sequence that starts at text[at], or 0: no overlong forms,
// no surrogates, nothing above U+10FFFF.
std::size_t utf8_length(std::string_view text, std::size_t at);

// Text for a terminal: printable UTF-8 is kept; control characters (C0, DEL and the C1
// range), bytes that are not valid UTF-8 and the backslash are shown escaped, as \xHH for
// each byte and \\, so that a file name can neither drive the terminal nor pass for another.
std::string terminal_text(std::string_view text);

} // namespace base
