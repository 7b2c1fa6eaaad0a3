// The built-in profiles and the profile files.
#include "sim/mouse_profile.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "base/file_read.h"

namespace sim {
namespace {

// Supplies a mouse's figures, either from two built-in tables or from text of `name = value`
// lines. find_profile tries the built-in names first, then reads a file and passes its bytes to
// parse_profile, which finds each key in FIELDS and writes the number through that entry's
// accessor. Failures come back as text in ProfileRead, with no profile set. default_profile and
// cell_length_mm choose by maze size instead.
constexpr std::size_t MAX_PROFILE_BYTES = 64 * 1024;

// A half-size mouse on 90 mm cells.
MouseProfile half_profile() {
    MouseProfile p;
    p.name = "half";
    p.cell_mm = 90;
    p.search_speed = 300;
    p.search_turn = {287, 266};
    p.spin90_ms = 200;
    p.spin180_ms = 290;
    p.straight = {4200, 1500};
    p.diagonal = {3600, 1200};
    // The order is the one FIELDS indexes: 45, 90, 135 and 180 degrees, then the 90 between
    // diagonals.
    p.turns = {{{257, 412}, {375, 422}, {465, 354}, {563, 412}, {388, 290}}};
    return p;
}

// The half-size mouse's class on 180 mm cells: the same grip, so the same accelerations;
// turns of twice the radius at the same sideways acceleration, so speeds and times times
// the square root of 2 (rounded).
MouseProfile classic_profile() {
    // For example, the search speed of 300 becomes 424 and the straight's top speed of 1500
    // becomes 2121, while 4200 and 3600 stay.
    MouseProfile p;
    p.name = "classic";
    p.cell_mm = 180;
    p.search_speed = 424;
    p.search_turn = {406, 376};
    p.spin90_ms = 283;
    p.spin180_ms = 410;
    p.straight = {4200, 2121};
    p.diagonal = {3600, 1697};
    p.turns = {{{363, 583}, {530, 597}, {658, 501}, {796, 583}, {549, 410}}};
    return p;
}

// The accessor returns a reference, so the parser can write a figure nested in a turn or array
// element, which a plain pointer to a member of MouseProfile could not reach.
struct Field {
    std::string_view name;
    double& (*member)(MouseProfile&);
};

// Every figure a file sets; cell_mm first, the one it may leave out.
const std::array<Field, 20> FIELDS = {{
    {"cell_mm", [](MouseProfile& p) -> double& { return p.cell_mm; }},
    {"search_speed", [](MouseProfile& p) -> double& { return p.search_speed; }},
    {"search_turn_ms", [](MouseProfile& p) -> double& { return p.search_turn.ms; }},
    {"search_turn_speed", [](MouseProfile& p) -> double& { return p.search_turn.speed; }},
    {"spin90_ms", [](MouseProfile& p) -> double& { return p.spin90_ms; }},
    {"spin180_ms", [](MouseProfile& p) -> double& { return p.spin180_ms; }},
    {"straight_accel", [](MouseProfile& p) -> double& { return p.straight.accel; }},
    {"straight_speed", [](MouseProfile& p) -> double& { return p.straight.speed; }},
    {"diagonal_accel", [](MouseProfile& p) -> double& { return p.diagonal.accel; }},
    {"diagonal_speed", [](MouseProfile& p) -> double& { return p.diagonal.speed; }},
    {"turn45_ms", [](MouseProfile& p) -> double& { return p.turns[0].ms; }},
    {"turn45_speed", [](MouseProfile& p) -> double& { return p.turns[0].speed; }},
    {"turn90_ms", [](MouseProfile& p) -> double& { return p.turns[1].ms; }},
    {"turn90_speed", [](MouseProfile& p) -> double& { return p.turns[1].speed; }},
    {"turn135_ms", [](MouseProfile& p) -> double& { return p.turns[2].ms; }},
    {"turn135_speed", [](MouseProfile& p) -> double& { return p.turns[2].speed; }},
    {"turn180_ms", [](MouseProfile& p) -> double& { return p.turns[3].ms; }},
    {"turn180_speed", [](MouseProfile& p) -> double& { return p.turns[3].speed; }},
    {"diagonal90_ms", [](MouseProfile& p) -> double& { return p.turns[4].ms; }},
    {"diagonal90_speed", [](MouseProfile& p) -> double& { return p.turns[4].speed; }},
}};

// Dropping the carriage return lets files with Windows line ends parse. The result is a view into
// the same text, so that text must outlive it.
std::string_view trim(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

// A plain decimal figure (digits, one point, an optional exponent), read with strtod: the
// browser build's library has no floating-point from_chars. The C locale is never changed.
bool parse_positive(std::string_view word, double& value) {
    // Digits on both sides of the point share one count, so `5.` and `.5` pass but a lone point
    // does not.
    std::size_t at = 0, digits = 0;
    while (at < word.size() && std::isdigit(static_cast<unsigned char>(word[at]))) ++at, ++digits;
    if (at < word.size() && word[at] == '.') ++at;
    while (at < word.size() && std::isdigit(static_cast<unsigned char>(word[at]))) ++at, ++digits;
    // This also refuses signs, `inf` and `nan`, which strtod would accept.
    if (digits == 0) return false;
    if (at < word.size() && (word[at] == 'e' || word[at] == 'E')) {
        ++at;
        if (at < word.size() && (word[at] == '+' || word[at] == '-')) ++at;
        const std::size_t first = at;
        while (at < word.size() && std::isdigit(static_cast<unsigned char>(word[at]))) ++at;
        // An exponent needs at least one digit, so `2e` and `2e+` fail.
        if (at == first) return false;
    }
    // Leftover characters refuse the word, such as the `x` of `0x10` or a unit after the number.
    if (at != word.size()) return false;
    // strtod needs a terminated string, and the view may end in the middle of the file's text.
    const std::string text(word);
    value = std::strtod(text.c_str(), nullptr);
    // A number too large, such as 1e999, becomes infinite and is refused, as is zero. value has
    // been overwritten by then, so a caller must not use it after false.
    return std::isfinite(value) && value > 0;
}

std::string at_line(int line, const std::string& what) {
    return "line " + std::to_string(line) + ": " + what;
}

std::string builtin_names() {
    std::string names;
    for (const char* name : BUILTIN_PROFILES)
        names += (names.empty() ? "" : ", ") + std::string(name);
    return names;
}

} // namespace

// A cell_mm of zero counts as not given. The maze then decides: 16 by 16 gives 180 mm, 17 by 16
// gives 90 mm.
double cell_length_mm(const MouseProfile& profile, int width, int height) {
    if (profile.cell_mm > 0) return profile.cell_mm;
    return width <= 16 && height <= 16 ? 180 : 90;
}

// The size limit must match the one in cell_length_mm, or the chosen profile's cells would differ
// from the length assumed for a file without cell_mm.
MouseProfile default_profile(int width, int height) {
    return width <= 16 && height <= 16 ? classic_profile() : half_profile();
}

// The match is exact and case-sensitive. A name added here belongs in BUILTIN_PROFILES too, which
// the error message of find_profile lists.
std::optional<MouseProfile> builtin_profile(std::string_view name) {
    if (name == "classic") return classic_profile();
    if (name == "half") return half_profile();
    return std::nullopt;
}

// Reads strictly, line by line, and stops at the first fault. The figures gather in a local
// profile that moves into the result only at the end, so a caller never receives a half-filled
// one.
ProfileRead parse_profile(std::string_view text, std::string_view fallback_name) {
    ProfileRead out;
    MouseProfile profile;
    profile.name = std::string(fallback_name);
    std::array<int, FIELDS.size()> set_on{}; // the line that set each field, 0 if none
    bool named = false;
    int line = 0;
    while (!text.empty()) {
        ++line;
        const std::size_t end = text.find('\n');
        std::string_view row = text.substr(0, end);
        // Removes the newline as well, so text shrinks on each pass and the loop ends; a last line
        // without a newline uses up all that is left.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Comments go before the line is trimmed and split, so a line with only a comment counts
        // as blank, and a name cannot contain `#`.
        if (const std::size_t hash = row.find('#'); hash != std::string_view::npos)
            row = row.substr(0, hash);
        row = trim(row);
        if (row.empty()) continue;
        // The first equals sign splits the line, so a profile name may contain further ones.
        const std::size_t equals = row.find('=');
        if (equals == std::string_view::npos) {
            out.error = at_line(line, "expected name = value");
            return out;
        }
        const std::string_view key = trim(row.substr(0, equals));
        const std::string_view value = trim(row.substr(equals + 1));
        if (key == "name") {
            // The name is optional and may come on any line; without it the fallback name stays.
            if (named || value.empty()) {
                out.error = at_line(line, value.empty() ? "empty name" : "name given twice");
                return out;
            }
            profile.name = std::string(value);
            named = true;
            continue;
        }
        std::size_t i = 0;
        while (i < FIELDS.size() && FIELDS[i].name != key) ++i;
        if (i == FIELDS.size()) {
            out.error = at_line(line, "unknown figure '" + std::string(key) + "'");
            return out;
        }
        // Lines count from 1, which leaves 0 free to mean not set.
        if (set_on[i] != 0) {
            out.error = at_line(line, std::string(key) + " given twice (first on line " +
                                          std::to_string(set_on[i]) + ")");
            return out;
        }
        if (!parse_positive(value, FIELDS[i].member(profile))) {
            out.error = at_line(line, std::string(key) + ": not a positive number: '" +
                                          std::string(value) + "'");
            return out;
        }
        set_on[i] = line;
    }
    // Starting at 1 passes over cell_mm, so that entry must stay first in FIELDS. The first
    // missing figure in table order is reported.
    for (std::size_t i = 1; i < FIELDS.size(); ++i)
        if (set_on[i] == 0) {
            out.error = "missing " + std::string(FIELDS[i].name);
            return out;
        }
    out.profile = std::move(profile);
    return out;
}

// A built-in name wins over a file of the same name; writing a path such as `./half` reaches the
// file.
ProfileRead find_profile(const std::string& name_or_path) {
    if (std::optional<MouseProfile> builtin = builtin_profile(name_or_path)) return {builtin, {}};
    const base::ReadResult read = base::read_file(name_or_path, MAX_PROFILE_BYTES);
    if (!read.ok()) {
        ProfileRead out;
        out.error = name_or_path + ": " +
                    (read.error == base::ReadError::missing
                         ? "no such profile (" + builtin_names() + ") or file"
                         : base::describe(read.error, MAX_PROFILE_BYTES));
        return out;
    }
    // Without a slash, npos + 1 wraps to 0 and the whole string is kept. The cut at the first
    // point makes `cfg/fast.v2.txt` into `fast`.
    std::string stem = name_or_path.substr(name_or_path.find_last_of('/') + 1);
    stem = stem.substr(0, stem.find('.'));
    // A file such as `cfg/.txt` leaves nothing before the point, so the full path serves as the
    // name.
    if (stem.empty()) stem = name_or_path;
    ProfileRead out = parse_profile(read.bytes, stem);
    if (!out.profile) out.error = name_or_path + ": " + out.error;
    return out;
}

} // namespace sim
