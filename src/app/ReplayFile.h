// A recorded run of the game, as read back from its file (doc/replay-format.md).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// What a replay file holds: the header that says which game made it, then each
/// attempt of the run with its steps' action bits, its pauses and the digests
/// of the game's state taken as it went. Files come from outside: `read` checks
/// every byte and says in one line what is wrong with a damaged one.
class ReplayFile
{
public:
    static constexpr char Magic[8] = {'V', 'E', 'L', 'M', 'R', 'E', 'P', '\x1a'}; ///< the file's first bytes
    static constexpr std::uint16_t FormatVersion = 1; ///< the layout this game writes and reads
    static constexpr std::size_t MaxBytes = 16u << 20; ///< larger files are refused unread
    static constexpr std::int64_t MaxSteps = 60ll * 60 * 60 * 24; ///< a day of steps: more is no recorded game
    static constexpr std::size_t MaxVersionBytes = 32; ///< longest game version text
    static constexpr int MaxAttempts = 1000000;        ///< most attempts of one run
    static constexpr int DigestSteps = 60;             ///< steps between two digests of an attempt

    /// The records' first bytes.
    enum class Record : unsigned char
    {
        Attempt = 1,    ///< an attempt starts: its number and the first creature id it hands out
        Steps = 2,      ///< that many steps with these action bits
        Pause = 3,      ///< the step before paused, for this cause
        Digest = 4,     ///< the game's state after the step before
        AttemptEnd = 5, ///< the attempt is over, for this reason
        End = 0x7f      ///< the run's end: its step count and the checksum of the bytes before
    };

    /// Why a step paused the game.
    enum class PauseCause : unsigned char
    {
        Asked = 0,    ///< the pause key or button
        FocusLost = 1, ///< the window lost the focus
        PadLost = 2   ///< the pad in use was unplugged
    };

    /// Why an attempt ended.
    enum class EndReason : unsigned char
    {
        Died = 0,  ///< the hero died; the next attempt follows
        Closed = 1 ///< the window closed
    };

    /// Which game made the file: a replay plays only on the same game.
    struct Header
    {
        std::string gameVersion;        ///< the game's version text
        std::uint64_t resourceHash = 0; ///< hash of every embedded resource (the level among them)
        std::uint32_t stepMicroseconds = 0; ///< the length of a step the time stamps count in
    };

    /// Steps in a row with the same action bits.
    struct Run
    {
        std::int64_t steps;     ///< how many (at least one)
        std::uint32_t actions;  ///< their action bits
    };

    /// Something that happened after a step of an attempt (counted from 1).
    struct Checkpoint
    {
        std::int64_t step;   ///< after this step
        std::uint64_t value; ///< the digest, or the pause's cause
    };

    /// One attempt of the run.
    struct AttemptRecord
    {
        int number = 0;          ///< the attempt's number in the run, from 1
        int firstCreatureId = 0; ///< the creature id counter when the attempt started
        std::vector<Run> runs;   ///< the steps, in order
        std::vector<Checkpoint> digests; ///< the state digests, by step
        std::vector<Checkpoint> pauses;  ///< the steps that paused, with their causes
        std::int64_t steps = 0;  ///< steps of the attempt
        EndReason end = EndReason::Closed; ///< why it ended
    };

    Header header;                       ///< which game made it
    std::vector<AttemptRecord> attempts; ///< the run's attempts in order
    std::int64_t steps = 0;              ///< steps of the whole run

    /// The file in `bytes` (all of it), or nothing with `problem` saying in a few
    /// words what is wrong and where.
    static std::optional<ReplayFile> parse(const std::string& bytes, std::string& problem);
    /// The file at `path`, or nothing with `problem` saying what is wrong (missing,
    /// unreadable, too large or damaged).
    static std::optional<ReplayFile> read(const std::string& path, std::string& problem);
    /// Empty when a game with `running` can play this file, else what differs.
    std::string mismatch(const Header& running) const;
};
