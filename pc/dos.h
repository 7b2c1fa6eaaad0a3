// DOS services over the host file system: DOS-style paths (backslash or slash
// separators, names matched without regard to case), directory search, current
// directory, delete, environment, date and time.
#pragma once
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/file_read.h"

namespace pc::dos {

// File attributes as a directory search reports them.
constexpr std::uint8_t ATTR_READONLY = 0x01;
constexpr std::uint8_t ATTR_HIDDEN = 0x02;
constexpr std::uint8_t ATTR_SYSTEM = 0x04;
constexpr std::uint8_t ATTR_DIRECTORY = 0x10;
constexpr std::uint8_t ATTR_ARCHIVE = 0x20;
constexpr std::uint8_t ATTR_NORMAL = 0x00;

// The host path a DOS path names: separators become '/', and each existing
// component is matched without regard to case. Absolute host paths pass through.
std::string host_path(std::string_view dos_path);

// Existence test (a directory passes).
bool exists(std::string_view dos_path);

// Bounded reads of the regular file the path names (see base/file_read.h): the whole file
// up to max_bytes, or its first max_bytes.
base::ReadResult read_file(std::string_view dos_path, std::size_t max_bytes);
base::ReadResult read_file_start(std::string_view dos_path, std::size_t max_bytes);

// Whether the path names a file with the read-only attribute (its owner may not write it).
bool is_read_only(std::string_view dos_path);

// The current directory as a full host path (no trailing separator except for "/").
std::string current_directory();
bool change_directory(std::string_view dos_path);

// Deletes a file; a folder or a read-only file is never deleted.
bool delete_file(std::string_view dos_path);

struct FoundEntry {
    std::string name;
    std::uint8_t attributes = 0;
};

// Searches a pattern such as ".\*.MAZ" or "*.*": the directory part is resolved,
// the name part matched with '*' and '?' without regard to case. Ordinary files
// are always reported; hidden, system and directory entries only when their bit is
// in `attributes`. Names with a leading dot count as hidden, except "." and "..".
// The order is the host's and carries no meaning.
std::vector<FoundEntry> find_entries(std::string_view pattern, std::uint8_t attributes);

std::optional<std::string> get_environment(std::string_view name);

struct DateTime {
    int year = 1980; // e.g. 2024
    int month = 1;   // 1..12
    int day = 1;     // 1..31
    int hour = 0;    // 0..23
    int minute = 0;
    int second = 0;
};

DateTime local_date_time();

} // namespace pc::dos
