// The run's sound: the effects' mixer and the music, for as long as the run lasts.
#pragma once

#include "assets/AudioLevels.h"
#include "assets/MusicLibrary.h"
#include "assets/SoundEvent.h"
#include "assets/SoundMixer.h"

#include <SFML/System/Time.hpp>

#include <iosfwd>

namespace Qorv
{
class Hero;
} // namespace Qorv

/// Owns the mixer and the music by value. The mixer is made first: the first
/// sound object opens the audio device, and the mixer is the one to say when
/// there is none.
class RunAudio
{
public:
    /// The music's share of its volume while the game is paused.
    static constexpr float PausedMusicShare = 0.3f;

    /// Opens the device (saying on `errors` when there is none) and loads the title's and the attempts' music.
    explicit RunAudio(std::ostream& errors);

    /// Starts track `id` with a fade-in, unless no sound device opened: a track that cannot be
    /// heard would only keep reporting its failures from its own thread.
    void playTrack(int id);
    /// Fades track `id` out and stops it.
    void stopTrack(int id);
    /// Puts the listener where the hero stands, facing its way.
    void listen(const Qorv::Hero& hero);
    /// Plays what a step wants heard at the player's `levels`, the music a little
    /// back while the dialogue box is open.
    void hear(const SoundEvents& events, const AudioLevels& levels, bool dialogueOpen, sf::Time now);
    /// The music at a share of the player's volume while paused, and no effects.
    void hearPaused(const AudioLevels& levels, sf::Time now);
    /// Stops every effect.
    void stopEffects(sf::Time now);
    /// Stops everything and lets go of the music's files.
    void release(sf::Time now);

    SoundMixer effects; ///< the effects, heard where they happen
    MusicLibrary music; ///< the title's and the attempts' music
};
