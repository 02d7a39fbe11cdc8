// A log the game writes for checking and measuring it (the sound log, the step
// log). The game never waits for it and never stops for it: a log that cannot
// be opened or written is named once on the error stream and given up.
#pragma once

#include <cstdio>
#include <iosfwd>
#include <string>

namespace Platform
{

/// One log file, written a line at a time and flushed after each.
class LogFile
{
public:
    /// `what` names the log in messages ("the step log"); they go to `errors`.
    LogFile(std::string what, std::ostream& errors);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    /// Opens the file `path` (UTF-8) names, made or emptied; false, said once, when it cannot.
    bool open(const std::string& path);
    /// Writes `line` and a line end; the first failure is said and ends the log.
    void writeLine(const std::string& line);
    /// True while lines go to a file.
    bool isOpen() const;

private:
    void giveUp(const std::string& reason);

    std::string m_what;
    std::ostream& m_errors;
    std::string m_path;
    std::FILE* m_file = nullptr;
};

} // namespace Platform
