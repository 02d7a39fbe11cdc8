// A music track's file, read by the track's streaming thread. Opened through
// the platform so that any path works: sf::Music::openFromFile takes narrow
// names that Windows reads in its ANSI code page, which cannot spell every
// user's temporary folder.
#pragma once

#include <SFML/System/InputStream.hpp>

#include <cstdio>
#include <string>

namespace Qorv
{

/// A read-only sf::InputStream over one file named by a UTF-8 path.
class FileStream : public sf::InputStream
{
public:
    /// A stream with no file; every read fails until open() succeeds.
    FileStream() = default;
    /// Closes the file.
    ~FileStream() override;
    /// Not copyable: the stream owns its open file.
    FileStream(const FileStream&) = delete;
    /// Not assignable, for the same reason.
    FileStream& operator=(const FileStream&) = delete;

    /// Opens `path` (UTF-8) for reading, closing any file opened before; false on failure.
    bool open(const std::string& path);
    /// Reads up to `size` bytes into `data`; the count read, or -1 on error.
    sf::Int64 read(void* data, sf::Int64 size) override;
    /// Moves to byte `position`; the new position, or -1 on error.
    sf::Int64 seek(sf::Int64 position) override;
    /// The current position, or -1 on error.
    sf::Int64 tell() override;
    /// The file's size in bytes, or -1 on error.
    sf::Int64 getSize() override;

private:
    void close();

    std::FILE* m_file = nullptr;
    sf::Int64 m_size = -1;
};

} // namespace Qorv
