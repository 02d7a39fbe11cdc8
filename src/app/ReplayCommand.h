// The replay words of the game's command line.
#pragma once

#include <ostream>
#include <string>

/// Reads "--record FILE", "--replay FILE" and "--check" out of the command
/// line, leaving the other words as they were for the rest of the game. A file
/// name with spaces is put in double quotes. A word missing its file costs one
/// line on the error stream and counts as not given.
class ReplayCommand
{
public:
    /// The replay words of `commandLine` (words joined by single spaces); what is wrong goes to `errors`.
    static ReplayCommand read(const std::string& commandLine, std::ostream& errors);

    std::string recordPath; ///< where to record the run, or ""
    std::string replayPath; ///< the replay to play, or ""
    bool check = false;     ///< play the replay without a window, only checking its digests
    std::string rest;       ///< the other words, joined by single spaces
};
