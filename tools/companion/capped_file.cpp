// A run's file, bounded, written in large pieces and put in place whole.
#include "tools/companion/capped_file.h"

#include <utility>

#include "tools/companion/text_escape.h"

namespace {

// Lines gather in held_ and go to the temporary in pieces of about a mebibyte; commit writes the
// rest and puts the file in place. The first failed write is kept in failure_ and reported only by
// commit, so a run goes on regardless and its later lines are dropped.
constexpr std::size_t WRITE_BYTES = 1 << 20;

} // namespace

CappedFile::CappedFile(std::string path, std::int64_t limit, std::string option)
    : path_(std::move(path)), limit_(limit), option_(std::move(option)) {}

bool CappedFile::open(std::string& why) {
    return file_.create(path_, why);
}

void CappedFile::line(std::string_view text) {
    if (cut_ || !failure_.empty()) return;
    // Only the run's own lines count against the limit, and a line that just reaches it is kept:
    // with a limit of 10 and 6 bytes taken, a line of 4 fits and one of 5 is left out whole.
    if (bytes_ + static_cast<std::int64_t>(text.size()) > limit_) {
        cut_ = true;
        held_ += "# cut here, after " + std::to_string(lines_) + " lines and " +
                 std::to_string(bytes_) + " bytes: the limit of " + std::to_string(limit_) +
                 " bytes (" + option_ + "); the run went on\n";
        write_out();
        return;
    }
    held_.append(text);
    bytes_ += static_cast<std::int64_t>(text.size());
    ++lines_;
    if (held_.size() >= WRITE_BYTES) write_out();
}

void CappedFile::write_out() {
    if (failure_.empty() && !held_.empty()) file_.write(held_, failure_);
    held_.clear();
}

bool CappedFile::commit(std::string& why) {
    write_out();
    if (!failure_.empty()) {
        why = failure_;
        file_.discard();
        return false;
    }
    return file_.commit(base::Durability::unsynced, why);
}

std::string cannot_write_line(const CappedFile& file, std::string_view what, std::string_view why) {
    std::string line = "quorvan-sim: " + terminal_text(file.path()) + ": cannot write ";
    line += what;
    line += ": ";
    line += why;
    return line + '\n';
}
