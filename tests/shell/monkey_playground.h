// The monkey test's playground: a throw-away copy of the run folder in which the whole
// program runs headless inside a sandbox, and the files of that copy as a tree.
#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace monkey {

// The files of a folder by their paths inside it; links (the programs) are left out.
using Tree = std::map<std::string, std::string>;
Tree read_tree(const std::filesystem::path& root);

struct Change {
    std::vector<std::string> added, modified, removed;
    std::size_t count() const { return added.size() + modified.size() + removed.size(); }
    std::string describe() const; // " +MAZ/NEW.MAZ ~MAZ/OLD.MAZ -MAZ/GONE.MAZ"
};
Change compare(const Tree& before, const Tree& after);

struct Outcome {
    int exit_code = -1;
    std::string out, err;
};

// A copy of the run folder (the programs linked, not copied) with a folder "o" beside it for
// snapshots. The program runs in a sandbox: a user and mount namespace in which every file
// system is read-only but the copy's base folder, as the file chooser can walk up to any
// directory of the machine and Delete would remove a maze file it finds there.
class Playground {
  public:
    Playground(); // in a fresh temporary folder; not thread-safe
    const std::filesystem::path& run() const { return run_; }
    const std::filesystem::path& out() const { return out_; }

    // Puts the copy's files back as the tree has them.
    void restore(const Tree& tree) const;
    void clear_snapshots() const;

    // Runs a command from the copy in the sandbox.
    Outcome sandboxed(const std::vector<std::string>& command,
                      const std::vector<std::string>& environment) const;
    // Runs the program headless on the key script, killed after timeout_s seconds (exit
    // code 124 then), with the DOS shell a program that ends at once.
    Outcome play(const std::string& key_script, long clock_s, int timeout_s) const;

  private:
    std::filesystem::path base_, run_, out_;
};

// Whether the sandbox can be made on this machine and keeps writes inside its folder.
bool sandbox_works();

} // namespace monkey
