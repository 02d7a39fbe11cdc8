// Opening a file by a path of any characters.
#pragma once

#include <cstdio>
#include <string>

namespace Platform
{

/// Opens the file at `path` (UTF-8) for binary reading; null on failure. The file may be
/// open for writing and deleting elsewhere (a held TempFile), and can be deleted while open.
std::FILE* openForReading(const std::string& path);

} // namespace Platform
