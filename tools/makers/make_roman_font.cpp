// make_roman_font: turns the Hershey roman simplex stroke font (a .jhf file) into
// ROMAN.FON, the stroke font the graphics library registers.
//
//   make_roman_font rowmans.jhf ROMAN.FON
//
// ROMAN.FON layout (all values single bytes; "s8" is signed, two's complement):
//
//   offset size  field
//   0      8     signature "QVSTROKE"
//   8      1     format version, 1
//   9      8     typeface name, ASCII, padded with NUL bytes ("roman")
//   17     s8    top of the capitals, in font units (y grows downwards)
//   18     s8    baseline
//   19     s8    bottom of the descenders
//   20     1     nominal character width in font units (the advance of a digit)
//   21     1     first character code, 32
//   22     1     number of characters, 95 (codes 32 to 126)
//   23     ...   one record per character, in code order:
//                  1      advance in font units
//                  1      number of points n
//                  2 n    points as (s8 x, s8 y): x from the character's left edge,
//                         y on the scale of the header; the pair (-128, -128) lifts the
//                         pen, otherwise consecutive points are joined by a stroke
//
// Coordinates lie within -64..64 and the advance within 0..64; the file ends with the
// last record. A reader rejects anything else.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int FIRST_CODE = 32;
constexpr int CHARACTERS = 95;
constexpr int PEN_UP = -128;
constexpr int COORDINATE_LIMIT = 64;

struct Point {
    int x = 0;
    int y = 0;
    bool pen_up = false;
};

struct Glyph {
    int left = 0;
    int right = 0;
    std::vector<Point> points;
};

// A .jhf record: a 5-character number, a 3-character count of coordinate pairs (the
// first pair being the left and right extent), then the pairs, each coordinate a
// character offset from 'R'; " R" lifts the pen. Long records continue on the next line.
bool parse_jhf(const std::string& text, std::vector<Glyph>& glyphs) {
    std::string flat;
    std::vector<std::size_t> starts; // where each line begins in `flat`
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        starts.push_back(flat.size());
        flat += line;
    }
    std::size_t pos = 0;
    std::size_t line_index = 0;
    while (line_index < starts.size()) {
        pos = starts[line_index];
        const std::size_t line_end =
            line_index + 1 < starts.size() ? starts[line_index + 1] : flat.size();
        if (line_end - pos < 10) {
            ++line_index; // blank line
            continue;
        }
        int pairs = 0;
        for (std::size_t i = pos + 5; i < pos + 8; ++i) {
            if (flat[i] == ' ') continue;
            if (flat[i] < '0' || flat[i] > '9') return false;
            pairs = pairs * 10 + (flat[i] - '0');
        }
        const std::size_t body = pos + 8;
        if (pairs < 1 || body + 2 * pairs > flat.size()) return false;
        Glyph glyph;
        glyph.left = flat[body] - 'R';
        glyph.right = flat[body + 1] - 'R';
        for (int i = 1; i < pairs; ++i) {
            const char a = flat[body + 2 * i], b = flat[body + 2 * i + 1];
            if (a == ' ' && b == 'R') {
                glyph.points.push_back({0, 0, true});
            } else {
                glyph.points.push_back({a - 'R', b - 'R', false});
            }
        }
        glyphs.push_back(glyph);
        // Skip the lines the record spilled over.
        const std::size_t end = body + 2 * pairs;
        while (line_index < starts.size() && starts[line_index] < end) ++line_index;
    }
    return true;
}

int min_y(const Glyph& g) {
    int v = 127;
    for (const Point& p : g.points)
        if (!p.pen_up && p.y < v) v = p.y;
    return v;
}

int max_y(const Glyph& g) {
    int v = -128;
    for (const Point& p : g.points)
        if (!p.pen_up && p.y > v) v = p.y;
    return v;
}

bool in_range(int v) {
    return v >= -COORDINATE_LIMIT && v <= COORDINATE_LIMIT;
}

std::uint8_t byte(int v) {
    return static_cast<std::uint8_t>(v & 0xFF);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_roman_font FONT.jhf ROMAN.FON\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "make_roman_font: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<Glyph> glyphs;
    if (!parse_jhf(text, glyphs) || glyphs.size() < CHARACTERS) {
        std::fprintf(stderr, "make_roman_font: %s is not a font of %d characters\n", argv[1],
                     CHARACTERS);
        return 1;
    }
    glyphs.resize(CHARACTERS);

    const Glyph& capital = glyphs['H' - FIRST_CODE];
    const Glyph& descender = glyphs['p' - FIRST_CODE];
    const Glyph& digit = glyphs['0' - FIRST_CODE];
    std::vector<std::uint8_t> out{'Q', 'V', 'S', 'T', 'R', 'O', 'K', 'E', 1};
    const std::string face = "roman";
    for (int i = 0; i < 8; ++i) out.push_back(i < static_cast<int>(face.size()) ? face[i] : 0);
    out.push_back(byte(min_y(capital)));
    out.push_back(byte(max_y(capital)));
    out.push_back(byte(max_y(descender)));
    out.push_back(byte(digit.right - digit.left));
    out.push_back(FIRST_CODE);
    out.push_back(CHARACTERS);
    for (const Glyph& g : glyphs) {
        const int advance = g.right - g.left;
        if (advance < 0 || advance > COORDINATE_LIMIT || g.points.size() > 255) {
            std::fprintf(stderr, "make_roman_font: a character is too large\n");
            return 1;
        }
        out.push_back(byte(advance));
        out.push_back(byte(static_cast<int>(g.points.size())));
        for (const Point& p : g.points) {
            const int x = p.pen_up ? PEN_UP : p.x - g.left;
            const int y = p.pen_up ? PEN_UP : p.y;
            if (!p.pen_up && (!in_range(x) || !in_range(y))) {
                std::fprintf(stderr, "make_roman_font: a point lies out of range\n");
                return 1;
            }
            out.push_back(byte(x));
            out.push_back(byte(y));
        }
    }
    std::FILE* file = std::fopen(argv[2], "wb");
    if (!file || std::fwrite(out.data(), 1, out.size(), file) != out.size() ||
        std::fclose(file) != 0) {
        std::fprintf(stderr, "make_roman_font: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
