#include "platform/LogFile.h"

#include "platform/OpenFile.h"

#include <cerrno>
#include <cstring>
#include <ostream>
#include <utility>

namespace Platform
{

LogFile::LogFile(std::string what, std::ostream& errors) : m_what(std::move(what)), m_errors(errors)
{
}

LogFile::~LogFile()
{
    if (m_file)
        std::fclose(m_file);
}

bool LogFile::open(const std::string& path)
{
    if (m_file)
        std::fclose(m_file);
    m_file = nullptr;
    m_path = path;
    // An empty name would be reported as a missing file, with nothing to show which.
    std::string error = "the name is empty";
    if (!path.empty())
        m_file = openForWriting(path, error);
    if (!m_file)
        giveUp(error);
    return m_file != nullptr;
}

void LogFile::writeLine(const std::string& line)
{
    if (!m_file)
        return;
    errno = 0;
    // Flushed line by line: a reader follows the game as it plays, and the
    // first full disk or vanished reader shows at once.
    if (std::fwrite(line.data(), 1, line.size(), m_file) != line.size() || std::fputc('\n', m_file) == EOF ||
        std::fflush(m_file) != 0)
    {
        const int code = errno;
        // The stream's buffer is given up with it: closing would only try to write it again.
        std::fclose(m_file);
        m_file = nullptr;
        giveUp(code != 0 ? std::strerror(code) : "a write failed");
    }
}

bool LogFile::isOpen() const
{
    return m_file != nullptr;
}

void LogFile::giveUp(const std::string& reason)
{
    m_errors << "Velmora: cannot write " << m_what << " " << m_path << " (" << reason
             << "); the game goes on without it\n";
}

} // namespace Platform
