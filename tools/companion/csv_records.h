// Reading CSV text as quorvan-sim writes it: fields split at commas, records at line ends,
// fields in double quotes where they hold a comma, a quote or a line end (quotes doubled).
#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct CsvRecord {
    std::vector<std::string> fields;
    std::size_t line = 0; // where the record starts, from 1
};

// Records from text given in pieces of any size, each handed on once it is whole, so that a
// file of any length is read in constant room. A line end is "\n" or "\r\n"; the last may be
// missing. Faults are "line N: ...".
class CsvReader {
  public:
    // Returns false to stop the reading; the fault is then the caller's to say.
    using Take = std::function<bool(const CsvRecord&)>;

    // A record longer than max_record_bytes is refused; 0: no limit.
    explicit CsvReader(Take take, std::size_t max_record_bytes = 0);

    // The next piece of the text: the fault, if any; nothing is read after a fault or a stop.
    std::optional<std::string> feed(std::string_view text);
    // The end of the text: the last record, or the fault of one left open.
    std::optional<std::string> finish();
    bool stopped() const { return stopped_; }

  private:
    enum class State { field_start, plain, plain_cr, quoted, quoted_quote, quoted_cr };
    std::optional<std::string> fault(std::size_t line, const char* what);
    std::optional<std::string> take_byte(char c);
    void end_record();

    Take take_;
    std::size_t max_record_bytes_;
    State state_ = State::field_start;
    bool in_record_ = false;
    bool stopped_ = false;
    std::size_t line_ = 1;
    std::size_t quote_line_ = 0; // where the open quoted field began
    std::size_t record_bytes_ = 0;
    CsvRecord record_;
};

// The records of the whole text, or why it is not CSV.
std::optional<std::string> read_csv_records(std::string_view text, std::vector<CsvRecord>& records);
