// A recorded run played again, its digests checked step by step.
#pragma once

#include "app/ReplayFile.h"

#include <cstdint>
#include <ostream>
#include <string>

class Attempt;
class RunAssets;

/// Hands out a replay's action bits step by step, attempt by attempt, and
/// compares the game's digest with the recorded one wherever the recording
/// took one. The first difference ends the replay.
class ReplayPlayer
{
public:
    static constexpr int Matched = 0;   ///< exit code: played to its end, every digest the same
    static constexpr int Damaged = 2;   ///< exit code: the file cannot be played
    static constexpr int Differs = 3;   ///< exit code: the game went otherwise than recorded

    explicit ReplayPlayer(ReplayFile file);

    /// Attempt `number` is about to be made: sets the creature counter as the
    /// recording had it; false when the recording holds no such attempt.
    bool beginAttempt(int number);
    /// The action bits of the attempt's next step.
    std::uint32_t nextActions();
    /// `attempt` has run the step: checks the digest recorded after it; true
    /// while the replay goes on (a step is left and nothing differs).
    bool stepped(const Attempt& attempt);
    /// The attempt is over (`died`: its hero died): false when the recording's ended otherwise.
    bool endAttempt(bool died);
    /// Ends the replay before its end (a key, a button or a click).
    void stop() { m_stopped = true; }
    /// True until the replay is played out, differs or is stopped.
    bool goesOn() const;

    /// Plays the whole replay on `assets` without a window.
    void playHeadless(RunAssets& assets);
    /// Says how the replay of `path` went in one line on `out`; returns the exit code.
    int report(const std::string& path, std::ostream& out) const;

    std::int64_t stepsPlayed = 0;  ///< steps of the run played so far
    int checkpointsMatched = 0;    ///< digests found the same

private:
    const ReplayFile::AttemptRecord* current() const;

    ReplayFile m_file;
    std::size_t m_attempt = 0;  // index of the current attempt
    std::size_t m_run = 0;      // its run being played
    std::int64_t m_runStep = 0; // steps of that run played
    std::int64_t m_step = 0;    // steps of the attempt played
    std::size_t m_digest = 0;   // its next digest
    bool m_started = false;
    bool m_stopped = false;
    bool m_finished = false;  // every attempt played
    std::string m_difference;   // what differed, where
};
