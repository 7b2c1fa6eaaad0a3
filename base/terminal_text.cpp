// Terminal text from bytes of any kind.
#include "base/terminal_text.h"

#include <cstdio>

namespace base {
namespace {

void append_hex_bytes(std::string& out, std::string_view bytes) {
    for (const char c : bytes) {
        char escaped[8];
        // Without the cast, a signed char holding 0x9B would widen to a negative int and print as
        // FFFFFF9B.
        std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(c));
        out += escaped;
    }
}

} // namespace

// at must be below text.size(), as the lead byte is read without a check.
std::size_t utf8_length(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // E0 followed by less than A0 would be an overlong form of a character below U+0800; ED
        // followed by more than 9F would be a surrogate.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // Tested before the later bytes are read, so a sequence cut off by the end of the text gives
    // 0.
    if (at + length > text.size()) return 0;
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
    return length;
}

std::string terminal_text(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = utf8_length(text, at);
        const auto c = static_cast<unsigned char>(text[at]);
        // U+0080 to U+009F, the C1 controls, are C2 80 to C2 9F.
        const bool c1 = length == 2 && c == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0;
        if (length == 0 || c < 0x20 || c == 0x7F || c1) {
            // Just the one bad byte is escaped and the scan resumes right after it: in E2 41 the
            // E2 is escaped and the A is kept.
            if (length == 0) length = 1;
            append_hex_bytes(out, text.substr(at, length));
        } else if (c == '\\') {
            // Doubled so that a name holding the four characters \x1B does not read like an
            // escaped ESC byte.
            out += "\\\\";
        } else {
            out += text.substr(at, length);
        }
        at += length;
    }
    return out;
}

} // namespace base
