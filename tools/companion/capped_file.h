// A file a run writes line by line as it goes, such as its transcript: made as the atomic
// save makes its files (a temporary with a random name, never through a link, removed unless
// put in place), holding at most a limit of bytes of lines and then one line saying where
// and why it was cut, and put in place under its name only when committed.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "base/atomic_file.h"
#include "hosted/mouse_host.h"

class CappedFile : public hosted::TranscriptLines {
  public:
    // limit: the most bytes of lines kept; option: the option that sets it, for the cut line.
    CappedFile(std::string path, std::int64_t limit, std::string option);

    // Makes the temporary; false and why when it cannot be.
    bool open(std::string& why);
    // A whole line with its newline; past the limit the cut line once, then nothing.
    void line(std::string_view text) override;
    // Whether the lines went past the limit.
    bool cut() const { return cut_; }
    // Writes out what is held and renames the file into place; false and why (the
    // temporary then gone) when anything of it could not be written.
    bool commit(std::string& why);

    const std::string& path() const { return path_; }
    std::int64_t limit() const { return limit_; }

  private:
    void write_out();

    std::string path_;
    std::int64_t limit_;
    std::string option_;
    base::AtomicFile file_;
    std::string held_; // written out in large pieces
    std::int64_t bytes_ = 0, lines_ = 0;
    bool cut_ = false;
    std::string failure_; // the first write that failed
};

// The line that says a run's file could not be made or written: "quorvan-sim: PATH: cannot
// write WHAT: WHY".
std::string cannot_write_line(const CappedFile& file, std::string_view what, std::string_view why);
