// Where the player's settings live and how their file is read and replaced.
// A rewrite goes to a new file beside the old one that is then renamed over
// it, so a crash, a power loss or a full disk leaves the old file or the new
// one, never half of either.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace Platform
{

/// The folder of the game's settings with its trailing separator, UTF-8; "" when the
/// system names none. Linux: $XDG_CONFIG_HOME/velmora/ when that is an absolute path,
/// else $HOME/.config/velmora/ (the password database's home when HOME is unset or
/// empty). Windows: %APPDATA%\Velmora\ (the roaming application data folder when
/// APPDATA is unset).
std::string settingsFolder();

/// What reading a small file gave.
enum class ReadResult
{
    Read,       ///< the whole file is in the bytes
    Truncated,  ///< the file is larger than asked for; the bytes hold its beginning
    Missing,    ///< neither the file nor (perhaps) its folder exists
    NotRegular, ///< the name is taken by a folder, a device, a pipe or the like, left unopened or unread
    Failed      ///< the file is there but could not be read; the error names why
};

/// Reads at most `maxBytes` of the regular file `path` (UTF-8) into `bytes`, never
/// blocking on a pipe or a device; `error` says why when it gives Failed.
ReadResult readSmallFile(const std::string& path, std::size_t maxBytes, std::string& bytes, std::string& error);

/// Makes `folder` (UTF-8) and its missing parents (private to the user where new),
/// writes `bytes` to a new file beside `path` (which is in `folder`) readable and
/// writable by the user alone (0600 on Linux), flushes it to the disk and renames
/// it over `path` (on Linux over the file a link at `path` leads to, so the link
/// stays). On failure `path` is as it was, no new file is left, and `error` says
/// what failed; returns true on success.
bool replaceFile(const std::string& folder, const std::string& path, const std::string& bytes, std::string& error);

/// The line end of a settings file this system's editors expect, for a file that has none
/// yet: "\n" on Linux, "\r\n" on Windows (Notepad before Windows 10 1809 shows a file of
/// bare line feeds as one line).
const char* defaultLineEnd();

/// True when the player has made `path` (UTF-8) read-only, to be read and never written:
/// Linux: the file it leads to, or its folder, is there with no write permission for anyone
/// or none for this user; Windows: the file has the read-only attribute.
bool isReadOnly(const std::string& path);

/// Deletes the new file a game that died while replacing `path` (UTF-8) left beside it,
/// but never one a running game is still writing. On Linux replaceFile's own new file
/// goes with a signal that ends the game (see SignalCleanup.h); only SIGKILL or a
/// power loss leaves one, and Windows leaves one when a game is ended by force.
void removeLeftoverNewFile(const std::string& path);

/// The folder of the game's state (the recorded runs) with its trailing separator,
/// UTF-8; "" when the system names none. Linux: $XDG_STATE_HOME/velmora/ when that
/// is an absolute path, else $HOME/.local/state/velmora/. Windows:
/// %LOCALAPPDATA%\Velmora\ (the local application data folder when unset).
std::string stateFolder();
/// Makes `folder` (UTF-8) and its missing parents as replaceFile does; `error`
/// says why when it gives false.
bool makeFolder(const std::string& folder, std::string& error);
/// A new empty file at `path` (UTF-8) open for writing bytes, readable and writable
/// by the user alone (0600 on Linux), in place of any file there; null with
/// `error` saying why when it cannot be made.
std::FILE* createFile(const std::string& path, std::string& error);
/// Renames the file `from` to `to` (UTF-8), in place of any file there; false when
/// `from` is missing or the rename fails.
bool renameFile(const std::string& from, const std::string& to);

} // namespace Platform
