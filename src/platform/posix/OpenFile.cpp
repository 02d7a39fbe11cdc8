#include "platform/OpenFile.h"

namespace Platform
{

// File names here are bytes, and UTF-8 ones open as they are.
std::FILE* openForReading(const std::string& path)
{
    return std::fopen(path.c_str(), "rb");
}

} // namespace Platform
