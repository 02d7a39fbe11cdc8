// Where the music's temporary copies go. A temporary folder the player's
// environment names may be missing, read-only, a file or full: the game then
// says which folder and why, and uses the system's own temporary folder.
#pragma once

#include "platform/TempFile.h"

#include <cstddef>
#include <iosfwd>
#include <string>

/// Chooses the folder for the music's temporary files at the first file and
/// keeps it for the run.
class MusicFolder
{
public:
    static constexpr std::size_t MaxFolderLength = 2048; ///< the longest folder, separator included, taken

    /// The user's temporary folder first, then `fallback` (the system's); problems go to `errors`.
    explicit MusicFolder(std::ostream& errors, std::string fallback = Platform::systemTempDirectory());

    /// A new held temporary file of `size` bytes of `data`, after sweeping what killed games
    /// left beside it. Holds nothing when no folder takes it, which is then said once.
    Platform::TempFile create(const void* data, std::size_t size);

    std::string folder; ///< the folder the files go to, "" until the first is made

private:
    Platform::TempFile createIn(const std::string& directory, const void* data, std::size_t size,
                                std::string& reason) const;

    std::ostream& m_errors;
    std::string m_fallback;
    bool m_said = false;
};
