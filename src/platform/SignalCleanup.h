// Removes the game's temporary files when the process ends where no destructor
// of ours gets to run: a signal (Ctrl+C, a closed terminal, kill, a crash) or a
// library calling exit(). Needed on Linux only: on Windows the system deletes
// the files as the process ends, however it ends (see TempFile.h).
#pragma once

#include <string>

namespace Platform
{

/// Deletes the file `path` should the process be ended by SIGINT, SIGTERM,
/// SIGHUP, SIGQUIT, by a crash (SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL) or by
/// exit() before the path is taken off the list. Main thread only. False when
/// the path is too long or the list is full. Windows: keeps no list, true.
bool addSignalCleanup(const std::string& path);

/// Takes one entry of `path` off that list again. Main thread only.
void removeSignalCleanup(const std::string& path);

} // namespace Platform
