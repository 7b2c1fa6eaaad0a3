// Reading and checking a stroke font file. Every field is checked before it is used,
// so a short or damaged file is refused without reading past its end.
#include "ui/stroke_font.h"

#include <cstring>

namespace gfx {
namespace {

// Decodes the bytes of a stroke font into a StrokeFont and gives nothing as soon as a field is
// missing or out of range. One Reader passes over the signature, version, face name, measures and
// glyphs, and each successful read moves its position on, so the reads must keep the order of the
// file. Glyphs are stored from first_code on, which lets StrokeFont::glyph find one by
// subtraction.
constexpr char SIGNATURE[] = "QVSTROKE";
constexpr std::size_t SIGNATURE_BYTES = 8;
constexpr int VERSION = 1;
constexpr std::size_t FACE_BYTES = 8;
constexpr int COORDINATE_LIMIT = 64;
// Outside the limit of 64 either way, so a pen lift cannot be mistaken for a coordinate.
constexpr int PEN_UP = -128;

class Reader {
  public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    bool take(std::size_t n, std::span<const std::uint8_t>& out) {
        // pos_ never passes the size, so the difference cannot wrap, whereas pos_ + n could for a
        // large n. A refused read leaves pos_ and out as they were.
        if (bytes_.size() - pos_ < n) return false;
        out = bytes_.subspan(pos_, n);
        pos_ += n;
        return true;
    }
    bool byte(int& out) {
        std::span<const std::uint8_t> b;
        if (!take(1, b)) return false;
        out = b[0];
        return true;
    }
    bool signed_byte(int& out) {
        if (!byte(out)) return false;
        // Bytes above 127 become negative: 200 turns into -56.
        out = static_cast<std::int8_t>(out);
        return true;
    }
    bool at_end() const { return pos_ == bytes_.size(); }

  private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

bool in_range(int v) {
    return v >= -COORDINATE_LIMIT && v <= COORDINATE_LIMIT;
}

bool read_glyph(Reader& in, StrokeGlyph& glyph) {
    int points = 0;
    if (!in.byte(glyph.advance) || glyph.advance > COORDINATE_LIMIT || !in.byte(points)) {
        return false;
    }
    for (int i = 0; i < points; ++i) {
        StrokePoint p;
        if (!in.signed_byte(p.x) || !in.signed_byte(p.y)) return false;
        // Both bytes must be -128. A single one falls through to the range check and refuses the
        // font.
        if (p.x == PEN_UP && p.y == PEN_UP) {
            p = {0, 0, true};
        } else if (!in_range(p.x) || !in_range(p.y)) {
            return false;
        }
        glyph.points.push_back(p);
    }
    return true;
}

} // namespace

const StrokeGlyph* StrokeFont::glyph(unsigned char code) const {
    // With first_code 32, 'A' (65) is glyph 33; a code below first_code gives a negative index.
    const int index = code - first_code;
    if (index < 0 || index >= static_cast<int>(glyphs.size())) return nullptr;
    return &glyphs[index];
}

std::optional<StrokeFont> parse_stroke_font(std::span<const std::uint8_t> bytes) {
    Reader in(bytes);
    std::span<const std::uint8_t> signature, face;
    int version = 0;
    if (!in.take(SIGNATURE_BYTES, signature) ||
        std::memcmp(signature.data(), SIGNATURE, SIGNATURE_BYTES) != 0 || !in.byte(version) ||
        version != VERSION || !in.take(FACE_BYTES, face)) {
        return std::nullopt;
    }
    StrokeFont font;
    for (const std::uint8_t c : face) {
        // A zero ends a short name; a name of all 8 bytes needs none.
        if (c == 0) break;
        if (c < 0x21 || c > 0x7E) return std::nullopt;
        font.face.push_back(static_cast<char>(c));
    }
    int count = 0;
    if (font.face.empty() || !in.signed_byte(font.top) || !in.signed_byte(font.baseline) ||
        !in.signed_byte(font.bottom) || !in.byte(font.nominal_width) || !in.byte(font.first_code) ||
        !in.byte(count)) {
        return std::nullopt;
    }
    // The baseline has no range check of its own, since it must lie below top and no lower than
    // bottom, which are both checked. The last test keeps codes within a byte: from 32 on there is
    // room for 224 glyphs.
    if (!in_range(font.top) || !in_range(font.bottom) || font.top >= font.baseline ||
        font.baseline > font.bottom || font.nominal_width < 1 ||
        font.nominal_width > COORDINATE_LIMIT || count < 1 || font.first_code + count > 256) {
        return std::nullopt;
    }
    font.glyphs.resize(count);
    for (StrokeGlyph& glyph : font.glyphs) {
        if (!read_glyph(in, glyph)) return std::nullopt;
    }
    // Bytes left over after the last glyph also refuse the file.
    if (!in.at_end()) return std::nullopt;
    return font;
}

} // namespace gfx
