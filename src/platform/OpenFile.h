// Opening a file by a path of any characters, and a log's file without waiting for its reader.
#pragma once

#include <cstdio>
#include <string>

namespace Platform
{

/// Opens the file at `path` (UTF-8) for binary reading; null on failure. The file may be
/// open for writing and deleting elsewhere (a held TempFile), and can be deleted while open.
std::FILE* openForReading(const std::string& path);

/// Opens the file at `path` (UTF-8) for writing text, made or emptied, without ever
/// waiting at the opening: a FIFO no program reads fails at once. Null on failure,
/// with `error` saying why.
std::FILE* openForWriting(const std::string& path, std::string& error);

} // namespace Platform
