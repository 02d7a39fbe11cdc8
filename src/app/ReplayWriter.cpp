/*
 * Encodes a run as a stream of tagged records gathered in m_ready until take() hands them over.
 * Equal steps pile up in an open run that exists only as a count and its action bits. closeRun
 * turns it into bytes; pause, digest, endAttempt and finish call it first so that their records
 * land after the steps they follow.
 */
#include "app/ReplayWriter.h"

#include "app/Fnv1a.h"

namespace
{

/// `value` as `count` bytes, lowest first.
std::string fixed(std::uint64_t value, int count)
{
    std::string bytes;
    // 0x0102 in 2 bytes gives 02 01, whatever the machine's own byte order.
    for (int i = 0; i < count; ++i)
        bytes += static_cast<char>((value >> (8 * i)) & 0xff);
    return bytes;
}

unsigned char tag(ReplayFile::Record record)
{
    return static_cast<unsigned char>(record);
}

} // namespace

ReplayWriter::ReplayWriter(const ReplayFile::Header& header) : m_checksum(Fnv1a::Start)
{
    put(std::string(ReplayFile::Magic, sizeof ReplayFile::Magic));
    put(fixed(ReplayFile::FormatVersion, 2));
    const std::string version = header.gameVersion.substr(0, ReplayFile::MaxVersionBytes);
    putByte(static_cast<unsigned char>(version.size()));
    put(version);
    put(fixed(header.resourceHash, 8));
    put(fixed(header.stepMicroseconds, 4));
}

void ReplayWriter::beginAttempt(int number, int firstCreatureId)
{
    // No closeRun here: endAttempt has to have closed the attempt before, or its last steps would
    // land in this one.
    putByte(tag(ReplayFile::Record::Attempt));
    putVarint(static_cast<std::uint64_t>(number));
    putVarint(static_cast<std::uint64_t>(firstCreatureId));
    attemptSteps = 0;
}

void ReplayWriter::step(std::uint32_t actions)
{
    // Closed before m_runActions changes, since the record takes its bits from there: actions 1,
    // 1, 2 write a run of two steps when the 2 arrives.
    if (m_runSteps > 0 && actions != m_runActions)
        closeRun();
    m_runActions = actions;
    ++m_runSteps;
    ++attemptSteps;
    ++runSteps;
}

void ReplayWriter::pause(ReplayFile::PauseCause cause)
{
    closeRun();
    putByte(tag(ReplayFile::Record::Pause));
    putByte(static_cast<unsigned char>(cause));
}

void ReplayWriter::digest(std::uint64_t digest)
{
    closeRun();
    putByte(tag(ReplayFile::Record::Digest));
    put(fixed(digest, 8));
}

void ReplayWriter::endAttempt(ReplayFile::EndReason reason)
{
    closeRun();
    putByte(tag(ReplayFile::Record::AttemptEnd));
    putByte(static_cast<unsigned char>(reason));
}

void ReplayWriter::finish()
{
    closeRun();
    // The checksum covers every byte before the end record.
    const std::uint64_t checksum = m_checksum;
    // From here each put moves m_checksum on, hence the copy.
    putByte(tag(ReplayFile::Record::End));
    putVarint(static_cast<std::uint64_t>(runSteps));
    put(fixed(checksum, 8));
}

std::string ReplayWriter::take()
{
    std::string bytes;
    bytes.swap(m_ready);
    return bytes;
}

void ReplayWriter::closeRun()
{
    if (m_runSteps == 0)
        return;
    putByte(tag(ReplayFile::Record::Steps));
    putVarint(static_cast<std::uint64_t>(m_runSteps));
    put(fixed(m_runActions, 4));
    m_runSteps = 0;
}

void ReplayWriter::put(const std::string& bytes)
{
    m_checksum = Fnv1a::add(m_checksum, bytes.data(), bytes.size());
    m_ready += bytes;
}

void ReplayWriter::putByte(unsigned char byte)
{
    put(std::string(1, static_cast<char>(byte)));
}

/// Seven bits a byte, lowest first, the top bit set on every byte but the last.
void ReplayWriter::putVarint(std::uint64_t value)
{
    std::string bytes;
    // 300 becomes 0xAC 0x02; a value below 0x80 is one byte, zero included.
    while (value >= 0x80)
    {
        bytes += static_cast<char>((value & 0x7f) | 0x80);
        value >>= 7;
    }
    bytes += static_cast<char>(value);
    put(bytes);
}
