/*
 * Turns a replay file's bytes into attempts, or into one line saying what is wrong. A reader walks
 * the bytes once and keeps the first problem it meets; the parser checks it before trusting what
 * it read, and hands nothing out once it is set. After the header, records fill the open attempt
 * until the end record, whose checksum and step count must agree with what came before. Comparing
 * the header with the running game is a separate step, left to the caller.
 */
#include "app/ReplayFile.h"

#include "app/Fnv1a.h"
#include "platform/SettingsStore.h"

#include <cstring>

namespace
{

/// Reads a file's bytes in order; the first thing wrong stops it for good.
class Reader
{
public:
    explicit Reader(const std::string& bytes) : m_bytes(bytes) {}

    bool failed() const { return !m_problem.empty(); }
    bool atEnd() const { return m_at == m_bytes.size(); }
    std::size_t at() const { return m_at; }
    const std::string& problem() const { return m_problem; }

    /// Stops with `what`, said where the record at `where` begins.
    void fail(const std::string& what, std::size_t where)
    {
        // A later complaint, often a result of the first, does not replace it.
        if (m_problem.empty())
            m_problem = what + " at byte " + std::to_string(where);
    }

    // Reads `count` bytes, at most 8, lowest first: 34 12 in hex gives 0x1234. Too few bytes left
    // give 0 and set the problem, so a 0 means something only while failed() is false.
    std::uint64_t fixed(int count)
    {
        // m_at never passes the size, so the subtraction cannot wrap, where adding to m_at could.
        if (m_bytes.size() - m_at < static_cast<std::size_t>(count))
        {
            cutOff();
            return 0;
        }
        std::uint64_t value = 0;
        // Through unsigned char first: a plain char may be signed, and a byte from 0x80 up would
        // then fill the higher bits with ones.
        for (int i = 0; i < count; ++i)
            value |= static_cast<std::uint64_t>(static_cast<unsigned char>(m_bytes[m_at + i])) << (8 * i);
        m_at += static_cast<std::size_t>(count);
        return value;
    }

    // Seven bits a byte, lowest first, the top bit set while more follow: AC 02 in hex gives 0x2C
    // + (2 << 7) = 300. Cut off midway, it returns what it has so far, with the problem set.
    std::uint64_t varint()
    {
        const std::size_t start = m_at;
        std::uint64_t value = 0;
        for (int shift = 0; shift < 64; shift += 7)
        {
            if (failed())
                return 0;
            const std::uint64_t byte = fixed(1);
            // Nine bytes have filled 63 bits, so the tenth has room for one: above 1 it would
            // overflow or ask for an eleventh byte.
            if (shift == 63 && byte > 1)
                break;
            value |= (byte & 0x7f) << shift;
            if (!(byte & 0x80))
                return value;
        }
        fail("a number too long", start);
        return 0;
    }

    std::string text(std::size_t size)
    {
        if (m_bytes.size() - m_at < size)
        {
            cutOff();
            return "";
        }
        std::string piece = m_bytes.substr(m_at, size);
        m_at += size;
        return piece;
    }

private:
    void cutOff()
    {
        if (m_problem.empty())
            m_problem = "cut off after " + std::to_string(m_bytes.size()) + " bytes";
        // Moved to the end, so that any later read of a byte or more fails too.
        m_at = m_bytes.size();
    }

    // Refers to the caller's string, which must outlive the reader.
    const std::string& m_bytes;
    std::size_t m_at = 0;
    std::string m_problem;
};

using Record = ReplayFile::Record;

bool printable(const std::string& text)
{
    // Where char is signed, bytes from 0x80 up are negative and fail the first test; where it is
    // not, they fail the second.
    for (const char c : text)
        if (c < 0x20 || c > 0x7e)
            return false;
    return true;
}

} // namespace

