// Listing the maze files of a batch, and keeping only the part's.
#include "tools/companion/maze_list.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <unordered_map>
#include <utility>

#include "base/folder_listing.h"
#include "tools/companion/text_escape.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t BLOCK_BYTES = std::size_t{1} << 20;
constexpr std::size_t MAX_NAME_BYTES = (std::size_t{1} << 32) - 1;

// A part of a large folder is found from a sample of its names: at most this many. A folder
// with fewer names is sampled whole, and then listed only once.
constexpr std::size_t SAMPLE_NAMES = std::size_t{1} << 14;

// Calls take(name) for each regular file of the folder that is not hidden, in the order the
// system lists them; false when the folder cannot be listed or take returns false.
template <class Take> bool each_file(const std::string& folder, Take take) {
    return base::each_regular_file(
        folder, [&](const char* name) { return name[0] == '.' || take(std::string_view(name)); });
}

// FNV-1a, its bits mixed so that the low ones depend on every byte.
std::uint64_t hash_of(std::string_view name) {
    std::uint64_t h = 14695981039346656037ULL;
    for (const unsigned char c : name) {
        h ^= c;
        h *= 1099511628211ULL;
    }
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDULL;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ULL;
    return h ^ (h >> 33);
}

// The names whose hash has its low `shift` bits clear: about one in 2^shift, the same ones
// on every run, at most SAMPLE_NAMES of them.
struct Sample {
    std::vector<std::pair<std::uint64_t, std::string>> names;
    unsigned shift = 0;

    void add(std::string_view name) {
        const std::uint64_t hash = hash_of(name);
        if (hash & low_bits()) return;
        names.emplace_back(hash, name);
        while (names.size() > SAMPLE_NAMES) {
            ++shift;
            std::erase_if(names,
                          [&](const auto& entry) { return (entry.first & low_bits()) != 0; });
        }
    }
    std::uint64_t low_bits() const { return (std::uint64_t{1} << shift) - 1; }

    std::vector<std::string> sorted() && {
        std::vector<std::string> out;
        out.reserve(names.size());
        for (auto& entry : names) out.push_back(std::move(entry.second));
        names = {};
        std::sort(out.begin(), out.end());
        return out;
    }
};

// The components of the path made absolute, without its root: no "." or "..".
std::vector<std::string> components_of(const fs::path& path) {
    std::error_code ec;
    fs::path full = fs::absolute(path, ec);
    if (ec) full = path;
    std::vector<std::string> parts;
    for (const fs::path& part : full.lexically_normal().relative_path())
        if (!part.empty() && part != "." && part != "..") parts.push_back(part.string());
    return parts;
}

// The last count components, joined by '/'; all of them when there are fewer.
std::string last_components(const std::vector<std::string>& parts, std::size_t count) {
    std::string out;
    for (std::size_t i = parts.size() - std::min(count, parts.size()); i < parts.size(); ++i) {
        if (!out.empty()) out += '/';
        out += parts[i];
    }
    return out;
}

} // namespace

bool MazeList::Names::add(std::string_view name, Ref& ref) {
    std::size_t offset = used_ % BLOCK_BYTES;
    if (offset + name.size() + 1 > BLOCK_BYTES) {
        used_ += BLOCK_BYTES - offset; // a name never straddles two blocks
        offset = 0;
    }
    if (name.size() + 1 > BLOCK_BYTES || used_ + name.size() + 1 > MAX_NAME_BYTES) return false;
    const std::size_t block = used_ / BLOCK_BYTES;
    while (blocks_.size() <= block) blocks_.emplace_back(new char[BLOCK_BYTES]);
    char* at = blocks_[block].get() + offset;
    std::memcpy(at, name.data(), name.size());
    at[name.size()] = '\0';
    ref = static_cast<Ref>(used_);
    used_ += name.size() + 1;
    return true;
}

const char* MazeList::Names::at(Ref ref) const {
    return blocks_[ref / BLOCK_BYTES].get() + ref % BLOCK_BYTES;
}

void MazeList::Names::rewind(std::size_t mark) {
    used_ = mark;
    blocks_.resize((mark + BLOCK_BYTES - 1) / BLOCK_BYTES);
}

// An argument as the first listing leaves it: with the sample of a folder's names when only
// a part of the list is wanted.
struct MazeList::Listing {
    Group group;
    Sample sample;
};

