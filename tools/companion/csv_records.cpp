// A small CSV reader for quorvan-sim's own rows, a byte at a time.
#include "tools/companion/csv_records.h"

#include <utility>

// Splits CSV text with a state machine driven one byte at a time: feed passes bytes to take_byte,
// which grows the last field of the current record, and end_record hands the finished record to
// take_. Everything between bytes lives in members, so a piece may end anywhere, even inside a
// doubled quote. finish must follow the last piece, because a last record without a line end is
// handed on only there. A fault, or false from take_, sets stopped_ and ends the reading.
CsvReader::CsvReader(Take take, std::size_t max_record_bytes)
    : take_(std::move(take)), max_record_bytes_(max_record_bytes) {}

std::optional<std::string> CsvReader::fault(std::size_t line, const char* what) {
    stopped_ = true;
    return "line " + std::to_string(line) + ": " + what;
}

void CsvReader::end_record() {
    if (!take_(record_)) stopped_ = true;
    // The record is reused for the next row, so the callback must copy what it wants to keep.
    record_.fields.clear();
    in_record_ = false;
    state_ = State::field_start;
}

std::optional<std::string> CsvReader::take_byte(char c) {
    // A record opens at its first byte, not at the line end before it, so a final newline adds no
    // extra record. An empty line still gives a record with one empty field.
    if (!in_record_) {
        in_record_ = true;
        record_.line = line_;
        record_.fields.emplace_back();
        record_bytes_ = 0;
    }
    // Counts raw bytes, with quotes, commas and line ends, before anything is stored.
    if (max_record_bytes_ && ++record_bytes_ > max_record_bytes_) {
        stopped_ = true;
        return "line " + std::to_string(record_.line) + ": a row longer than " +
               std::to_string(max_record_bytes_) + " bytes";
    }
    std::string& field = record_.fields.back();
    switch (state_) {
    case State::field_start:
        if (c == '"') {
            state_ = State::quoted;
            quote_line_ = line_;
            return std::nullopt;
        }
        // The byte itself is handled after the switch, where a comma at once ends an empty field.
        state_ = State::plain;
        break;
    case State::plain_cr:
        if (c == '\n') {
            ++line_;
            end_record();
            return std::nullopt;
        }
        field += '\r'; // a lone carriage return is part of the field
        state_ = State::plain;
        break;
    case State::quoted:
        if (c == '"') {
            state_ = State::quoted_quote;
        } else {
            if (c == '\n') ++line_;
            field += c;
        }
        return std::nullopt;
    case State::quoted_quote:
        // In "a""b" the second quote leads here and the third adds one quote to the field, giving
        // a"b.
        if (c == '"') {
            field += '"';
            state_ = State::quoted;
        } else if (c == ',') {
            record_.fields.emplace_back();
            state_ = State::field_start;
        } else if (c == '\n') {
            ++line_;
            end_record();
        } else if (c == '\r') {
            state_ = State::quoted_cr;
        } else {
            return fault(line_, "text after a quoted field");
        }
        return std::nullopt;
    case State::quoted_cr:
        // After a closing quote a carriage return can only begin a line end, unlike in a plain
        // field.
        if (c != '\n') return fault(line_, "text after a quoted field");
        ++line_;
        end_record();
        return std::nullopt;
    case State::plain:
        break;
    }
    // In a field without quotes.
    if (c == ',') {
        record_.fields.emplace_back();
        state_ = State::field_start;
    } else if (c == '\n') {
        ++line_;
        end_record();
    } else if (c == '\r') {
        state_ = State::plain_cr;
    } else if (c == '"') {
        return fault(line_, "a quote inside a field");
    } else {
        field += c;
    }
    return std::nullopt;
}

std::optional<std::string> CsvReader::feed(std::string_view text) {
    for (const char c : text) {
        if (stopped_) break;
        if (std::optional<std::string> why = take_byte(c)) return why;
    }
    return std::nullopt;
}

std::optional<std::string> CsvReader::finish() {
    if (stopped_ || !in_record_) return std::nullopt;
    switch (state_) {
    case State::quoted:
        return fault(quote_line_, "a quoted field never closed");
    case State::quoted_cr:
        return fault(line_, "text after a quoted field");
    case State::plain_cr:
        record_.fields.back() += '\r';
        break;
    // Text ending in "a," gives two fields, the second empty.
    case State::field_start:
    case State::plain:
    case State::quoted_quote:
        break;
    }
    end_record();
    return std::nullopt;
}

std::optional<std::string> read_csv_records(std::string_view text,
                                            std::vector<CsvRecord>& records) {
    CsvReader reader([&](const CsvRecord& record) {
        records.push_back(record);
        return true;
    });
    if (std::optional<std::string> why = reader.feed(text)) return why;
    return reader.finish();
}
