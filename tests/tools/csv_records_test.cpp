// The CSV reader: the records of a text, the same whatever pieces the text comes in.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tools/companion/csv_records.h"

namespace {

// Everything the reader reported for one text: the fields of each record, the line each began on,
// and the fault that ended the reading, if there was one.
struct Read {
    std::vector<std::vector<std::string>> records;
    std::vector<std::size_t> lines;
    std::optional<std::string> fault;
};

// The text fed in pieces of `piece` bytes (0: whole).
Read read_in_pieces(const std::string& text, std::size_t piece) {
    Read read;
    CsvReader reader([&](const CsvRecord& record) {
        read.records.push_back(record.fields);
        read.lines.push_back(record.line);
        return true;
    });
    // For 0 the step is longer than the text, so a single pass feeds it whole. substr shortens the
    // last piece by itself.
    const std::size_t step = piece ? piece : text.size() + 1;
    for (std::size_t at = 0; at < text.size() && !read.fault; at += step)
        read.fault = reader.feed(std::string_view(text).substr(at, step));
    // The end of the text has to be announced: only then can "c,d" without a line end become a
    // record, or an open quote a fault.
    if (!read.fault) read.fault = reader.finish();
    return read;
}

TEST(CsvReader, RecordsAndFaultsWhateverThePieces) {
    using Records = std::vector<std::vector<std::string>>;
    const struct {
        std::string text;
        Records records;
        std::vector<std::size_t> lines;
        std::optional<std::string> fault;
    } cases[] = {
        {"a,b\nc,d", {{"a", "b"}, {"c", "d"}}, {1, 2}, std::nullopt},
        {"a,\r\n,b\r\n", {{"a", ""}, {"", "b"}}, {1, 2}, std::nullopt},
        {"\"x,\"\"y\"\"\nz\",1\n2\n", {{"x,\"y\"\nz", "1"}, {"2"}}, {1, 3}, std::nullopt},
        {"a\rb\n\n", {{"a\rb"}, {""}}, {1, 2}, std::nullopt},
        {"a\r", {{"a\r"}}, {1}, std::nullopt},
        {"ok\n\"open\nstill", {{"ok"}}, {1}, "line 2: a quoted field never closed"},
        {"ok\na\"b\n", {{"ok"}}, {1}, "line 2: a quote inside a field"},
        {"\"a\"b\n", {}, {}, "line 1: text after a quoted field"},
        {"\"a\"\rb", {}, {}, "line 1: text after a quoted field"},
    };
    for (const auto& c : cases) {
        // Small pieces cut between "\r" and "\n" and between doubled quotes, where the reader must
        // remember what it saw last.
        for (std::size_t piece : {std::size_t{0}, std::size_t{1}, std::size_t{2}, std::size_t{3}}) {
            const Read read = read_in_pieces(c.text, piece);
            EXPECT_EQ(read.records, c.records) << c.text << " in pieces of " << piece;
            EXPECT_EQ(read.lines, c.lines) << c.text << " in pieces of " << piece;
            EXPECT_EQ(read.fault, c.fault) << c.text << " in pieces of " << piece;
        }
    }
}

TEST(CsvReader, ARecordOverItsLimitIsRefusedAtItsLine) {
    std::vector<std::string> firsts;
    CsvReader reader(
        [&](const CsvRecord& record) {
            firsts.push_back(record.fields.front());
            return true;
        },
        8);
    EXPECT_EQ(reader.feed("1234567\n"), std::nullopt); // eight bytes with its line end
    EXPECT_EQ(reader.feed("\"12345\n678\"\n"), "line 2: a row longer than 8 bytes");
    // The refused row is not handed over, not even in part.
    EXPECT_EQ(firsts, std::vector<std::string>{"1234567"});
}

} // namespace
