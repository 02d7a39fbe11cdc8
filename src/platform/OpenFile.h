// Opening a file by a path of any characters.
#pragma once

#include <cstdio>
#include <string>

namespace Platform
{

/// Opens the file at `path` (UTF-8) for binary reading; null on failure. The file
/// can still be deleted while it is open.
std::FILE* openForReading(const std::string& path);

} // namespace Platform
