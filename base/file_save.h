// Saving and removing files the user keeps: a save never leaves a half-written file and
// never writes through a planted link, and neither touches a file the user protected.
#pragma once
#include <string>
#include <string_view>

namespace base {

enum class SaveResult {
    saved,
    protected_target, // the file there is write-protected: left as it is
    failed,           // nothing written; an older file there is left as it was
};

// Writes the bytes to a new temporary file in the target's folder (created exclusively,
// never through a link), flushes it to disk, renames it over the target and flushes the
// folder. A file replaced keeps its permission bits.
SaveResult save_file(const std::string& path, std::string_view bytes);

// Whether the path names a regular file whose owner may not write it. Judged by the mode
// bits alone, so that it holds for the superuser too.
bool is_write_protected(const std::string& path);

// Removes the regular file at the path unless it is write-protected. A folder is never
// removed, whatever stands at the path by the time of the removal.
bool remove_file(const std::string& path);

// Whether a name is one of save_file's temporaries (".NAME.XXXXXXXX.tmp"), as a kill
// during a save can leave behind.
bool is_save_temporary(std::string_view name);

} // namespace base
