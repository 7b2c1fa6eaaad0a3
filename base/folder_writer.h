// Writing many small files into one folder, each created or replaced by name as the atomic
// save does (whole or not at all, never into a pipe someone put in its place), without
// waiting for the disk; a link in a file's place is refused.
#pragma once
#include <string>
#include <string_view>

#include "base/file_descriptor.h"

namespace base {

class FolderWriter {
  public:
    // Makes the folder when missing and opens it; see ok() and error().
    explicit FolderWriter(const std::string& folder);

    bool ok() const { return folder_.get() >= 0; }
    // Why the folder could not be made or opened, as the system says it.
    const std::string& error() const { return error_; }

    // Creates or replaces the file; false and the reason in why when it could not be
    // written whole. Safe to call from several threads at once.
    bool write(const char* name, std::string_view bytes, std::string& why) const;

  private:
    FileDescriptor folder_;
    std::string error_;
};

} // namespace base
