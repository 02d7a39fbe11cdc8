/*
 * Turns batches of sound events into playing voices and holds their summed loudness under a
 * ceiling. The constructor decodes the clips and measures their loudness block by block; play()
 * asks the pool for a seat, voiceFor() maps the seat to a voice, and m_playing keeps what the
 * limiter needs to know about it. setVolumes() works from those records, both when sounds start
 * and on apply(). Distances are taken from the position last given to listen(), so that call
 * belongs before play().
 */
#include "assets/SoundMixer.h"

#include "assets/MusicLibrary.h"
#include "assets/ResourceBytes.h"
#include "assets/SoundEffects.h"

#include <SFML/Audio/Listener.hpp>
#include <SFML/System/Err.hpp>

#include <alc.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace
{

/// The clip's bytes, or none when the resource cannot be had.
Platform::EmbeddedBytes bytesOf(const SoundMixer::ClipSource& source, int id)
{
    try
    {
        // An empty std::function tests false, so a mixer made without a source reads the embedded
        // resources.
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
    // The stream must get its own buffer back before libraryWords goes out of scope, or later
    // library messages would go to a destroyed buffer.
    std::streambuf* const libraryStream = sf::err().rdbuf(libraryWords.rdbuf());
    clips.resize(SfxCount);
    envelopes.resize(SfxCount);
    voices.resize(VoiceCount + FadingVoices);
    m_playing.resize(voices.size());
    // Seat v starts on voice v; the FadingVoices voices behind them belong to no seat yet.
    for (std::size_t v = 0; v < static_cast<std::size_t>(VoiceCount); ++v)
        m_seat.push_back(v);
    for (int k = 0; k < SfxCount; ++k)
    {
        const int id = soundEffect(static_cast<Sfx>(k)).resource;
        const Platform::EmbeddedBytes bytes = bytesOf(source, id);
        decoded[static_cast<std::size_t>(k)] =
            bytes.data && bytes.size > 0 && clips[static_cast<std::size_t>(k)].loadFromMemory(bytes.data, bytes.size);
        if (!decoded[static_cast<std::size_t>(k)])
            errors << "Velmora: the sound effect of resource " << id << " does not decode; it stays silent\n";
        const sf::SoundBuffer& clip = clips[static_cast<std::size_t>(k)];
        // Samples of all channels are interleaved, so a block counts them together: 44100 Hz in
        // stereo gives 44100 * 2 * 10 / 1000 = 882 samples. The floor of 1 keeps the modulo below
        // valid at very low rates.
        const std::size_t block =
            std::max<std::size_t>(1, clip.getSampleRate() * clip.getChannelCount() * LimiterBlockMs / 1000);
        std::vector<float>& envelope = envelopes[static_cast<std::size_t>(k)];
        for (std::size_t i = 0; i < clip.getSampleCount(); ++i)
        {
            if (i % block == 0)
                envelope.push_back(0.f);
            // Samples are signed 16-bit, so dividing by 32768 maps the lowest one, -32768, to
            // exactly 1.
            envelope.back() = std::max(envelope.back(), std::fabs(clip.getSamples()[i] / 32768.f));
        }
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
        // A voice refers to its clip's buffer without owning it, so it is stopped and detached
        // while the clips still exist.
        voice.stop();
        voice.resetBuffer();
    }
}

sf::Vector2f SoundMixer::facing(float heading)
{
    // Heading 0 gives (0, -1), and a quarter turn more gives (-1, 0): headings grow to the left.
    return sf::Vector2f(-std::sin(heading), -std::cos(heading));
}

sf::Vector2f SoundMixer::rightOf(float heading)
{
    return sf::Vector2f(std::cos(heading), -std::sin(heading));
}

void SoundMixer::listen(sf::Vector2f hero, float heading)
{
    // Kept even without a device; play() measures distances from it. Its y member holds the
    // world's z.
    listener = hero;
    if (!deviceOpen)
        return;
    const sf::Vector2f ahead = facing(heading);
    sf::Listener::setPosition(hero.x, EarHeight, hero.y);
    sf::Listener::setDirection(ahead.x, 0.f, ahead.y);
}

float SoundMixer::nextPitch()
{
    // Unsigned arithmetic wraps at 2^32 by definition, so the same sequence of calls yields the
    // same pitches in each run.
    m_seed = m_seed * 1664525u + 1013904223u;
    // The upper 24 bits fit a float exactly, which keeps unit below 1 and the pitch between 0.97
    // and 1.03.
    const float unit = static_cast<float>(m_seed >> 8) / static_cast<float>(1u << 24);
    return 1.f + PitchSpread * (unit - 0.5f);
}

int SoundMixer::play(const SoundEvents& events, sf::Time now)
{
    std::vector<std::size_t> started;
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
        // A raised pitch plays the clip faster, so the seat is held for less time: 2 s at pitch
        // 1.02 take about 1.96 s.
        const sf::Time length = sf::seconds(clips[k].getDuration().asSeconds() / pitch);
        const VoicePool::Grant grant =
            pool.request(static_cast<int>(k), now, length, distance, kind.maxCopies, sf::milliseconds(kind.holdOffMs));
        // Held off or dropped by the pool: the event passes without a sound and is not counted.
        if (grant.voice < 0)
            continue;
        const std::size_t v = voiceFor(grant.voice, now);
        sf::Sound& voice = voices[v];
        voice.stop();
        voice.setBuffer(clips[k]);
        voice.setPitch(pitch);
        // A sound without a place is set relative to the listener at the origin, so it stays
        // centred however the hero moves or turns.
        voice.setRelativeToListener(!event.placed);
        if (event.placed)
            voice.setPosition(event.position.x, event.position.y, event.position.z);
        else
            voice.setPosition(0.f, 0.f, 0.f);
        // The library's inverse distance, clamped within the near distance; a
        // placed sound may sit wholly on one side, the hero's own is split between both.
        const float reach = !event.placed ? CentreShare : distance > NearDistance ? NearDistance / distance : 1.f;
        m_playing[v] = Playing{static_cast<int>(k), now, pitch, kind.volume, reach, false, now};
        started.push_back(v);
        // A later warning overwrites the earlier time, so the music's dip starts over from it.
        if (kind.warns)
        {
            m_warned = true;
            m_warning = now;
        }
        if (log.isOpen())
            log.writeLine(std::to_string(sinceOpened.getElapsedTime().asMicroseconds()) + ' ' +
                          std::to_string(kind.resource));
    }
    // The limiter takes the new sounds in before any of them is heard.
    if (!started.empty())
        setVolumes(now);
    for (const std::size_t v : started)
        voices[v].play();
    return static_cast<int>(started.size());
}

std::size_t SoundMixer::voiceFor(int seat, sf::Time now)
{
    const std::size_t own = m_seat[static_cast<std::size_t>(seat)];
    // The seat's last sound has ended, so nothing needs to fade and the voice can be reused
    // directly.
    if (voices[own].getStatus() != sf::Sound::Playing)
        return own;
    for (std::size_t v = 0; v < voices.size(); ++v)
    {
        const bool seated = std::find(m_seat.begin(), m_seat.end(), v) != m_seat.end();
        if (!seated && !m_playing[v].fading && voices[v].getStatus() != sf::Sound::Playing)
        {
            // The seat moves and the old sound stays where it is. If seat 3 sits on voice 3 and
            // voice 16 is spare, the seat goes to 16, and voice 3 becomes a spare once
            // setVolumes() has faded and stopped it.
            m_playing[own].fading = true;
            m_playing[own].fadeFrom = now;
            m_seat[static_cast<std::size_t>(seat)] = v;
            return v;
        }
    }
    // Every fading voice busy: the old sound is cut, as it is made way for at once.
    return own;
}

float SoundMixer::musicDip(sf::Time now) const
{
    if (!m_warned)
        return 1.f;
    const float ms = (now - m_warning).asSeconds() * 1000.f;
    if (ms < 0.f || ms >= static_cast<float>(DipInMs + DipOutMs))
        return 1.f;
    // Depth climbs from 0 to 1 and falls back more slowly. At 10 ms it is 0.5, a share of 0.7; at
    // 20 ms it is 1, a share of 0.4; at 170 ms it is 0.5 again.
    const float depth = ms < static_cast<float>(DipInMs) ? ms / static_cast<float>(DipInMs)
                                                        : 1.f - (ms - static_cast<float>(DipInMs)) / static_cast<float>(DipOutMs);
    return 1.f - (1.f - DipDepth) * depth;
}

float SoundMixer::effectsPeak(sf::Time now) const
{
    float top = 0.f;
    for (int ahead = 0; ahead <= LimiterLookAheadMs; ahead += LimiterBlockMs)
    {
        const sf::Time t = now + sf::milliseconds(ahead);
        float sum = 0.f;
        for (std::size_t v = 0; v < voices.size(); ++v)
        {
            const Playing& p = m_playing[v];
            if (p.clip < 0 || t < p.start)
                continue;
            const std::vector<float>& envelope = envelopes[static_cast<std::size_t>(p.clip)];
            // Pitch scales the way through the clip: 100 ms after the start at pitch 1.03, the
            // sound is in block 10.
            const std::size_t block =
                static_cast<std::size_t>((t - p.start).asSeconds() * 1000.f * p.pitch / static_cast<float>(LimiterBlockMs));
            // A step's time falls anywhere inside a block: the one after counts too.
            float loudest = 0.f;
            // Past the envelope's end the loop does not run, so a finished clip adds nothing.
            for (std::size_t b = block; b <= block + 1 && b < envelope.size(); ++b)
                loudest = std::max(loudest, envelope[b]);
            sum += loudest * p.volume * p.reach;
        }
        top = std::max(top, sum);
    }
    // The limiter's own gain is left out, so its earlier reductions do not feed back into the next
    // measurement.
    return top * effectsVolume / static_cast<float>(AudioLevels::MaxVolume) * MixGain;
}

void SoundMixer::setVolumes(sf::Time now)
{
    for (std::size_t v = 0; v < voices.size(); ++v)
    {
        Playing& p = m_playing[v];
        // Stolen sounds whose fade is over give their voice back here. The 100 ms in the other
        // branch protects sounds play() has just recorded: they still read as Stopped, and
        // dropping them would hide them from the limiter.
        if (p.fading && now - p.fadeFrom >= sf::milliseconds(StealFadeMs))
        {
            voices[v].stop();
            p = Playing();
        }
        else if (p.clip >= 0 && voices[v].getStatus() == sf::Sound::Stopped && now - p.start > sf::milliseconds(100))
            p.clip = -1; // done: the limiter no longer counts it
    }
    const float peak = effectsPeak(now);
    // A peak of 1.4 against the ceiling of 0.7 asks for a gain of 0.5.
    const float wanted = peak > EffectsCeiling ? EffectsCeiling / peak : 1.f;
    const float released =
        limiterGain + std::max(0.f, (now - m_limiterTime).asSeconds() * 1000.f / static_cast<float>(LimiterReleaseMs));
    // The gain drops to the wanted value at once but climbs back gradually: from 0.5, 30 ms later
    // it may reach 0.6. Since wanted is at most 1, the gain never exceeds 1.
    limiterGain = std::min(wanted, released);
    m_limiterTime = now;
    for (std::size_t v = 0; v < voices.size(); ++v)
    {
        const Playing& p = m_playing[v];
        float share = limiterGain;
        // Halfway through the fade, after 15 ms, half of the share is left.
        if (p.fading)
            share *= std::max(0.f, 1.f - (now - p.fadeFrom).asSeconds() * 1000.f / static_cast<float>(StealFadeMs));
        const float volume = p.volume * effectsVolume * MixGain * share;
        if (voices[v].getVolume() != volume)
            voices[v].setVolume(volume);
    }
}

void SoundMixer::apply(const AudioLevels& levels, MusicLibrary& music, bool dialogueOpen, sf::Time now)
{
    if (!deviceOpen)
        return;
    // Muting works on the listener, so the sounds run on silently and are heard again mid-way
    // after unmuting.
    sf::Listener::setGlobalVolume(levels.muted ? 0.f : 100.f);
    // Must be set before setVolumes(), which uses it for both the peak and the voices' volumes.
    effectsVolume = static_cast<float>(levels.effectsVolume);
    setVolumes(now);
    bool bigMoment = dialogueOpen;
    for (int k = 0; k < SfxCount && !bigMoment; ++k)
        bigMoment = soundEffect(static_cast<Sfx>(k)).ducks && pool.playing(k, now);
    // The reductions multiply: a music volume of 50 during a big moment, at the bottom of a
    // warning's dip, comes to 50 * 0.6 * 0.4 = 12.
    const float musicVolume =
        static_cast<float>(levels.musicVolume) * (bigMoment ? DuckedMusic : 1.f) * musicDip(now);
    music.update(musicVolume);
}

void SoundMixer::stopAll(sf::Time now)
{
    // Done before the device check, so the pool's seats are freed either way.
    pool.silence(now);
    if (!deviceOpen)
        return;
    for (sf::Sound& voice : voices)
        voice.stop();
    // Clearing the records ends fades under way too. m_seat can stay as it is, because each seat's
    // voice is now stopped and free to use.
    std::fill(m_playing.begin(), m_playing.end(), Playing());
}

bool SoundMixer::openLog(const std::string& path)
{
    return log.open(path);
}
