// Reading CSV text as quorvan-sim writes it: fields split at commas, records at line ends,
// fields in double quotes where they hold a comma, a quote or a line end (quotes doubled).
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct CsvRecord {
    std::vector<std::string> fields;
    std::size_t line = 0; // where the record starts, from 1
};

// The records of the text (a last line end may be missing), or why the text is not CSV
// ("line N: ..."). A line end is "\n" or "\r\n".
std::optional<std::string> read_csv_records(std::string_view text, std::vector<CsvRecord>& records);
