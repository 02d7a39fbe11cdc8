/*
 * Answers SFML's stream calls from one C file handle, with -1 for a failure. Opening measures the
 * file by seeking to its end and back, and closing returns the object to its empty state, so it
 * can be opened again.
 */
#include "assets/FileStream.h"

#include "platform/OpenFile.h"

namespace Qorv
{

FileStream::~FileStream()
{
    close();
}

bool FileStream::open(const std::string& path)
{
    close();
    m_file = Platform::openForReading(path);
    if (!m_file)
        return false;
    // The track's file never changes while it streams, so its size is read once.
    if (std::fseek(m_file, 0, SEEK_END) != 0)
    {
        close();
        return false;
    }
    m_size = std::ftell(m_file);
    if (m_size < 0 || std::fseek(m_file, 0, SEEK_SET) != 0)
    {
        close();
        return false;
    }
    return true;
}

sf::Int64 FileStream::read(void* data, sf::Int64 size)
{
    if (!m_file || size < 0)
        return -1;
    const std::size_t count = std::fread(data, 1, static_cast<std::size_t>(size), m_file);
    // A short count at the end of the file is no error; ferror tells the two apart.
    return std::ferror(m_file) ? -1 : static_cast<sf::Int64>(count);
}

sf::Int64 FileStream::seek(sf::Int64 position)
{
    // The end itself, position == m_size, is allowed.
    if (!m_file || position < 0 || position > m_size)
        return -1;
    if (std::fseek(m_file, static_cast<long>(position), SEEK_SET) != 0)
        return -1;
    return position;
}

sf::Int64 FileStream::tell()
{
    return m_file ? static_cast<sf::Int64>(std::ftell(m_file)) : -1;
}

sf::Int64 FileStream::getSize()
{
    return m_file ? m_size : -1;
}

void FileStream::close()
{
    if (m_file)
        std::fclose(m_file);
    m_file = nullptr;
    m_size = -1;
}

} // namespace Qorv
