#include "platform/OpenFile.h"

#include "platform/win32/WideString.h"

namespace Platform
{

// By wide name: a narrow one would go through the ANSI code page, which cannot
// spell every folder name ("日本" on a Western system, for one).
std::FILE* openForReading(const std::string& path)
{
    return _wfopen(toWide(path).c_str(), L"rb");
}

} // namespace Platform
