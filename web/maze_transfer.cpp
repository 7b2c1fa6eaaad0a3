// The page's maze files: a maze imported from the computer is written into MAZ/ as a
// 256-byte maze file, from any form the maze readers know; a maze of MAZ/ is handed back in
// the binary or the text form for download.
#include <emscripten.h>

#include <cctype>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "maze/maze_formats.h"
#include "pc/dos.h"

namespace {

constexpr std::size_t IMPORT_LIMIT = 1 << 20; // no maze form comes near this
constexpr std::size_t NAME_LIMIT = 8;         // as Save Maze takes names

std::string message;
std::string exported;

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// A DOS name for an imported file: its base name in capitals, letters, digits and '_' only,
// at most 8 of them.
std::string maze_name(std::string_view file_name) {
    const std::size_t slash = file_name.find_last_of("/\\");
    if (slash != std::string_view::npos) file_name.remove_prefix(slash + 1);
    const std::size_t dot = file_name.find('.');
    if (dot != std::string_view::npos) file_name = file_name.substr(0, dot);
    std::string name;
    for (const char c : file_name) {
        if (name.size() == NAME_LIMIT) break;
        const unsigned char u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '_') name += static_cast<char>(std::toupper(u));
    }
    return name.empty() ? "IMPORTED" : name;
}

std::string too_large(std::string_view file_name) {
    return std::string(file_name) + ": too large for a maze file";
}

bool write_whole(const std::string& path, std::string_view bytes) {
    const std::string temporary = path + ".tmp";
    File file(std::fopen(temporary.c_str(), "wb"), std::fclose);
    if (!file) return false;
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
    written = std::fclose(file.release()) == 0 && written;
    if (written && std::rename(temporary.c_str(), path.c_str()) == 0) return true;
    std::remove(temporary.c_str());
    return false;
}

bool read_whole(const std::string& path, std::string& bytes) {
    File file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) return false;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0;) {
        bytes.append(buffer, got);
        if (bytes.size() > IMPORT_LIMIT) return false;
    }
    return std::ferror(file.get()) == 0;
}

} // namespace

extern "C" {

// The name (NAME.MAZ) under which quorvan_web_import keeps file_name.
EMSCRIPTEN_KEEPALIVE const char* quorvan_web_import_name(const char* file_name) {
    message = maze_name(file_name) + ".MAZ";
    return message.c_str();
}

// The most bytes an imported file may have.
EMSCRIPTEN_KEEPALIVE int quorvan_web_import_limit() {
    return static_cast<int>(IMPORT_LIMIT);
}

// Why a file of size bytes cannot be imported, or "" when its size is no reason. The page
// asks before it reads the file.
EMSCRIPTEN_KEEPALIVE const char* quorvan_web_import_refused(const char* file_name, double size) {
    message = size > static_cast<double>(IMPORT_LIMIT) ? too_large(file_name) : "";
    return message.c_str();
}

// Imports the bytes of file_name into MAZ/. Returns the maze file's name (NAME.MAZ) or,
// when the bytes hold no maze, a message starting with '!'.
EMSCRIPTEN_KEEPALIVE const char* quorvan_web_import(const char* file_name, const char* bytes,
                                                    int size) {
    if (size < 0 || static_cast<std::size_t>(size) > IMPORT_LIMIT) {
        message = "!" + too_large(file_name);
        return message.c_str();
    }
    const MazeRead read =
        read_maze_bytes(std::string_view(bytes, static_cast<std::size_t>(size)), file_name);
    if (read.error) {
        message = "!" + error_message(*read.error);
        return message.c_str();
    }
    // The program's maze files hold 16 x 16 mazes.
    const std::optional<std::string> maze = format_binary_maze(read.maze);
    if (!maze) {
        message = "!" + std::string(file_name) +
                  ": not a 16 x 16 maze: " + std::to_string(read.maze.width()) + " x " +
                  std::to_string(read.maze.height()) + " cells";
        return message.c_str();
    }
    const std::string name = maze_name(file_name) + ".MAZ";
    const std::string path = pc::dos::host_path(".\\MAZ\\" + name);
    message = write_whole(path, *maze) ? name : "!" + name + ": cannot be written";
    return message.c_str();
}

// The maze file MAZ/name in the binary form (text_form 0) or the text form (1). Returns
// its size, -1 when it cannot be read as a maze; *data points at the bytes until the next
// call.
EMSCRIPTEN_KEEPALIVE int quorvan_web_export(const char* name, int text_form, const char** data) {
    std::string bytes;
    if (!read_whole(pc::dos::host_path(".\\MAZ\\" + std::string(name)), bytes)) return -1;
    const MazeRead read = read_maze_bytes(bytes, name);
    if (read.error) return -1;
    exported = text_form ? format_text_maze(read.maze) : bytes;
    *data = exported.data();
    return static_cast<int>(exported.size());
}
}
