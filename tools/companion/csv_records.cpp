// A small CSV reader for quorvan-sim's own rows.
#include "tools/companion/csv_records.h"

std::optional<std::string> read_csv_records(std::string_view text,
                                            std::vector<CsvRecord>& records) {
    std::size_t i = 0, line = 1;
    while (i < text.size()) {
        CsvRecord record;
        record.line = line;
        record.fields.emplace_back();
        for (;;) {
            std::string& field = record.fields.back();
            if (i < text.size() && text[i] == '"') {
                const std::size_t opened = line;
                for (++i;; ++i) {
                    if (i >= text.size())
                        return "line " + std::to_string(opened) + ": a quoted field never closed";
                    if (text[i] == '"') {
                        if (i + 1 < text.size() && text[i + 1] == '"') {
                            field += '"';
                            ++i;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    if (text[i] == '\n') ++line;
                    field += text[i];
                }
            } else {
                while (i < text.size() && text[i] != ',' && text[i] != '\n' &&
                       !(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
                    if (text[i] == '"')
                        return "line " + std::to_string(line) + ": a quote inside a field";
                    field += text[i++];
                }
            }
            if (i >= text.size()) break;
            if (text[i] == ',') {
                ++i;
                record.fields.emplace_back();
                continue;
            }
            if (text[i] == '\r') ++i;
            if (i < text.size() && text[i] == '\n') {
                ++i;
                ++line;
                break;
            }
            return "line " + std::to_string(line) + ": text after a quoted field";
        }
        records.push_back(std::move(record));
    }
    return std::nullopt;
}
