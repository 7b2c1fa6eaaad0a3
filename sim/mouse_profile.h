// A mouse's figures for timing its runs: cell size, search pace, turns in place, and the
// straights, diagonals and smooth turns of its fast runs. Lengths in mm, speeds in mm/s,
// accelerations in mm/s², times in ms.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sim {

// The smooth turns of a fast run: from a straight by 45, 90, 135 or 180 degrees (45 and 135
// into or out of a diagonal), and 90 degrees from a diagonal to a diagonal.
enum class SmoothTurn : std::uint8_t { turn45, turn90, turn135, turn180, diagonal90 };
constexpr int SMOOTH_TURNS = 5;

struct TurnFigure {
    double ms = 0;    // the turn's time
    double speed = 0; // the speed it is entered and left at
};

struct StraightFigure {
    double accel = 0; // mm/s²
    double speed = 0; // top speed
};

struct MouseProfile {
    std::string name;
    double cell_mm = 0; // 0: by the maze's size (cell_length_mm)
    double search_speed = 0;
    TurnFigure search_turn; // a smooth 90-degree turn while searching
    double spin90_ms = 0;   // turns in place, from rest to rest
    double spin180_ms = 0;
    StraightFigure straight;
    StraightFigure diagonal;
    std::array<TurnFigure, SMOOTH_TURNS> turns{}; // by SmoothTurn

    const TurnFigure& turn(SmoothTurn kind) const { return turns[static_cast<int>(kind)]; }
};

// The profile's own cell size, or 180 mm for mazes up to 16 x 16 cells and 90 mm for larger.
double cell_length_mm(const MouseProfile& profile, int width, int height);

// The built-in profiles, `classic` and `half`; none for any other name.
std::optional<MouseProfile> builtin_profile(std::string_view name);
// Their names, for messages.
constexpr std::array<const char*, 2> BUILTIN_PROFILES = {"classic", "half"};
// The profile a maze is timed by when none is chosen: `classic` for mazes up to 16 x 16
// cells, `half` for larger ones, as the cell size goes by the maze's size.
MouseProfile default_profile(int width, int height);

struct ProfileRead {
    std::optional<MouseProfile> profile;
    std::string error; // "line N: ..." for a bad line; set when there is no profile
};

// A profile file: `name = value` lines, blank lines and `#` comments. Every figure must be
// given, each once, as a positive number; `name` (text) and `cell_mm` may be left out. The
// profile's name is `fallback_name` unless the file names it.
ProfileRead parse_profile(std::string_view text, std::string_view fallback_name);

// A built-in name, or else the path of a profile file (at most 64 KiB).
ProfileRead find_profile(const std::string& name_or_path);

} // namespace sim
