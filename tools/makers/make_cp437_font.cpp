// Builds the VGA text-mode font: the 256 code page 437 characters at 8 x 16, taken from
// GNU Unifont's hex file (one glyph a line: "XXXX:" then 32 hex digits for an 8-wide glyph,
// 64 for a 16-wide one). Writes a C++ source defining pc::cp437_font and
// pc::cp437_unicode.
//
// Usage: make_cp437_font UNIFONT.hex OUTPUT.cpp
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>

namespace {

// The character each code shows. Code 0 is blank on a PC; 1..31 and 127 are the ROM's
// graphic characters, not controls.
constexpr std::array<char32_t, 256> CP437 = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, // 00
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C, // 08
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8, // 10
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC, // 18
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027, // 20
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F, // 28
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037, // 30
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F, // 38
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047, // 40
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F, // 48
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057, // 50
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F, // 58
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067, // 60
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F, // 68
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077, // 70
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302, // 78
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5, // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0, // F8
};

using Glyph = std::array<std::uint8_t, 16>;

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Reads the hex lines of the characters we need: code point to digits.
std::map<char32_t, std::string> read_hex(std::istream& in) {
    std::map<char32_t, std::string> wanted;
    for (char32_t c : CP437) wanted[c];
    std::string line;
    while (std::getline(in, line)) {
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        const char32_t code = static_cast<char32_t>(std::stoul(line.substr(0, colon), nullptr, 16));
        auto it = wanted.find(code);
        if (it != wanted.end()) it->second = line.substr(colon + 1);
    }
    return wanted;
}

// An 8-wide glyph from its 32 digits. A 16-wide glyph is taken only when all its ink lies in
// one 8-dot half, as a narrow form; anything else is refused.
std::optional<Glyph> decode(const std::string& digits) {
    Glyph glyph{};
    if (digits.size() == 32) {
        for (int row = 0; row < 16; ++row) {
            const int hi = hex_digit(digits[row * 2]), lo = hex_digit(digits[row * 2 + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            glyph[row] = static_cast<std::uint8_t>(hi * 16 + lo);
        }
        return glyph;
    }
    if (digits.size() != 64) return std::nullopt;
    Glyph left{}, right{};
    for (int row = 0; row < 16; ++row) {
        int bytes[2];
        for (int half = 0; half < 2; ++half) {
            const int hi = hex_digit(digits[row * 4 + half * 2]);
            const int lo = hex_digit(digits[row * 4 + half * 2 + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            bytes[half] = hi * 16 + lo;
        }
        left[row] = static_cast<std::uint8_t>(bytes[0]);
        right[row] = static_cast<std::uint8_t>(bytes[1]);
    }
    const bool left_empty = left == Glyph{}, right_empty = right == Glyph{};
    if (right_empty) return left;
    if (left_empty) return right;
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_cp437_font UNIFONT.hex OUTPUT.cpp\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "make_cp437_font: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::map<char32_t, std::string> hex = read_hex(in);

    std::array<Glyph, 256> font{};
    bool ok = true;
    for (int code = 0; code < 256; ++code) {
        const char32_t c = CP437[code];
        const std::string& digits = hex.at(c);
        if (digits.empty()) {
            std::fprintf(stderr, "make_cp437_font: code 0x%02X: U+%04X is not in the font\n", code,
                         static_cast<unsigned>(c));
            ok = false;
            continue;
        }
        const std::optional<Glyph> glyph = decode(digits);
        if (!glyph) {
            std::fprintf(stderr,
                         "make_cp437_font: code 0x%02X: U+%04X has no 8-dot form in the font\n",
                         code, static_cast<unsigned>(c));
            ok = false;
            continue;
        }
        font[code] = *glyph;
        // Only the space characters may be blank.
        if (font[code] == Glyph{} && c != 0x0020 && c != 0x00A0) {
            std::fprintf(stderr, "make_cp437_font: code 0x%02X: U+%04X draws nothing\n", code,
                         static_cast<unsigned>(c));
            ok = false;
        }
    }
    if (!ok) return 1;

    std::ostringstream out;
    out << "// Generated by make_cp437_font from GNU Unifont. Do not edit.\n"
           "#include \"pc/cp437_font.h\"\n\n"
           "namespace pc {\n\n"
           "const std::array<std::array<std::uint8_t, 16>, 256> cp437_font = {{\n";
    char buffer[16];
    for (int code = 0; code < 256; ++code) {
        out << "    {{";
        for (int row = 0; row < 16; ++row) {
            std::snprintf(buffer, sizeof buffer, "0x%02X%s", font[code][row], row < 15 ? ", " : "");
            out << buffer;
        }
        std::snprintf(buffer, sizeof buffer, "}}, // %02X\n", code);
        out << buffer;
    }
    out << "}};\n\nconst std::array<char32_t, 256> cp437_unicode = {\n";
    for (int code = 0; code < 256; code += 8) {
        out << "   ";
        for (int i = code; i < code + 8; ++i) {
            std::snprintf(buffer, sizeof buffer, " 0x%04X,", static_cast<unsigned>(CP437[i]));
            out << buffer;
        }
        out << '\n';
    }
    out << "};\n\n} // namespace pc\n";

    std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
    file << out.str();
    if (!file) {
        std::fprintf(stderr, "make_cp437_font: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
