// The maze files of a batch, or of its part: a folder stands for its regular files, hidden
// ones left out, in the order of their names; anything else is taken as it is.
#pragma once
#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

#include "tools/companion/batch_parts.h"

class MazeList {
  public:
    // Lists the arguments and keeps the part of the whole list. Folders that give nothing
    // are reported on err and set failed.
    MazeList(const std::vector<std::string>& args, const Shard& part, std::ostream& err,
             bool& failed);

    // The files of the part.
    std::size_t size() const { return paths_.size(); }
    // Where the part's first file is in the whole list.
    std::size_t first() const { return first_; }
    // The k-th file of the part: its path, and its name alone.
    std::string path(std::size_t k) const { return paths_[k]; }
    std::string name(std::size_t k) const;

  private:
    std::vector<std::string> paths_;
    std::size_t first_ = 0;
};
