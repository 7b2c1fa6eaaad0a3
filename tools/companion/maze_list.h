// The maze files of a batch, or of its part: a folder stands for its regular files, hidden
// ones left out, in the order of their names; anything else is taken as it is. Each file is
// named by its file name, or, where two files of the whole list would share one, by as much
// of its path as tells it apart from the others (the same in every part). A folder's
// path is kept once and its names side by side in blocks of characters; with --shard K/N
// only the part's names are kept, so that a part's memory follows its own size.
#pragma once
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tools/companion/batch_parts.h"

class MazeList {
  public:
    // Lists the arguments and keeps the part of the whole list. Folders that give nothing
    // are reported on err and set failed.
    MazeList(const std::vector<std::string>& args, const Shard& part, std::ostream& err,
             bool& failed, std::string_view program = "quorvan-sim");

    // The files of the part.
    std::size_t size() const { return size_; }
    // Where the part's first file is in the whole list, and the whole list's files.
    std::size_t first() const { return first_; }
    std::size_t total() const { return total_; }
    // The k-th file of the part: its path, and its name in the batch (a relative path).
    std::string path(std::size_t k) const;
    std::string name(std::size_t k) const;
    // Whether it is one of a folder's files, rather than named as it is.
    bool in_folder(std::size_t k) const { return group_of(k).folder; }

  private:
    // Names end in a zero byte (no file name holds one), in blocks that never move; a name is
    // known by the block and offset where it starts.
    class Names {
      public:
        using Ref = std::uint32_t;
        // False when the blocks are used up (4 GiB of names).
        bool add(std::string_view name, Ref& ref);
        const char* at(Ref ref) const;
        // Where the next name would go, to take back the names added after it.
        std::size_t mark() const { return used_; }
        void rewind(std::size_t mark);

      private:
        std::vector<std::unique_ptr<char[]>> blocks_;
        std::size_t used_ = 0; // over all blocks, as if they were one
    };
    struct Group {
        std::string arg; // the file, or the folder the names are in
        bool folder = false;
        std::size_t count = 0;          // its files in the whole list
        std::size_t begin = 0, end = 0; // its names kept: refs_[begin, end)
        std::size_t names_mark = 0;     // and where they start in names_
        std::size_t part_first = 0;     // where its first file kept is in the part
    };
    struct Range {
        std::size_t first = 0, last = 0;
    };
    struct Listing;
    void list_arguments(const std::vector<std::string>& args, bool whole,
                        std::vector<Listing>& listed, std::ostream& err, bool& failed);
    void keep_part(std::vector<Listing>& listed, const Shard& part, std::ostream& err,
                   bool& failed);
    void lengthen_shared_names();
    std::string plain_name(std::size_t k) const;

    std::string program_; // before its messages
    // Every argument listed, and the names of the part's files that share their file name
    // with another's, by their place in the part.
    std::vector<std::pair<std::string, bool>> operands_; // as given, and whether a folder
    std::vector<std::pair<std::size_t, std::string>> long_names_;
    bool keep_all(const std::string& folder, std::size_t& count);
    bool keep_range(Group& group, Range wanted, const std::vector<std::string>& sample,
                    unsigned sample_shift);
    // A listing of the group's folder keeping the names from low (or the first) up to high
    // (or the last), those before low counted in below; all kept before are taken back.
    bool keep_between(const Group& group, const std::string* low, const std::string* high,
                      std::size_t& below);
    void sort_kept(std::size_t begin);
    const Group& group_of(std::size_t k) const;

    Names names_;
    std::vector<Names::Ref> refs_;
    std::vector<Group> groups_; // those with files in the part
    std::size_t first_ = 0, size_ = 0, total_ = 0;
};