std::optional<ReplayFile> ReplayFile::parse(const std::string& bytes, std::string& problem)
{
    if (bytes.size() > MaxBytes)
    {
        problem = "larger than " + std::to_string(MaxBytes >> 20) + " MiB";
        return std::nullopt;
    }
    Reader in(bytes);
    // The size is compared first, so that memcmp does not read past a short file.
    if (bytes.size() < sizeof Magic || std::memcmp(bytes.data(), Magic, sizeof Magic) != 0)
    {
        problem = "not a replay file";
        return std::nullopt;
    }
    in.text(sizeof Magic);
    const std::uint64_t format = in.fixed(2);
    // Judged before the rest is read, since another version may lay it out differently. A file cut
    // off here goes on with its problem kept, and is refused at the end.
    if (!in.failed() && format != FormatVersion)
    {
        problem = "format version " + std::to_string(format) + ", this game reads version " +
                  std::to_string(FormatVersion);
        return std::nullopt;
    }
    ReplayFile file;
    const std::size_t versionAt = in.at();
    const std::uint64_t versionBytes = in.fixed(1);
    if (versionBytes > MaxVersionBytes)
        in.fail("a game version of " + std::to_string(versionBytes) + " bytes", versionAt);
    file.header.gameVersion = in.failed() ? "" : in.text(static_cast<std::size_t>(versionBytes));
    if (!in.failed() && !printable(file.header.gameVersion))
        in.fail("a game version that is not text", versionAt);
    file.header.resourceHash = in.fixed(8);
    file.header.stepMicroseconds = static_cast<std::uint32_t>(in.fixed(4));

    // Points into file.attempts, which may move its elements as it grows. An attempt is added only
    // while this is null, and it is set anew right after.
    AttemptRecord* attempt = nullptr; // the open attempt
    bool ended = false;
    while (!in.failed() && !in.atEnd() && !ended)
    {
        const std::size_t where = in.at();
        const auto record = static_cast<Record>(in.fixed(1));
        if (record == Record::Attempt)
        {
            const std::uint64_t number = in.varint();
            const std::uint64_t firstId = in.varint();
            // Numbers run 1, 2, 3 without gaps. This limit and the one on the id keep both within
            // an int for the casts below.
            if (attempt)
                in.fail("an attempt that starts before the one before has ended", where);
            else if (number != file.attempts.size() + 1 || number > MaxAttempts)
                in.fail("attempt " + std::to_string(number) + " where " + std::to_string(file.attempts.size() + 1) +
                            " was due",
                        where);
            else if (firstId < 1 || firstId > (1u << 30))
                in.fail("a first creature id of " + std::to_string(firstId), where);
            if (in.failed())
                break;
            file.attempts.emplace_back();
            attempt = &file.attempts.back();
            attempt->number = static_cast<int>(number);
            attempt->firstCreatureId = static_cast<int>(firstId);
            continue;
        }
        if (record == Record::End)
        {
            const std::uint64_t steps = in.varint();
            const std::uint64_t stored = in.fixed(8);
            if (in.failed())
                break;
            // The checksum covers the bytes before this record, its own first byte left out.
            if (attempt)
                in.fail("the end while an attempt is open", where);
            else if (stored != Fnv1a::add(Fnv1a::Start, bytes.data(), where))
                in.fail("damaged: its checksum differs", where);
            else if (steps != static_cast<std::uint64_t>(file.steps))
                in.fail("an end that counts " + std::to_string(steps) + " steps of " + std::to_string(file.steps),
                        where);
            ended = true;
            continue;
        }
        if (!attempt)
        {
            in.fail("a record outside any attempt", where);
            break;
        }
        switch (record)
        {
        case Record::Steps:
        {
            const std::uint64_t count = in.varint();
            const auto actions = static_cast<std::uint32_t>(in.fixed(4));
            if (in.failed())
                break;
            // file.steps never passes MaxSteps, so the difference is not negative and may be cast.
            // With 5183990 of the 5184000 steps used, a run of 10 passes and one of 11 is refused.
            // The count is compared before it is narrowed.
            if (count < 1 || count > static_cast<std::uint64_t>(MaxSteps - file.steps))
            {
                in.fail(count < 1 ? "a run of no steps" : "more than " + std::to_string(MaxSteps) + " steps", where);
                break;
            }
            attempt->runs.push_back(Run{static_cast<std::int64_t>(count), actions});
            attempt->steps += static_cast<std::int64_t>(count);
            file.steps += static_cast<std::int64_t>(count);
            break;
        }
        case Record::Pause:
        {
            const std::uint64_t cause = in.fixed(1);
            if (!in.failed() && cause > static_cast<std::uint64_t>(PauseCause::PadLost))
                in.fail("a pause of unknown cause " + std::to_string(cause), where);
            else if (!in.failed() && attempt->steps == 0)
                in.fail("a pause before the attempt's first step", where);
            // The step is the attempt's count so far: after runs of 50 and 10 steps it is 60. A
            // value just refused is stored too, but goes with the whole file.
            attempt->pauses.push_back(Checkpoint{attempt->steps, cause});
            break;
        }
        case Record::Digest:
        {
            const std::uint64_t digest = in.fixed(8);
            if (!in.failed() && attempt->steps == 0)
                in.fail("a digest before the attempt's first step", where);
            attempt->digests.push_back(Checkpoint{attempt->steps, digest});
            break;
        }
        case Record::AttemptEnd:
        {
            const std::uint64_t reason = in.fixed(1);
            if (!in.failed() && reason > static_cast<std::uint64_t>(EndReason::Closed))
                in.fail("an attempt's end of unknown reason " + std::to_string(reason), where);
            attempt->end = static_cast<EndReason>(reason);
            // Closes the attempt: until another starts, the end record is the only other one
            // accepted.
            attempt = nullptr;
            break;
        }
        default:
            in.fail("an unknown record " + std::to_string(static_cast<int>(record)), where);
        }
    }
    // A file cut exactly between two records reads without a problem up to here; the end record it
    // lacks gives it away.
    if (!in.failed() && !ended)
        in.fail("no end record (cut off?)", bytes.size());
    if (!in.failed() && !in.atEnd())
        in.fail(std::to_string(bytes.size() - in.at()) + " bytes after the end", in.at());
    if (in.failed())
    {
        problem = in.problem();
        return std::nullopt;
    }
    return file;
}

std::optional<ReplayFile> ReplayFile::read(const std::string& path, std::string& problem)
{
    std::string bytes, error;
    // The size limit goes along with the path, so an oversized file is reported without being
    // parsed.
    switch (Platform::readSmallFile(path, MaxBytes, bytes, error))
    {
    case Platform::ReadResult::Read:
        return parse(bytes, problem);
    case Platform::ReadResult::Truncated:
        problem = "larger than " + std::to_string(MaxBytes >> 20) + " MiB";
        break;
    case Platform::ReadResult::Missing:
        problem = "no such file";
        break;
    case Platform::ReadResult::NotRegular:
        problem = "not a file";
        break;
    case Platform::ReadResult::Failed:
        problem = error;
        break;
    }
    return std::nullopt;
}

// Names the first difference alone, the game's version before its data and its step length.
std::string ReplayFile::mismatch(const Header& running) const
{
    if (header.gameVersion != running.gameVersion)
        return "recorded by Velmora " + header.gameVersion + ", this is Velmora " + running.gameVersion;
    if (header.resourceHash != running.resourceHash)
        return "recorded with other game data (level, pictures or sounds)";
    if (header.stepMicroseconds != running.stepMicroseconds)
        return "recorded with steps of " + std::to_string(header.stepMicroseconds) + " us, this game's are " +
               std::to_string(running.stepMicroseconds) + " us";
    return "";
}
