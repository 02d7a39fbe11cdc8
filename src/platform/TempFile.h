// Private temporary files. A file is always new: it is created exclusively, so
// an existing file or a link planted at its name is never followed, opened or
// overwritten.
#pragma once

#include <cstddef>
#include <string>

namespace Platform
{

/// Outcome of creating one exclusive file.
enum class CreateResult
{
    Created, ///< the file is new and holds all the bytes
    Exists,  ///< something (a file, a directory, a link) already has that name; nothing was touched
    Failed   ///< the file could not be created or fully written; nothing is left behind
};

/// The user's temporary directory with its trailing separator, "" when there is
/// none. Linux: TMPDIR when set and not empty, else "/tmp/". Windows: GetTempPathW.
std::string tempDirectory();

/// Creates the new file `path` only for its owner (mode 0600 on Linux), never following a link, and writes
/// all `size` bytes of `data`. A file that cannot be completely written is removed.
CreateResult createExclusiveFile(const std::string& path, const void* data, std::size_t size);

/// Creates a new file "MIR<hex>.TMP" with a random name in `directory` (which
/// ends in its separator) holding `size` bytes of `data`; picks another name when one is
/// taken, a bounded number of times. Returns its path, or "" on failure.
std::string createTempFile(const std::string& directory, const void* data, std::size_t size);

/// Deletes the file `path` (a link itself, never what it points to); false when nothing was deleted.
bool deleteFile(const std::string& path);

} // namespace Platform
