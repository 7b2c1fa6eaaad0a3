// Everything a batch writes: rows on standard output, lines on standard error, and the
// progress bar between them on a terminal.
#pragma once
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "tools/companion/progress_bar.h"

// Where a batch writes: standard output and standard error unless a test says otherwise.
struct BatchStreams {
    std::FILE* out = stdout;
    std::FILE* err = stderr;
};

class BatchOutput {
  public:
    // For a batch of count mazes on jobs workers. The bar is drawn only on the terminal of
    // standard error.
    BatchOutput(BatchStreams streams, std::size_t count, int jobs);

    // The bar for the maze about to run, done of the batch finished.
    void progress(std::size_t done, std::string_view maze_name);
    // Makes room on standard error: the bar cleared, the rows before written out.
    void before_stderr();
    // Lines for standard error, after before_stderr().
    void errors(std::string_view text);
    // The header or rows, kept off the bar's line when both go to the same terminal, and
    // flushed so that a reader gone or a full disk is seen at once; false once standard
    // output could not be written (the batch then stops).
    bool rows(std::string_view text);
    // Why standard output could not be written; empty while it could.
    const std::string& rows_failure() const { return rows_failure_; }
    // The bar cleared, the rows written out, and the summary on standard error.
    void finish(std::string_view summary);

  private:
    BatchStreams streams_;
    std::string rows_failure_;
    ProgressBar bar_;
    bool rows_on_terminal_ = false;
};
