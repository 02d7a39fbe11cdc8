// Writes a replay file as the run goes (doc/replay-format.md).
#pragma once

#include "app/ReplayFile.h"

#include <cstdint>
#include <string>

/// Turns the run's steps and events into a replay file's bytes, record by
/// record, steps with equal action bits merged into one record. The bytes
/// are handed out as they are ready, so a file can be written as it goes.
class ReplayWriter
{
public:
    /// Starts the file with the header of the game `header` describes.
    explicit ReplayWriter(const ReplayFile::Header& header);

    /// Attempt `number` starts, its first creature getting id `firstCreatureId`.
    void beginAttempt(int number, int firstCreatureId);
    /// One step with `actions`.
    void step(std::uint32_t actions);
    /// The step before paused for `cause`.
    void pause(ReplayFile::PauseCause cause);
    /// The game's state after the step before was `digest`.
    void digest(std::uint64_t digest);
    /// The attempt is over for `reason`.
    void endAttempt(ReplayFile::EndReason reason);
    /// Ends the file: nothing more may be added.
    void finish();

    /// The bytes ready since the last call (steps still being merged wait).
    std::string take();

    std::int64_t attemptSteps = 0; ///< steps of the current attempt
    std::int64_t runSteps = 0;     ///< steps of the whole run

private:
    void closeRun();
    void put(const std::string& bytes);
    void putByte(unsigned char byte);
    void putVarint(std::uint64_t value);

    std::string m_ready;          // bytes not yet taken
    std::uint64_t m_checksum;     // of every byte put so far
    std::int64_t m_runSteps = 0;  // steps of the open run
    std::uint32_t m_runActions = 0;
};
