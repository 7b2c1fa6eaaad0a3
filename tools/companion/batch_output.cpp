// Writing a batch's rows and lines in turn with its progress bar.
#include "tools/companion/batch_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "base/terminal.h"

// Keeps rows, error lines and the progress bar in a sensible order when they share a terminal.
// Text for standard error first clears the bar and flushes the rows, while rows clear the bar only
// when both go to the same terminal. The first failed write of rows is remembered, and later rows
// are refused.
BatchOutput::BatchOutput(BatchStreams streams, std::size_t count, int jobs)
    : streams_(streams), bar_(batch_progress_bar(count, jobs)) {
    if (streams.err != stderr) bar_.enabled = false;
    // Rows going to the same terminal must not land on the bar's line.
    rows_on_terminal_ = bar_.enabled && streams.out == stdout && base::stdout_is_terminal();
}

void BatchOutput::progress(std::size_t done, std::string_view maze_name) {
    show_progress(bar_, static_cast<int>(done), maze_name);
}

void BatchOutput::before_stderr() {
    hide_progress(bar_);
    std::fflush(streams_.out);
}

void BatchOutput::errors(std::string_view text) {
    before_stderr();
    std::fwrite(text.data(), 1, text.size(), streams_.err);
}

bool BatchOutput::rows(std::string_view text) {
    if (!rows_failure_.empty()) return false;
    if (text.empty()) return true;
    if (rows_on_terminal_) hide_progress(bar_);
    // Cleared so that an old errno is not taken for this failure; a failure that sets none gets
    // the general text, which keeps rows_failure_ non-empty.
    errno = 0;
    const bool written = std::fwrite(text.data(), 1, text.size(), streams_.out) == text.size() &&
                         std::fflush(streams_.out) == 0;
    if (written) return true;
    rows_failure_ = errno ? std::strerror(errno) : "a write failed";
    return false;
}

void BatchOutput::finish(std::string_view summary) {
    before_stderr();
    std::fwrite(summary.data(), 1, summary.size(), streams_.err);
}
