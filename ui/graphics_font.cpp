// Registered stroke fonts: registering the font file, selecting a size, drawing text.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "pc/dos.h"
#include "ui/graphics.h"
#include "ui/graphics_state.h"
#include "ui/stroke_font.h"

namespace {

constexpr long MAX_FONT_BYTES = 1 << 20;
constexpr int MAX_CELL_PIXELS = 1024;

struct Selection {
    int height = 0; // character cell in pixels
    int width = 0;
};

std::optional<gfx::StrokeFont> registered;
Selection selected;

// The size a font is drawn at before any is selected: one pixel per font unit.
Selection natural_size(const gfx::StrokeFont& font) {
    return {font.bottom - font.top + 1, font.nominal_width};
}

std::optional<std::vector<std::uint8_t>> read_file(std::string_view name) {
    std::FILE* file = pc::dos::open_file(name, "rb");
    if (!file) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[4096];
    std::size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        bytes.insert(bytes.end(), chunk, chunk + n);
        if (static_cast<long>(bytes.size()) > MAX_FONT_BYTES) break;
    }
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) return std::nullopt;
    return bytes;
}

bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// A decimal number at the front of `s`, consumed; nothing when there is none.
std::optional<int> take_number(std::string_view& s) {
    int value = 0;
    std::size_t i = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])) && value <= 100000) {
        value = value * 10 + (s[i] - '0');
        ++i;
    }
    if (i == 0) return std::nullopt;
    s.remove_prefix(i);
    return value;
}

} // namespace

int register_fonts(std::string_view file_name) {
    const auto bytes = read_file(file_name);
    if (!bytes) return -1;
    if (static_cast<long>(bytes->size()) > MAX_FONT_BYTES) return -2;
    auto font = gfx::parse_stroke_font(*bytes);
    if (!font) return -2;
    registered = std::move(font);
    selected = natural_size(*registered);
    return 1;
}

void unregister_fonts() {
    registered.reset();
    selected = {};
}

// Options: t'face' the typeface, hNN the cell height, wNN the cell width, in any
// order and separated by blanks. An unknown option or face selects nothing.
int set_font(std::string_view options) {
    if (!registered) return -1;
    Selection wanted = selected;
    while (!options.empty()) {
        const char option = static_cast<char>(std::tolower(static_cast<unsigned char>(options[0])));
        options.remove_prefix(1);
        if (option == ' ') continue;
        if (option == 't') {
            if (options.empty() || options[0] != '\'') return -3;
            options.remove_prefix(1);
            const std::size_t end = options.find('\'');
            if (end == std::string_view::npos) return -3;
            if (!same_name(options.substr(0, end), registered->face)) return -2;
            options.remove_prefix(end + 1);
        } else if (option == 'h' || option == 'w') {
            const auto value = take_number(options);
            if (!value || *value < 1 || *value > MAX_CELL_PIXELS) return -3;
            (option == 'h' ? wanted.height : wanted.width) = *value;
        } else {
            return -3;
        }
    }
    selected = wanted;
    return 0;
}

// The current position is the top left of the text: the top of the capitals lies on
// it, and the descenders reach down to the cell height below it.
void out_gtext(std::string_view text) {
    if (!registered) return;
    const gfx::StrokeFont& font = *registered;
    const double sx = static_cast<double>(selected.width) / font.nominal_width;
    // The cell height spans the top of the capitals to the bottom of the descenders.
    const double sy = static_cast<double>(selected.height - 1) / (font.bottom - font.top);
    gfx::DrawingState& s = gfx::state();
    const gfx::StrokeGlyph* space = font.glyph(' ');
    const auto px = [&](long units) { return s.x + static_cast<int>(std::lround(units * sx)); };
    const auto py = [&](int y) { return s.y + static_cast<int>(std::lround((y - font.top) * sy)); };
    long pen = 0; // font units from the start of the text
    for (const char ch : text) {
        const gfx::StrokeGlyph* glyph = font.glyph(static_cast<unsigned char>(ch));
        if (!glyph) glyph = space; // characters the font lacks show as blanks
        if (!glyph) continue;
        const gfx::StrokePoint* last = nullptr;
        for (const gfx::StrokePoint& p : glyph->points) {
            if (p.pen_up) {
                last = nullptr;
                continue;
            }
            if (last) gfx::stroke(px(pen + last->x), py(last->y), px(pen + p.x), py(p.y));
            last = &p;
        }
        pen += glyph->advance;
    }
    s.x = px(pen);
}
