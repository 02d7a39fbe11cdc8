#include "assets/SoundMixer.h"

#include "assets/MusicLibrary.h"
#include "assets/ResourceBytes.h"
#include "assets/SoundEffects.h"

#include <SFML/Audio/Listener.hpp>
#include <SFML/System/Err.hpp>

#include <alc.h>

#include <cmath>
#include <ostream>
#include <sstream>
#include <stdexcept>

namespace
{

/// The clip's bytes, or none when the resource cannot be had.
Platform::EmbeddedBytes bytesOf(const SoundMixer::ClipSource& source, int id)
{
    try
    {
        return source ? source(id) : loadResourceBytes(id);
    }
    catch (const std::runtime_error&)
    {
        return Platform::EmbeddedBytes{nullptr, 0};
    }
}

} // namespace

SoundMixer::SoundMixer(std::ostream& errors, ClipSource source)
    : deviceOpen(false), listener(0.f, 0.f), log("the sound log", errors)
{
    // The audio library reports its own failures on its error stream; what the
    // player needs is one line of ours, so its words are kept out of the way.
    // Without a device it would report every call the clips and voices make.
    std::ostringstream libraryWords;
    std::streambuf* const libraryStream = sf::err().rdbuf(libraryWords.rdbuf());
    clips.resize(SfxCount);
    voices.resize(VoiceCount);
    for (int k = 0; k < SfxCount; ++k)
    {
        const int id = soundEffect(static_cast<Sfx>(k)).resource;
        const Platform::EmbeddedBytes bytes = bytesOf(source, id);
        decoded[static_cast<std::size_t>(k)] =
            bytes.data && bytes.size > 0 && clips[static_cast<std::size_t>(k)].loadFromMemory(bytes.data, bytes.size);
        if (!decoded[static_cast<std::size_t>(k)])
            errors << "Velmora: the sound effect of resource " << id << " does not decode; it stays silent\n";
    }
    sf::err().rdbuf(libraryStream);
    // The clips above made the library open its device, if there is one.
    deviceOpen = alcGetCurrentContext() != nullptr;
    if (!deviceOpen)
    {
        // Every further call would fail, and the library reports each failure
        // from whichever thread makes it.
        errors << "Velmora: no sound device could be opened; the game plays without sound\n";
        return;
    }
    for (sf::Sound& voice : voices)
    {
        voice.setMinDistance(NearDistance);
        voice.setAttenuation(1.f);
    }
    sf::Listener::setUpVector(0.f, 1.f, 0.f);
    listen(listener, 0.f);
}

SoundMixer::~SoundMixer()
{
    if (!deviceOpen)
        return;
    for (sf::Sound& voice : voices)
    {
        voice.stop();
        voice.resetBuffer();
    }
}

sf::Vector2f SoundMixer::facing(float heading)
{
    return sf::Vector2f(-std::sin(heading), -std::cos(heading));
}

sf::Vector2f SoundMixer::rightOf(float heading)
{
    return sf::Vector2f(std::cos(heading), -std::sin(heading));
}

void SoundMixer::listen(sf::Vector2f hero, float heading)
{
    listener = hero;
    if (!deviceOpen)
        return;
    const sf::Vector2f ahead = facing(heading);
    sf::Listener::setPosition(hero.x, EarHeight, hero.y);
    sf::Listener::setDirection(ahead.x, 0.f, ahead.y);
}

float SoundMixer::nextPitch()
{
    m_seed = m_seed * 1664525u + 1013904223u;
    const float unit = static_cast<float>(m_seed >> 8) / static_cast<float>(1u << 24);
    return 1.f + PitchSpread * (unit - 0.5f);
}

int SoundMixer::play(const SoundEvents& events, sf::Time now)
{
    int started = 0;
    for (const SoundEvent& event : events)
    {
        const std::size_t k = static_cast<std::size_t>(event.effect);
        if (!deviceOpen || !decoded[k])
            continue;
        const SoundEffect& kind = soundEffect(event.effect);
        const float pitch = kind.varied ? nextPitch() : 1.f;
        float distance = 0.f;
        if (event.placed)
            distance = std::hypot(event.position.x - listener.x, event.position.z - listener.y);
        const sf::Time length = sf::seconds(clips[k].getDuration().asSeconds() / pitch);
        const VoicePool::Grant grant =
            pool.request(static_cast<int>(k), now, length, distance, kind.maxCopies, sf::milliseconds(kind.holdOffMs));
        if (grant.voice < 0)
            continue;
        sf::Sound& voice = voices[static_cast<std::size_t>(grant.voice)];
        voice.stop();
        voice.setBuffer(clips[k]);
        voice.setPitch(pitch);
        voice.setRelativeToListener(!event.placed);
        if (event.placed)
            voice.setPosition(event.position.x, event.position.y, event.position.z);
        else
            voice.setPosition(0.f, 0.f, 0.f);
        m_voiceVolume[static_cast<std::size_t>(grant.voice)] = kind.volume;
        voice.setVolume(kind.volume * effectsVolume * MixGain);
        voice.play();
        ++started;
        if (log.isOpen())
            log.writeLine(std::to_string(sinceOpened.getElapsedTime().asMicroseconds()) + ' ' +
                          std::to_string(kind.resource));
    }
    return started;
}

void SoundMixer::apply(const AudioLevels& levels, MusicLibrary& music, bool dialogueOpen, sf::Time now)
{
    if (!deviceOpen)
        return;
    sf::Listener::setGlobalVolume(levels.muted ? 0.f : 100.f);
    if (effectsVolume != static_cast<float>(levels.effectsVolume))
    {
        effectsVolume = static_cast<float>(levels.effectsVolume);
        for (std::size_t v = 0; v < voices.size(); ++v)
            voices[v].setVolume(m_voiceVolume[v] * effectsVolume * MixGain);
    }
    bool bigMoment = dialogueOpen;
    for (int k = 0; k < SfxCount && !bigMoment; ++k)
        bigMoment = soundEffect(static_cast<Sfx>(k)).ducks && pool.playing(k, now);
    const float musicVolume = static_cast<float>(levels.musicVolume) * (bigMoment ? DuckedMusic : 1.f);
    for (auto& entry : music.tracks)
        if (entry.second.getVolume() != musicVolume)
            entry.second.setVolume(musicVolume);
}

void SoundMixer::stopAll(sf::Time now)
{
    pool.silence(now);
    if (!deviceOpen)
        return;
    for (sf::Sound& voice : voices)
        voice.stop();
}

bool SoundMixer::openLog(const std::string& path)
{
    return log.open(path);
}
