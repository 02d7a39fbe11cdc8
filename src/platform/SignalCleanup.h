// Removes the game's temporary files when the process is ended by a signal
// (Ctrl+C, a closed terminal, kill), where no destructor gets to run.
#pragma once

#include <string>

namespace Platform
{

/// Deletes the file `path` should the process be ended by SIGINT, SIGTERM or
/// SIGHUP. Main thread only. False when the path is too long or the list is full.
bool addSignalCleanup(const std::string& path);

/// Takes one entry of `path` off that list again. Main thread only.
void removeSignalCleanup(const std::string& path);

} // namespace Platform
