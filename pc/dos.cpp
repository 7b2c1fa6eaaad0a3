// DOS services on the host file system. DOS names are matched without regard to case,
// so "newmaze.dat" opens NEWMAZE.DAT, and ".\MAZ\TEST.MAZ" opens MAZ/test.maz. They need
// no machine, so a program that only finds files takes them alone (the date and time, from
// the machine's clock, are in dos_time.cpp).
#include "pc/dos.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "base/file_save.h"

namespace fs = std::filesystem;

namespace pc::dos {
namespace {

// The lengths are compared first because std::equal takes the length of a alone and would read
// past a shorter b. The casts matter as well: std::tolower is undefined for a negative char, which
// bytes above 127 can be.
bool same_name(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Host paths (absolute, from '/') split at '/' only, so a folder name holding a backslash
// still names itself; DOS paths split at either separator.
std::vector<std::string> split_components(std::string_view path) {
    // The first character settles the rule for the whole path: ".\MAZ\TEST.MAZ" splits into ".",
    // "MAZ" and "TEST.MAZ", while "/a\b/c" splits into "", "a\b" and "c". Leading, doubled or
    // trailing separators leave empty parts, which host_path skips.
    const bool host = !path.empty() && path[0] == '/';
    std::vector<std::string> parts;
    std::string part;
    for (char c : path) {
        if (c == '/' || (c == '\\' && !host)) {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    return parts;
}

// Finds the entry of dir whose name matches without regard to case; an exact match wins.
std::string match_entry(const fs::path& dir, const std::string& name) {
    std::error_code ec;
    if (fs::exists(dir / name, ec)) return name;
    // A directory that cannot be opened gives an empty iteration through ec. If several entries
    // differ only in case, the first in the host's order is taken.
    for (const fs::directory_entry& entry : fs::directory_iterator(dir, ec)) {
        const std::string candidate = entry.path().filename().string();
        if (same_name(candidate, name)) return candidate;
    }
    // Without a match the name comes back as it was given, so a path to something that does not
    // exist still resolves.
    return name;
}

bool wildcard_match(std::string_view pattern, std::string_view name) {
    // DOS-style: '*' any run, '?' one character; "*.*" matches names without a dot too.
    if (pattern == "*.*" || pattern == "*") return true;
    // star is the place of the last '*' met and mark the point in name up to which its run
    // reaches. On a mismatch the run takes one more character and matching resumes just after the
    // star. With "*.MAZ" and "a.b.maz", the first dot matches but 'b' is not 'M', so the run grows
    // to "a.b" and the rest fits. Only the latest star needs remembering, since an earlier one
    // could gain nothing by a longer run.
    std::size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
    auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || lower(pattern[p]) == lower(name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // The name is used up here, so whatever pattern is left after trailing stars would need
    // characters that are not there.
    return p == pattern.size();
}

} // namespace

// Resolves from left to right, because each part is looked up in the host directory that the parts
// before it have already named. With a folder MAZ holding test.maz, "maz\TEST.MAZ" first becomes
// "MAZ" and then "MAZ/test.maz".
std::string host_path(std::string_view dos_path) {
    const std::vector<std::string> parts = split_components(dos_path);
    fs::path resolved;
    std::size_t first = 0;
    if (!dos_path.empty() && (dos_path[0] == '/' || dos_path[0] == '\\')) {
        resolved = "/";
        first = 1;
    }
    for (std::size_t i = first; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        if (part.empty()) continue;
        // Kept as they stand, not folded away, so the host itself works out what ".." means, also
        // behind a symbolic link.
        if (part == "." || part == "..") {
            resolved /= part;
            continue;
        }
        // Only the lookup uses "." for an empty start; resolved itself stays empty, so a relative
        // path gets no "./" in front.
        const fs::path dir = resolved.empty() ? fs::path(".") : resolved;
        resolved /= match_entry(dir, part);
    }
    if (resolved.empty()) resolved = ".";
    return resolved.string();
}

bool exists(std::string_view dos_path) {
    std::error_code ec;
    return fs::exists(host_path(dos_path), ec);
}

base::ReadResult read_file(std::string_view dos_path, std::size_t max_bytes) {
    return base::read_file(host_path(dos_path), max_bytes);
}

base::ReadResult read_file_start(std::string_view dos_path, std::size_t max_bytes) {
    return base::read_file_start(host_path(dos_path), max_bytes);
}

bool is_read_only(std::string_view dos_path) {
    return base::is_write_protected(host_path(dos_path));
}

std::string current_directory() {
    std::error_code ec;
    const fs::path cwd = fs::current_path(ec);
    return ec ? std::string(".") : cwd.string();
}

// The current directory belongs to the whole process, so relative paths given to the other
// functions here resolve against the new one afterwards.
bool change_directory(std::string_view dos_path) {
    std::error_code ec;
    fs::current_path(host_path(dos_path), ec);
    return !ec;
}

bool delete_file(std::string_view dos_path) {
    return base::remove_file(host_path(dos_path));
}

std::vector<FoundEntry> find_entries(std::string_view pattern, std::uint8_t attributes) {
    std::string_view dir_part, name_part = pattern;
    const std::size_t cut = pattern.find_last_of("\\/");
    if (cut != std::string_view::npos) {
        // The separator stays with the directory part, so "\*.MAZ" searches "\", which resolves to
        // the root. Cut off, it would leave an empty part and search the current directory
        // instead.
        dir_part = pattern.substr(0, cut + 1);
        name_part = pattern.substr(cut + 1);
    }
    const fs::path dir = dir_part.empty() ? fs::path(".") : fs::path(host_path(dir_part));
    std::vector<FoundEntry> found;
    std::error_code ec;
    const bool want_dirs = attributes & ATTR_DIRECTORY;
    if (want_dirs) {
        // A directory listing reports itself and its parent.
        if (wildcard_match(name_part, ".")) found.push_back({".", ATTR_DIRECTORY});
        // Both are added by hand because directory_iterator leaves them out. Coming before the
        // loop, they also escape its leading-dot rule and need no ATTR_HIDDEN in the request.
        if (wildcard_match(name_part, "..")) found.push_back({"..", ATTR_DIRECTORY});
    }
    // A folder that cannot be opened ends the loop at once and is not reported, so the caller gets
    // the same result as for a search without matches.
    for (const fs::directory_entry& entry : fs::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        std::uint8_t attr = 0;
        std::error_code type_ec;
        // The type tests follow symbolic links: a link to a folder counts as a directory, and one
        // whose target is gone as a system entry.
        if (entry.is_directory(type_ec))
            attr |= ATTR_DIRECTORY;
        else if (!entry.is_regular_file(type_ec))
            attr |= ATTR_SYSTEM; // devices, sockets ...
        if (!name.empty() && name[0] == '.') attr |= ATTR_HIDDEN;
        const fs::perms perms = entry.status(type_ec).permissions();
        if ((perms & fs::perms::owner_write) == fs::perms::none) attr |= ATTR_READONLY;
        // Each special bit an entry has must be requested: a folder named ".x" appears only with
        // both ATTR_DIRECTORY and ATTR_HIDDEN. ATTR_READONLY is reported but filters nothing.
        if ((attr & ATTR_DIRECTORY) && !want_dirs) continue;
        if ((attr & ATTR_HIDDEN) && !(attributes & ATTR_HIDDEN)) continue;
        if ((attr & ATTR_SYSTEM) && !(attributes & ATTR_SYSTEM)) continue;
        if (!wildcard_match(name_part, name)) continue;
        found.push_back({name, attr});
    }
    return found;
}

std::optional<std::string> get_environment(std::string_view name) {
    // The name is copied because getenv needs a terminating zero, which a string_view does not
    // promise. A variable set to nothing returns an empty string, distinct from nullopt for one
    // that is not set.
    const char* value = std::getenv(std::string(name).c_str());
    if (!value) return std::nullopt;
    return std::string(value);
}

} // namespace pc::dos
