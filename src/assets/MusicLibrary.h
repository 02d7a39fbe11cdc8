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
#include <SFML/System/Clock.hpp>
#include <SFML/System/Time.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>

/// Owns the music tracks and the temporary files they stream from, and fades
/// each track in where it starts and out where it stops: a track cut in one
/// sample clicks. A track reads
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

    static constexpr int FadeMs = 40;   ///< a track fades in or out over this long
    static constexpr int SettleMs = 60; ///< after its fade-out a track plays on silent this long: the audio
                                        ///< output mixes a little ahead, and its last quiet samples are still to come

    /// Deletes the copies killed games left in the temporary directory, copies resource `id` to a new
    /// temporary file, (re)opens tracks[id] from it, sets it looping and returns it.
    sf::Music& loadTrack(int id);
    /// Destroys every track (fading out those that play, waiting for it), then
    /// deletes every temporary file; calling it again does nothing.
    void releaseAll();

    /// Starts track `id` from its beginning, fading it in; a track still fading
    /// out (or playing) fades out first and starts again once silent.
    void start(int id);
    /// Fades track `id` out and stops it once it is silent.
    void stop(int id);
    /// Sets every track's volume to `volume` (0..100) times its fade, and stops
    /// (or starts again) the tracks whose fade-out has played. Called every step.
    void update(float volume);
    /// Track `id`'s share of the volume now, by its fade: 1 without one.
    float fadeGain(int id) const;

    /// Where the fades take their time from: real time unless a test sets it.
    std::function<sf::Time()> clock;

    std::map<int, sf::Music> tracks;      ///< open looping tracks by resource id
    std::map<int, Platform::TempFile> tempFiles; ///< the held temporary file each track streams from
    std::map<int, std::unique_ptr<Qorv::FileStream>> streams; ///< the open file each track reads
    std::unique_ptr<MusicFolder> folder; ///< where the temporary files go

private:
    /// A track's fade under way.
    struct Fade
    {
        sf::Time from;        // when it began
        float fromGain = 0.f; // the track's share of the volume then
        bool in = true;       // up to full volume, else down to silence and a stop
        bool again = false;   // a fade-out to be followed by a fresh start
    };
    float gainOf(const Fade& fade, sf::Time now) const;
    sf::Time now() const;

    std::map<int, Fade> m_fades;
    float m_volume = 100.f; // as last given to update()
    sf::Clock m_realTime;
};
