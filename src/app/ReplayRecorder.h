// Every run recorded as it goes.
#pragma once

#include "app/ReplayFile.h"
#include "app/ReplayWriter.h"

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

class Attempt;

/// Writes the run's replay into its files as the run goes: the steps, the
/// pauses, a digest of the game every ReplayFile::DigestSteps steps of an
/// attempt and at its end. The bytes reach the files at each digest, so a run
/// cut off loses at most a second. A file that cannot be written costs one
/// line and the recording into it, never the game.
class ReplayRecorder
{
public:
    static constexpr int KeptRuns = 3; ///< recorded runs kept in the state folder

    /// The header of this build of the game (its resources but the title's replay).
    static ReplayFile::Header thisGame();
    /// The name in the state folder of the recording `age` runs back (1 for the newest).
    static std::string runFileName(int age);
    /// Makes `folder` if need be and moves its recordings one run older (the
    /// oldest of KeptRuns goes); returns where this run's goes, or "" with one
    /// line on `errors`.
    static std::string nextRunFile(const std::string& folder, std::ostream& errors);

    /// Records into each of `paths` ("" ones are left out).
    ReplayRecorder(const std::vector<std::string>& paths, std::ostream& errors);
    /// Ends the files.
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    /// Attempt `number` is about to be made: the creature counter stands at its first id.
    void beginAttempt(int number);
    /// `attempt` has run a step with `actions`.
    void stepped(std::uint32_t actions, const Attempt& attempt);
    /// The last step paused for `cause`.
    void paused(ReplayFile::PauseCause cause);
    /// `attempt` is over: its hero died, or the window closed.
    void endAttempt(const Attempt& attempt, bool died);

private:
    void write();

    ReplayWriter m_writer;
    std::vector<std::FILE*> m_files;
    std::vector<std::string> m_paths;
    std::ostream& m_errors;
};
