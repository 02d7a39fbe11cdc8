/*
 * Passes the run's sound calls on to the effects' mixer and the music library; the mixer is also
 * handed the music whenever levels are applied, in play and while paused.
 */
#include "app/RunAudio.h"

#include "hero/Hero.h"
#include "resources/ResourceIds.h"

#include <cmath>

RunAudio::RunAudio(std::ostream& errors) : effects(errors)
{
    music.loadTrack(Res::TitleTheme);
    music.loadTrack(Res::AttemptTheme);
}

void RunAudio::playTrack(int id)
{
    if (!effects.deviceOpen)
        return;
    music.start(id);
}

void RunAudio::stopTrack(int id)
{
    music.stop(id);
}

void RunAudio::listen(const Qorv::Hero& hero)
{
    effects.listen(hero.position, hero.heading);
}

void RunAudio::hear(const SoundEvents& events, const AudioLevels& levels, bool dialogueOpen, sf::Time now)
{
    // Levels come first, before this step's effects start.
    effects.apply(levels, music, dialogueOpen, now);
    effects.play(events, now);
}

void RunAudio::hearPaused(const AudioLevels& levels, sf::Time now)
{
    AudioLevels paused = levels;
    // Worked on a copy, so the player's own level stays: 50 becomes 15.
    paused.musicVolume = static_cast<int>(std::lround(paused.musicVolume * PausedMusicShare));
    effects.apply(paused, music, false, now);
}

void RunAudio::stopEffects(sf::Time now)
{
    effects.stopAll(now);
}

void RunAudio::release(sf::Time now)
{
    effects.stopAll(now);
    music.releaseAll();
}
