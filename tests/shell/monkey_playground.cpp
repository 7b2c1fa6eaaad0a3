// The monkey test's playground and sandbox.
#include "shell/monkey_playground.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "support/test_support.h"

namespace fs = std::filesystem;

namespace monkey {
namespace {

// Remounts every writable file system read-only (those of the kernel's own, which hold no
// maze files, are left), binds the base folder writable over itself, then runs the command
// from the run folder. A mount that is gone by the time its turn comes (another test's small
// file system, unmounted meanwhile) needs nothing.
constexpr const char* SANDBOX = R"(base=$1; dir=$2; shift 2
exec unshare --user --map-root-user --mount --fork sh -c '
  base=$1; dir=$2; shift 2
  for m in $(awk "\$4 !~ /^ro(,|\$)/ && \$3 !~ /^(proc|sysfs|cgroup2?|devpts|mqueue|devtmpfs)\$/ \
      { print \$2 }" /proc/self/mounts | sort -u); do
    why=$(mount -o remount,bind,ro "$m" 2>&1) ||
      ! awk -v m="$m" "\$2 == m { found = 1 } END { exit !found }" /proc/self/mounts ||
      { echo "$why" >&2; exit 97; }
  done
  mount --bind "$base" "$base" && mount -o remount,bind,rw "$base" || exit 97
  cd "$dir" && exec "$@"' sandbox "$base" "$dir" "$@")";

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Makes one shell word of any string. Inside single quotes only the quote itself is special, so it
// closes the quoting, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string quote(const std::string& s) {
    std::string out = "'";
    for (const char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

} // namespace

Tree read_tree(const fs::path& root) {
    Tree tree;
    // The link test comes first because is_regular_file follows links and would take in the
    // programs. Folders get no entry, so an empty one that comes or goes is no change.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root))
        if (!entry.is_symlink() && entry.is_regular_file())
            tree[fs::relative(entry.path(), root).string()] = slurp(entry.path());
    return tree;
}

// Each path brings its own leading space, so the result can directly follow a word; no change
// gives an empty string.
std::string Change::describe() const {
    std::string s;
    for (const std::string& p : added) s += " +" + p;
    for (const std::string& p : modified) s += " ~" + p;
    for (const std::string& p : removed) s += " -" + p;
    return s;
}

// A renamed file counts twice, as one removed and one added.
Change compare(const Tree& before, const Tree& after) {
    Change change;
    for (const auto& [path, bytes] : before) {
        const auto found = after.find(path);
        if (found == after.end())
            change.removed.push_back(path);
        else if (found->second != bytes)
            change.modified.push_back(path);
    }
    for (const auto& [path, bytes] : after)
        if (!before.contains(path)) change.added.push_back(path);
    return change;
}

Playground::Playground() : base_(test::temp_dir()), run_(base_ / "run"), out_(base_ / "o") {
    fs::create_directories(out_);
    fs::create_directories(run_ / "MAZ");
    const fs::path source = test::run_dir();
    // A folder is visited before its contents, so it exists in the copy by the time its files
    // arrive.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(source)) {
        const fs::path to = run_ / fs::relative(entry.path(), source);
        if (entry.is_directory())
            fs::create_directories(to);
        else if ((entry.status().permissions() & fs::perms::owner_exec) != fs::perms::none)
            fs::create_symlink(entry.path(), to);
        else
            fs::copy_file(entry.path(), to);
    }
}

// Files the tree lacks are removed, and only those that differ or are missing are written. The
// program links are in neither tree, so they stay.
void Playground::restore(const Tree& tree) const {
    const Tree now = read_tree(run_);
    for (const auto& [path, bytes] : now)
        if (!tree.contains(path)) fs::remove(run_ / path);
    for (const auto& [path, bytes] : tree) {
        const auto found = now.find(path);
        if (found != now.end() && found->second == bytes) continue;
        std::ofstream(run_ / path, std::ios::binary | std::ios::trunc) << bytes;
    }
}

// The monkey test takes a snapshot's existence as proof that its key was read, so those of an
// earlier start must be gone.
void Playground::clear_snapshots() const {
    fs::remove_all(out_);
    fs::create_directories(out_);
}

// std::system, as several runs go on at once; the shell writes the exit code to a file.
Outcome Playground::sandboxed(const std::vector<std::string>& command,
                              const std::vector<std::string>& environment) const {
    // These lie beside the run folder, so read_tree of that folder does not see them. Calls on one
    // Playground share them and must not overlap.
    const fs::path out = base_ / "stdout", err = base_ / "stderr", code = base_ / "code";
    std::string line = test::join("cd ", quote(run_.string()), " && env QUORVAN_HOST=headless");
    for (const std::string& setting : environment) line += test::join(" ", quote(setting));
    // After the script, sh takes "sandbox" as $0, the base folder as $1 and the run folder as $2;
    // the command follows.
    line += test::join(" sh -c ", quote(SANDBOX), " sandbox ", quote(base_.string()), " ",
                       quote(run_.string()));
    for (const std::string& arg : command) line += test::join(" ", quote(arg));
    line += test::join(" </dev/null >", quote(out.string()), " 2>", quote(err.string()),
                       "; echo $? >", quote(code.string()));
    fs::remove(code);
    Outcome outcome;
    // The line's status is that of its last echo, not of the command. Nonzero means that the code
    // was not written, and exit_code stays -1.
    if (std::system(line.c_str()) != 0) return outcome;
    outcome.exit_code = std::atoi(slurp(code).c_str());
    outcome.out = slurp(out);
    outcome.err = slurp(err);
    return outcome;
}

// The script goes in a file: a long one would not fit in a command line or a variable.
Outcome Playground::play(const std::string& key_script, long clock_s, int timeout_s) const {
    const fs::path keys = base_ / "keys";
    // The temporary stream closes at the end of this statement, so the whole script is on disk
    // before the program starts.
    std::ofstream(keys, std::ios::binary | std::ios::trunc) << key_script;
    // With 60 s, timeout sends TERM at 60 and KILL at 65; a program that needs the KILL gives 137,
    // not 124.
    return sandboxed({"timeout", "-k", "5", std::to_string(timeout_s), "./quorvan"},
                     {"QUORVAN_KEYS=@" + keys.string(), "SHELL=/bin/true",
                      "QUORVAN_CLOCK=" + std::to_string(clock_s)});
}

bool sandbox_works() {
    const Playground ground;
    const std::string outside = test::temp_dir() + "/outside";
    // sh takes the outside path as $0 and the snapshot folder as $1. Exit code 0 needs the first
    // touch to fail and the second to succeed; the files are then checked again from outside the
    // sandbox.
    const Outcome r =
        ground.sandboxed({"sh", "-c", "touch \"$0\" 2>/dev/null && exit 1; touch \"$1/inside\"",
                          outside, ground.out().string()},
                         {});
    return r.exit_code == 0 && !fs::exists(outside) && fs::exists(ground.out() / "inside");
}

} // namespace monkey
