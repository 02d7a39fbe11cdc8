// Private temporary files that last no longer than the game that uses them.
// A file is always new: it is created exclusively, so an existing file or a
// link planted at its name is never followed, opened or overwritten. The game
// holds each file open from its creation on. On Windows the system deletes a
// file as its last handle closes, so none outlives the process however it ends.
// On Linux a held file carries a lock; a file left by a game killed outright
// carries none, and the next sweep of the folder removes it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

namespace Platform
{

/// Outcome of creating one exclusive file.
enum class CreateResult
{
    Created, ///< the file is new, holds all the bytes and is held
    Exists,  ///< something (a file, a directory, a link) has that name and was left alone, or a sweep took the new file
    Failed   ///< the file could not be created or fully written; nothing is left behind
};

/// One temporary file of this process, held open (and on Linux locked) from its
/// creation until it is released. Others may open it by name to read it.
class TempFile
{
public:
    /// Holds no file.
    TempFile() = default;
    /// Releases the file, as release() does.
    ~TempFile() { release(); }
    /// Takes over the file `other` holds; `other` then holds none.
    TempFile(TempFile&& other) noexcept { take(other); }
    /// Releases this file, then takes over the one `other` holds.
    TempFile& operator=(TempFile&& other) noexcept
    {
        if (this != &other)
        {
            release();
            take(other);
        }
        return *this;
    }
    /// Not copyable: a file has one holder.
    TempFile(const TempFile&) = delete;
    /// Not assignable by copy, for the same reason.
    TempFile& operator=(const TempFile&) = delete;

    /// Releases any file held, then creates the new file `path` only for its owner (mode 0600 on Linux),
    /// never following a link, writes all `size` bytes of `data` and holds it. Holds nothing unless Created;
    /// on Failed, `reason` (when given) gets the system's word for why.
    CreateResult create(const std::string& path, const void* data, std::size_t size, std::string* reason = nullptr);
    /// Deletes the held file and lets go of it; nothing when none is held. A reader that still has
    /// it open keeps reading: Linux forgets the name at once, Windows once the reader closes it.
    void release();
    /// The held file's path; "" when none is held.
    const std::string& path() const { return m_path; }

private:
    void take(TempFile& other) noexcept
    {
        m_path.swap(other.m_path);
        std::swap(m_handle, other.m_handle);
    }

    std::string m_path;
    std::intptr_t m_handle = -1; // the file descriptor on Linux, the HANDLE on Windows
};

/// The user's temporary directory with its trailing separator, "" when there is
/// none. Linux: TMPDIR when set and not empty, else "/tmp/". Windows: GetTempPathW.
std::string tempDirectory();

/// The system's own temporary directory, for when the user's cannot take a file:
/// Linux "/tmp/"; Windows the Temp folder of the Windows folder (where every
/// user may make files of their own), "" when the system cannot say where that is.
std::string systemTempDirectory();

/// Creates and holds a new file "MIR<hex>.TMP" with a random name in `directory` (which
/// ends in its separator) holding `size` bytes of `data`; picks another name when one is
/// taken, a bounded number of times. Holds nothing on failure, and `reason` (when given)
/// then gets the system's word for why.
TempFile createTempFile(const std::string& directory, const void* data, std::size_t size,
                        std::string* reason = nullptr);

/// A new random path "MIR<hex>.TMP" in `directory` (which ends in its separator) for
/// createTempFile to try; "" when none can be formed. Linux: 12 hex digits; Windows: GetTempFileNameW's 4.
std::string tempFileCandidate(const std::string& directory);

/// Deletes the files that games ended without a chance to clean up left in `directory` (which
/// ends in its separator). Linux: regular files named "MIR" + 12 upper-case hex digits + ".TMP",
/// of this user, that no running game holds; links are never followed. Windows: nothing, the
/// system deleted them as the game ended.
void sweepTempFiles(const std::string& directory);

} // namespace Platform
