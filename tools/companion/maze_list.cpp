// Listing the maze files of a batch.
#include "tools/companion/maze_list.h"

#include <algorithm>
#include <filesystem>
#include <ostream>

#include "tools/companion/text_escape.h"

namespace fs = std::filesystem;

MazeList::MazeList(const std::vector<std::string>& args, const Shard& part, std::ostream& err,
                   bool& failed) {
    std::vector<std::string> paths;
    for (const std::string& arg : args) {
        std::error_code ec;
        if (!fs::is_directory(arg, ec)) {
            paths.push_back(arg);
            continue;
        }
        std::vector<std::string> names;
        for (fs::directory_iterator it(arg, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            std::error_code type_ec;
            if (name.empty() || name[0] == '.' || !it->is_regular_file(type_ec)) continue;
            names.push_back(name);
        }
        if (ec) {
            err << "quorvan-sim: " << terminal_text(arg) << ": cannot list the folder\n";
            failed = true;
            continue;
        }
        if (names.empty()) {
            err << "quorvan-sim: " << terminal_text(arg) << ": no files in the folder\n";
            failed = true;
        }
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) paths.push_back((fs::path(arg) / name).string());
    }
    const auto [first, last] = shard_range(paths.size(), part);
    first_ = first;
    paths_.assign(paths.begin() + static_cast<std::ptrdiff_t>(first),
                  paths.begin() + static_cast<std::ptrdiff_t>(last));
}

std::string MazeList::name(std::size_t k) const {
    return fs::path(paths_[k]).filename().string();
}