MazeList::MazeList(const std::vector<std::string>& args, const Shard& part, std::ostream& err,
                   bool& failed, std::string_view program)
    : program_(program) {
    std::vector<Listing> listed;
    list_arguments(args, part.parts == 1, listed, err, failed);
    for (const Listing& entry : listed) operands_.emplace_back(entry.group.arg, entry.group.folder);
    keep_part(listed, part, err, failed);
    lengthen_shared_names();
}

void MazeList::lengthen_shared_names() {
    if (operands_.size() < 2) return;
    // Files named as they are, by file name; folders, asked for a file of the same name.
    std::unordered_multimap<std::string, std::size_t> files;
    std::vector<std::size_t> folders;
    for (std::size_t i = 0; i < operands_.size(); ++i) {
        if (operands_[i].second)
            folders.push_back(i);
        else
            files.emplace(fs::path(operands_[i].first).filename().string(), i);
    }
    for (std::size_t k = 0; k < size_; ++k) {
        const std::string plain = plain_name(k);
        std::vector<fs::path> others;
        const auto [from, to] = files.equal_range(plain);
        for (auto it = from; it != to; ++it) others.emplace_back(operands_[it->second].first);
        if (!plain.empty() && plain[0] != '.')
            for (const std::size_t i : folders) {
                std::error_code ec;
                fs::path other = fs::path(operands_[i].first) / plain;
                if (fs::is_regular_file(other, ec)) others.push_back(std::move(other));
            }
        if (others.size() < 2) continue; // the file itself alone
        const std::vector<std::string> mine = components_of(path(k));
        std::vector<std::vector<std::string>> theirs;
        for (const fs::path& other : others) {
            std::vector<std::string> parts = components_of(other);
            // The same file named twice is one file.
            if (parts != mine && std::find(theirs.begin(), theirs.end(), parts) == theirs.end())
                theirs.push_back(std::move(parts));
        }
        if (theirs.empty()) continue;
        std::size_t count = 1;
        const auto shared = [&](const std::vector<std::string>& other) {
            return last_components(other, count) == last_components(mine, count);
        };
        while (count < mine.size() && std::any_of(theirs.begin(), theirs.end(), shared)) ++count;
        long_names_.emplace_back(k, last_components(mine, count));
    }
}

void MazeList::list_arguments(const std::vector<std::string>& args, bool whole,
                              std::vector<Listing>& listed, std::ostream& err, bool& failed) {
    // A whole list is kept as it is listed; a part's names are picked from a second listing
    // of each folder it reaches into, between names of the first listing's sample.
    for (const std::string& arg : args) {
        Listing entry;
        Group& group = entry.group;
        group.arg = arg;
        std::error_code ec;
        if (!fs::is_directory(arg, ec)) {
            group.count = 1;
            listed.push_back(std::move(entry));
            continue;
        }
        group.folder = true;
        bool read = false;
        if (whole) {
            group.begin = refs_.size();
            read = keep_all(arg, group.count);
            group.end = refs_.size();
        } else {
            read = each_file(arg, [&](std::string_view name) {
                ++group.count;
                entry.sample.add(name);
                return true;
            });
        }
        if (!read) {
            err << program_ << ": " << terminal_text(arg) << ": cannot list the folder\n";
            failed = true;
            continue;
        }
        if (group.count == 0) {
            err << program_ << ": " << terminal_text(arg) << ": no files in the folder\n";
            failed = true;
        }
        listed.push_back(std::move(entry));
    }
}

void MazeList::keep_part(std::vector<Listing>& listed, const Shard& part, std::ostream& err,
                         bool& failed) {
    std::size_t total = 0;
    for (const Listing& entry : listed) total += entry.group.count;
    const auto [first, last] = shard_range(total, part);
    first_ = first;
    total_ = total;
    std::size_t at = 0; // where the argument's files start in the whole list
    for (Listing& entry : listed) {
        Group& group = entry.group;
        const std::size_t from = at;
        at += group.count;
        if (at <= first || from >= last) continue;
        if (group.folder && part.parts > 1) {
            const Range wanted{std::max(first, from) - from, std::min(last, at) - from};
            const unsigned shift = entry.sample.shift;
            const std::vector<std::string> sample = std::move(entry.sample).sorted();
            if (!keep_range(group, wanted, sample, shift)) {
                refs_.resize(group.begin);
                names_.rewind(group.names_mark);
                err << program_ << ": " << terminal_text(group.arg) << ": cannot list the folder\n";
                failed = true;
                continue;
            }
        }
        const std::size_t kept = group.folder ? group.end - group.begin : 1;
        if (kept == 0) continue;
        group.part_first = size_;
        size_ += kept;
        groups_.push_back(std::move(group));
    }
}

