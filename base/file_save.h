// Saving and removing files the user keeps: a save never leaves a half-written file and
// never writes through a planted link, and neither touches a file the user protected.
#pragma once
#include <string>
#include <string_view>

#include "base/atomic_file.h"

namespace base {

enum class SaveResult {
    saved,
    protected_target, // the file there is write-protected: left as it is
    failed,           // nothing written; what was there is left as it was
};

// Writes the bytes to a new temporary file in the target's folder (an AtomicFile), flushes
// it to disk unless unsynced, renames it over the target and flushes the folder. A file
// replaced keeps its permission bits; a link there is replaced, not written through; a
// folder, pipe, device or socket there (or where a link there leads) is left alone and the
// save fails. On failure why, when given, gets the reason.
SaveResult save_file(const std::string& path, std::string_view bytes,
                     Durability durability = Durability::synced, std::string* why = nullptr);
// The same by name in a folder held open.
SaveResult save_file_at(int folder, const std::string& name, std::string_view bytes,
                        Durability durability, std::string* why = nullptr);

// Whether the path names a regular file whose owner may not write it. Judged by the mode
// bits alone, so that it holds for the superuser too.
bool is_write_protected(const std::string& path);

// Removes the regular file at the path unless it is write-protected. A folder is never
// removed, whatever stands at the path by the time of the removal.
bool remove_file(const std::string& path);

// Whether a name is one of save_file's temporaries (".NAME.XXXXXXXX.tmp"), as a kill
// during a save can leave behind.
bool is_save_temporary(std::string_view name);

// Whether it is exactly the temporary of a save of a file whose name ends in suffix:
// "." NAME suffix "." eight lower-case letters or digits ".tmp", NAME not empty.
bool is_save_temporary_of(std::string_view name, std::string_view suffix);

// Removes from the folder the regular files named as temporaries of saves of files ending
// in suffix that nothing has changed for min_age_s seconds: what saves killed midway left.
// Nothing else is touched, links to such files neither. The count removed.
int remove_stale_temporaries(const std::string& folder, std::string_view suffix, int min_age_s);

} // namespace base
