// Whole-program runs for the shell's tests: the real program in a private copy of the run
// folder, driven by a key script, with its snapshots and tone log read back.
#pragma once
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "pc/frame_render.h"
#include "pc/video.h"
#include "support/test_support.h"
#include "ui/screenshot_reader.h"

namespace session {

namespace fs = std::filesystem;

// Keys past the title melody, and from the menu bar through "Exit Program" and the credits.
inline const std::string START = "Enter";
inline const std::string FINISH = "Esc Enter x";

struct Run {
    int exit_code = -1;
    std::string out;
    std::string err;
    std::string dir; // the run folder, where the snapshots are
    std::vector<std::string> tones;

    // Text page snapshot: 25 rows of 80 characters.
    std::vector<std::u32string> cells(const std::string& name) const;
    std::u32string text(const std::string& name, int row, int column, int length) const {
        const std::vector<std::u32string> page = cells(name);
        if (page.size() < static_cast<std::size_t>(row)) return U"";
        return page[row - 1].substr(column - 1, length);
    }
    shot::Image screen(const std::string& name) const { return shot::read_png(dir + "/" + name); }
};

// Data files copied, the programs linked, so that a run may write mazes or lose files.
inline std::string private_run_folder() {
    const std::string dir = test::temp_dir();
    for (const fs::directory_entry& entry : fs::directory_iterator(test::run_dir())) {
        const fs::path target = fs::path(dir) / entry.path().filename();
        const fs::perms perms = entry.status().permissions();
        if (entry.is_regular_file() && (perms & fs::perms::owner_exec) != fs::perms::none)
            fs::create_symlink(entry.path(), target);
        else
            fs::copy(entry.path(), target, fs::copy_options::recursive);
    }
    return dir;
}

// A private run folder with a maze file beside the data files, and the keys that reach it
// in the file chooser: past ".\", "..\" and the subdirectories.
struct Folder {
    std::string dir;
    std::string pick;
};

inline Folder folder_with(const fs::path& maze, const std::string& name) {
    Folder f{private_run_folder(), ""};
    fs::copy_file(maze, fs::path(f.dir) / name);
    int downs = 2;
    for (const fs::directory_entry& entry : fs::directory_iterator(f.dir))
        downs += entry.is_directory() && entry.path().filename().string()[0] != '.';
    for (int k = 0; k < downs; ++k) f.pick += " Down";
    return f;
}

inline std::vector<std::string> read_lines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

inline Run run(const std::string& keys, std::vector<std::string> env = {}, std::string dir = "") {
    if (dir.empty()) dir = private_run_folder();
    env.push_back("QUORVAN_KEYS=" + keys);
    env.push_back("QUORVAN_TONES=" + dir + "/tones.log");
    const test::ProgramResult r = test::run_program(dir + "/quorvan", {}, env, dir);
    return {r.exit_code, r.out, r.err, dir, read_lines(dir + "/tones.log")};
}

inline std::u32string from_utf8(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
        char32_t code = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra && i + k < s.size(); ++k) code = code << 6 | (s[i + k] & 0x3F);
        out += code;
        i += 1 + extra;
    }
    return out;
}

inline std::vector<std::u32string> Run::cells(const std::string& name) const {
    std::vector<std::u32string> page;
    for (const std::string& line : read_lines(dir + "/" + name)) page.push_back(from_utf8(line));
    return page;
}

// How a text colour index shows on the monitor with the standard palette.
inline std::uint32_t standard_rgb(int index) {
    return pc::palette_rgb(pc::standard_palette(index));
}

// The text colour of a cell holding a letter: the colour of its dots that is not the
// background's.
inline std::uint32_t ink(const shot::Image& image, int row, int column, int background) {
    for (std::uint32_t c : shot::cell_colours(image, row, column))
        if (c != standard_rgb(background)) return c;
    return standard_rgb(background);
}

// The frequency a tone of hz is heard at: the timer divisor rounds it.
inline int heard_hz(int hz) {
    const int divisor = 1193180 / hz;
    return static_cast<int>(1193180.0 / divisor + 0.5);
}

// The tones of the log with a frequency (bells left out), as "FREQUENCY DURATION".
inline std::vector<std::string> notes(const Run& r) {
    std::vector<std::string> out;
    for (const std::string& line : r.tones) {
        std::istringstream in(line);
        std::string start, frequency, duration;
        in >> start >> frequency >> duration;
        if (frequency != "bell") out.push_back(frequency + " " + duration);
    }
    return out;
}

} // namespace session