bool MazeList::keep_all(const std::string& folder, std::size_t& count) {
    const std::size_t begin = refs_.size();
    const std::size_t mark = names_.mark();
    const bool listed = each_file(folder, [&](std::string_view name) {
        Names::Ref ref = 0;
        if (!names_.add(name, ref)) return false;
        refs_.push_back(ref);
        return true;
    });
    if (!listed) {
        refs_.resize(begin);
        names_.rewind(mark);
        return false;
    }
    count = refs_.size() - begin;
    sort_kept(begin);
    return true;
}

bool MazeList::keep_range(Group& group, Range wanted, const std::vector<std::string>& sample,
                          unsigned sample_shift) {
    group.begin = refs_.size();
    group.names_mark = names_.mark();
    if (sample_shift == 0) { // the sample holds the whole folder, in order
        for (std::size_t k = wanted.first; k < wanted.last && k < sample.size(); ++k) {
            Names::Ref ref = 0;
            if (!names_.add(sample[k], ref)) return false;
            refs_.push_back(ref);
        }
        group.end = refs_.size();
        return true;
    }
    // The part lies between two names of the sample, by their place in it, give or take a
    // margin of a few times the sample's spread. Should it not, the margin widens, until the
    // two names are the ends of the folder.
    const auto s = static_cast<double>(sample.size());
    const auto n = static_cast<double>(group.count);
    double margin = 2 * std::sqrt(s) + 2;
    std::size_t below = 0;
    for (;;) {
        const double low_at = std::floor(static_cast<double>(wanted.first) * s / n - margin);
        const double high_at = std::ceil(static_cast<double>(wanted.last) * s / n + margin);
        const std::string* low = low_at > 0 ? &sample[static_cast<std::size_t>(low_at)] : nullptr;
        const std::string* high =
            high_at < s ? &sample[static_cast<std::size_t>(high_at)] : nullptr;
        if (!keep_between(group, low, high, below)) return false;
        const std::size_t kept = refs_.size() - group.begin;
        if ((below <= wanted.first && below + kept >= wanted.last) || (!low && !high)) break;
        margin *= 4;
    }
    sort_kept(group.begin);
    // The part's names among those kept, moved to the front.
    const std::size_t kept = refs_.size() - group.begin;
    const std::size_t from = std::min(wanted.first - std::min(below, wanted.first), kept);
    const std::size_t to =
        std::max(from, std::min(wanted.last - std::min(below, wanted.last), kept));
    const auto at = [&](std::size_t k) {
        return refs_.begin() + static_cast<std::ptrdiff_t>(group.begin + k);
    };
    std::copy(at(from), at(to), at(0));
    refs_.resize(group.begin + (to - from));
    group.end = refs_.size();
    return true;
}

bool MazeList::keep_between(const Group& group, const std::string* low, const std::string* high,
                            std::size_t& below) {
    refs_.resize(group.begin);
    names_.rewind(group.names_mark);
    below = 0;
    return each_file(group.arg, [&](std::string_view name) {
        if (low && name < *low) {
            ++below;
            return true;
        }
        if (high && !(name < *high)) return true;
        Names::Ref ref = 0;
        if (!names_.add(name, ref)) return false;
        refs_.push_back(ref);
        return true;
    });
}

void MazeList::sort_kept(std::size_t begin) {
    std::sort(
        refs_.begin() + static_cast<std::ptrdiff_t>(begin), refs_.end(),
        [&](Names::Ref a, Names::Ref b) { return std::strcmp(names_.at(a), names_.at(b)) < 0; });
}

const MazeList::Group& MazeList::group_of(std::size_t k) const {
    const auto after = std::upper_bound(
        groups_.begin(), groups_.end(), k,
        [](std::size_t index, const Group& group) { return index < group.part_first; });
    return *(after - 1);
}

std::string MazeList::path(std::size_t k) const {
    const Group& group = group_of(k);
    if (!group.folder) return group.arg;
    return (fs::path(group.arg) / names_.at(refs_[group.begin + k - group.part_first])).string();
}

std::string MazeList::name(std::size_t k) const {
    const auto longer = std::lower_bound(long_names_.begin(), long_names_.end(), k,
                                         [](const std::pair<std::size_t, std::string>& entry,
                                            std::size_t at) { return entry.first < at; });
    if (longer != long_names_.end() && longer->first == k) return longer->second;
    return plain_name(k);
}

std::string MazeList::plain_name(std::size_t k) const {
    const Group& group = group_of(k);
    if (!group.folder) return fs::path(group.arg).filename().string();
    return names_.at(refs_[group.begin + k - group.part_first]);
}
