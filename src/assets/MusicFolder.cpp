/*
 * Writes music data to a temporary file in the first folder that accepts it, and reports folders
 * that do not. create() tries its candidates through createIn(), which hands back an empty file
 * and a reason on failure. The first success fixes `folder`, and later calls use that folder
 * alone.
 */
#include "assets/MusicFolder.h"

#include <ostream>
#include <utility>

MusicFolder::MusicFolder(std::ostream& errors, std::string fallback)
    : m_errors(errors), m_fallback(std::move(fallback))
{
}

Platform::TempFile MusicFolder::createIn(const std::string& directory, const void* data, std::size_t size,
                                         std::string& reason) const
{
    if (directory.empty())
    {
        reason = "the system names none";
        return Platform::TempFile();
    }
    if (directory.size() > MaxFolderLength)
    {
        reason = "its name is longer than " + std::to_string(MaxFolderLength) + " characters";
        return Platform::TempFile();
    }
    Platform::sweepTempFiles(directory);
    return Platform::createTempFile(directory, data, size, &reason);
}

Platform::TempFile MusicFolder::create(const void* data, std::size_t size)
{
    // While both folders fail, `folder` stays empty, so the next call tries them both again.
    const std::string first = folder.empty() ? Platform::tempDirectory() : folder;
    std::string reason;
    Platform::TempFile file = createIn(first, data, size, reason);
    // An empty path is the sign of failure; the reason text matters only then.
    if (!file.path().empty())
    {
        folder = first;
        return file;
    }
    const std::string named = "the temporary folder \"" + first + "\" cannot hold the music (" + reason + ")";
    // Once a folder is chosen, a later failure is that folder's: no second move.
    if (folder.empty() && !m_fallback.empty() && m_fallback != first)
    {
        std::string fallbackReason;
        file = createIn(m_fallback, data, size, fallbackReason);
        if (!file.path().empty())
        {
            folder = m_fallback;
            m_errors << "Velmora: " << named << "; using \"" << m_fallback << "\" instead\n";
            // Set although the fallback worked: one message is the limit for this object, so a
            // later failure of the chosen folder is returned without a word.
            m_said = true;
            return file;
        }
        if (!m_said)
            m_errors << "Velmora: " << named << ", nor can \"" << m_fallback << "\" (" << fallbackReason << ")\n";
        m_said = true;
        return file;
    }
    if (!m_said)
        m_errors << "Velmora: " << named << "\n";
    m_said = true;
    return file;
}
