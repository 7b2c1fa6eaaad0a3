// Reading maze files whole, and finding the run folder's data files.
#include "tools/companion_files.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "pc/dos.h"

namespace fs = std::filesystem;

std::optional<std::string> read_whole_file(const std::string& path, std::string& bytes) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) return "a folder, not a maze file";
    std::ifstream in(path, std::ios::binary);
    if (!in) return "cannot open the file";
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad()) return "cannot read the file";
    bytes = std::move(content).str();
    return std::nullopt;
}

std::optional<fs::path> find_data_folder(const char* argv0, const std::vector<std::string>& names) {
    // Never the current folder: a stray file where the user stands would change results.
    std::vector<fs::path> places;
    std::error_code error;
    fs::path tool = fs::read_symlink("/proc/self/exe", error);
    if (error && argv0) tool = fs::path(argv0);
    const fs::path tool_folder = tool.parent_path();
    if (!tool_folder.empty()) {
        places.push_back(tool_folder);
        places.push_back(tool_folder / ".." / "share" / "quorvan");
    }
    for (const fs::path& folder : places) {
        bool all = true;
        for (const std::string& name : names)
            all = all && pc::dos::exists((folder / name).string());
        if (all) return folder;
    }
    return std::nullopt;
}
