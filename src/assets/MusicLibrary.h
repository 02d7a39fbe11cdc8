// The run's two looping music tracks. Each one streams from a private
// temporary copy of its embedded Ogg Vorbis resource, held for as long as the
// track plays. The copies are deleted again when the library is released, or
// when a signal ends the game; on Windows the system deletes them however the
// game ends, and on Linux a later game deletes those of a game killed outright.
#pragma once

#include "assets/FileStream.h"
#include "assets/MusicFolder.h"
#include "platform/TempFile.h"

#include <SFML/Audio/Music.hpp>

#include <map>
#include <memory>
#include <string>

/// Owns the music tracks and the temporary files they stream from. A track reads
/// its file for as long as it exists, so files are closed and deleted only after the tracks.
/// loadTrack failures are std::runtime_error: the resource failures of
/// loadResourceBytes, "Resource creation failed!" when no temporary file can be
/// made, and "Could not open file" when the track cannot be opened.
class MusicLibrary
{
public:
    /// An empty library; its files go to `folder`'s choice, which says on its
    /// error stream why a temporary folder could not be used.
    explicit MusicLibrary(std::unique_ptr<MusicFolder> folder = nullptr);
    /// Releases everything, as releaseAll() does.
    ~MusicLibrary();
    /// Not copyable: each track and file has exactly one owner.
    MusicLibrary(const MusicLibrary&) = delete;
    /// Not assignable, for the same reason.
    MusicLibrary& operator=(const MusicLibrary&) = delete;

    /// Deletes the copies killed games left in the temporary directory, copies resource `id` to a new
    /// temporary file, (re)opens tracks[id] from it, sets it looping and returns it.
    sf::Music& loadTrack(int id);
    /// Destroys every track, then deletes every temporary file; calling it again does nothing.
    void releaseAll();

    std::map<int, sf::Music> tracks;      ///< open looping tracks by resource id
    std::map<int, Platform::TempFile> tempFiles; ///< the held temporary file each track streams from
    std::map<int, std::unique_ptr<Qorv::FileStream>> streams; ///< the open file each track reads
    std::unique_ptr<MusicFolder> folder; ///< where the temporary files go
};
