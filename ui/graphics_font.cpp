// Registered stroke fonts: registering the font file, selecting a size, drawing text.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "pc/dos.h"
#include "ui/graphics.h"
#include "ui/graphics_state.h"
#include "ui/stroke_font.h"

namespace {

constexpr std::size_t MAX_FONT_BYTES = 1 << 20;
constexpr int MAX_CELL_PIXELS = 1024;
constexpr double SMALL_UNIT_PIXELS = 0.5; // a font unit's height that is a small size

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
    // Anything but a regular file of at most MAX_FONT_BYTES is refused.
    const base::ReadResult read = pc::dos::read_file(file_name, MAX_FONT_BYTES);
    if (read.error == base::ReadError::too_large) return -2;
    if (!read.ok()) return -1;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(read.bytes.data());
    auto font = gfx::parse_stroke_font({bytes, read.bytes.size()});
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

namespace {

// Where a glyph's points land on the screen at the selected size. A font unit less than
// half a pixel high is a small size, drawn with care for the glyphs' shapes: the top of
// the capitals, the baseline and the bottom of the descenders fall on whole rows, and
// every point is rounded from the nearer edge of its zone or from the glyph's middle
// line, so that strokes mirrored in the font stay mirrored on the screen (a 0 stays
// round, the flag of a 1 keeps its slope). At larger sizes half a pixel is a small share
// of a stroke, and each point is rounded as it falls.
class GlyphPlacer {
  public:
    GlyphPlacer(const gfx::StrokeFont& font, Selection size, int x, int y)
        : font_(font), x_(x), y_(y), sx_(static_cast<double>(size.width) / font.nominal_width),
          // The cell height spans the top of the capitals to the bottom of the descenders.
          sy_(static_cast<double>(size.height - 1) / (font.bottom - font.top)),
          small_(sy_ < SMALL_UNIT_PIXELS),
          baseline_row_(std::lround((font.baseline - font.top) * sy_)),
          capital_scale_(static_cast<double>(baseline_row_) / (font.baseline - font.top)),
          descender_scale_(static_cast<double>(size.height - 1 - baseline_row_) /
                           std::max(font.bottom - font.baseline, 1)) {}

    bool small() const { return small_; }

    // The pixel of a point of the glyph whose left edge is pen font units along.
    std::pair<int, int> at(long pen, const gfx::StrokeGlyph& glyph, gfx::StrokePoint p) const {
        if (!small_) {
            return {x_ + static_cast<int>(std::lround((pen + p.x) * sx_)),
                    y_ + static_cast<int>(std::lround((p.y - font_.top) * sy_))};
        }
        const double middle = glyph.advance / 2.0;
        const long column = std::lround((pen + middle) * sx_) + std::lround((p.x - middle) * sx_);
        return {x_ + static_cast<int>(column), y_ + static_cast<int>(row(p.y))};
    }

    // Where the text leaves the current position.
    int end(long pen) const { return x_ + static_cast<int>(std::lround(pen * sx_)); }

  private:
    long row(int y) const {
        if (y > font_.baseline)
            return baseline_row_ + std::lround((y - font_.baseline) * descender_scale_);
        if (2 * y > font_.top + font_.baseline)
            return baseline_row_ - std::lround((font_.baseline - y) * capital_scale_);
        return std::lround((y - font_.top) * capital_scale_);
    }

    const gfx::StrokeFont& font_;
    int x_, y_;
    double sx_, sy_;
    bool small_;
    long baseline_row_;
    double capital_scale_, descender_scale_;
};

} // namespace

// The current position is the top left of the text: the top of the capitals lies on
// it, and the descenders reach down to the cell height below it.
void out_gtext(std::string_view text) {
    if (!registered) return;
    const gfx::StrokeFont& font = *registered;
    gfx::DrawingState& s = gfx::state();
    const GlyphPlacer place(font, selected, s.x, s.y);
    const gfx::StrokeGlyph* space = font.glyph(' ');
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
            if (last) {
                auto a = place.at(pen, *glyph, *last);
                auto b = place.at(pen, *glyph, p);
                // Drawn from its top end, a stroke meets the same pixels at a tie as its
                // mirror image does.
                if (place.small() && b.second < a.second) std::swap(a, b);
                gfx::stroke(a.first, a.second, b.first, b.second);
            }
            last = &p;
        }
        pen += glyph->advance;
    }
    s.x = place.end(pen);
}

int gtext_width(std::string_view text) {
    if (!registered) return 0;
    const gfx::StrokeFont& font = *registered;
    const gfx::StrokeGlyph* space = font.glyph(' ');
    long pen = 0;
    for (const char ch : text) {
        const gfx::StrokeGlyph* glyph = font.glyph(static_cast<unsigned char>(ch));
        if (!glyph) glyph = space;
        if (glyph) pen += glyph->advance;
    }
    return GlyphPlacer(font, selected, 0, 0).end(pen);
}

void out_gtext_at(int x, int y, std::string_view text) {
    move_to(x, y);
    out_gtext(text);
}
