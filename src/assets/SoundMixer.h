// Plays the steps' sound events over the audio library: a fixed pool of voices
// made once (the library takes an OpenAL source per sound object, and past the
// driver's limit a new one fails without a word), the listener at the hero.
#pragma once

#include "assets/AudioLevels.h"
#include "assets/SoundEvent.h"
#include "assets/VoicePool.h"
#include "platform/EmbeddedBytes.h"
#include "platform/LogFile.h"

#include <SFML/Audio/Sound.hpp>
#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/System/Clock.hpp>
#include <SFML/System/Time.hpp>
#include <SFML/System/Vector2.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

class MusicLibrary;

/// The run's sound effects: the decoded clips, the voices and the listener.
/// Without a sound device, or for a clip that does not decode, it says so once
/// on the error stream and stays silent where it must; it writes no file but
/// the sound log asked for.
class SoundMixer
{
public:
    static constexpr int VoiceCount = 16;           ///< voices made at start, never more
    static constexpr float EarHeight = 8.f;         ///< the listener's height above the ground
    static constexpr float NearDistance = 32.f;     ///< closer than this a creature is heard at full loudness
    static constexpr float DuckedMusic = 0.6f;      ///< music's share of its volume at a big moment
    static constexpr float PitchSpread = 0.06f;     ///< a varied effect's pitch lies within 1 +- half of this
    static constexpr float MixGain = 0.7f;          ///< the effects' share of full scale: a guardian's last
                                                    ///< moments (a dozen at once) over the music stay unclipped
    static constexpr int FadingVoices = 4;          ///< voices beyond the pool's, where a stolen sound fades out
    static constexpr int StealFadeMs = 30;          ///< a stolen sound's fade, before its voice is free again
    static constexpr float DipDepth = 0.4f;         ///< the music's share at the bottom of a warning's dip (-8 dB)
    static constexpr int DipInMs = 20;              ///< the dip is deepest this long after the warning starts
    static constexpr int DipOutMs = 300;            ///< and over this long after that the music comes back
    static constexpr float EffectsCeiling = 0.7f;   ///< the effects' sum never reaches past this share of full
                                                    ///< scale: with the music under it the output stays below 0.95
    static constexpr float CentreShare = 0.7071f;   ///< a sound at the listener reaches each side at this share
    static constexpr int LimiterBlockMs = 10;       ///< a clip's loudness is known block by block, this long each
    static constexpr int LimiterLookAheadMs = 40;   ///< how far ahead the limiter looks: past the next step or two
    static constexpr int LimiterReleaseMs = 300;    ///< the limiter lets go of a full reduction over this long

    /// Where the clips' bytes come from: resource id -> bytes.
    using ClipSource = std::function<Platform::EmbeddedBytes(int)>;

    /// Decodes every clip of the effect table from `source` (the embedded
    /// resources unless told otherwise) and makes the voices; problems go to `errors`.
    explicit SoundMixer(std::ostream& errors, ClipSource source = ClipSource());
    /// Stops every voice before the clips go.
    ~SoundMixer();
    SoundMixer(const SoundMixer&) = delete;
    SoundMixer& operator=(const SoundMixer&) = delete;

    /// Puts the listener at the hero's (x, z), facing `heading` (it faces (-sin, -cos)).
    void listen(sf::Vector2f hero, float heading);
    /// Plays `events` at `now` (the run's clock); returns how many started.
    /// Without a device this and the calls below do nothing.
    int play(const SoundEvents& events, sf::Time now);
    /// Sets both volumes and the mute from `levels`, the music's on every track of
    /// `music` (stepping back while `dialogueOpen` or a big moment plays).
    void apply(const AudioLevels& levels, MusicLibrary& music, bool dialogueOpen, sf::Time now);
    /// Stops every voice at `now`.
    void stopAll(sf::Time now);
    /// From now on writes a line to the file at `path` for each sound started: the
    /// microseconds since the device opened (where a recording of the output
    /// begins) and the clip's resource id. False, said on the error stream, when
    /// the file cannot be opened; a write that fails later is said and ends the log.
    bool openLog(const std::string& path);

    /// The listener's facing for `heading`, and its right-hand side: (x, z) pairs.
    static sf::Vector2f facing(float heading);
    /// The hero's right-hand side for `heading`, as (x, z).
    static sf::Vector2f rightOf(float heading);
    /// The music's share of its volume at `now` from the warnings' dips.
    float musicDip(sf::Time now) const;
    /// The loudest the sounds playing would sum to between `now` and the
    /// look-ahead, at full share, as a share of full scale (each clip's block
    /// peaks added: never less than the sum itself).
    float effectsPeak(sf::Time now) const;

    bool deviceOpen;                      ///< an audio device answered; otherwise nothing plays
    std::array<bool, SfxCount> decoded{}; ///< per effect, its clip decoded
    std::vector<sf::SoundBuffer> clips;   ///< the decoded clips, by Sfx
    std::vector<std::vector<float>> envelopes; ///< per clip, its peak in each LimiterBlockMs block, 0..1
    std::vector<sf::Sound> voices;        ///< the VoiceCount + FadingVoices voices, made once
    VoicePool pool{VoiceCount};           ///< which of VoiceCount seats plays what
    float limiterGain = 1.f;              ///< the share of every effect's volume the limiter leaves
    sf::Vector2f listener;                ///< the hero's (x, z), as last heard
    float effectsVolume = AudioLevels::MaxVolume; ///< the effects' volume, 0..100
    sf::Clock sinceOpened;                ///< started as the mixer was made, just before the device opened
    Platform::LogFile log;                ///< the sound log, open when one was asked for

private:
    /// What one voice plays, as the limiter and the fades need it.
    struct Playing
    {
        int clip = -1;        // its effect, -1 for none
        sf::Time start;       // when it started
        float pitch = 1.f;
        float volume = 0.f;   // its own loudness, 0..1
        float reach = 1.f;    // its share left on the louder side, after the distance
        bool fading = false;  // stolen: fading out since fadeFrom
        sf::Time fadeFrom;
    };
    float nextPitch();
    /// A voice for pool seat `seat`: its own, or, while that one still sounds,
    /// a free fading voice that takes the seat while the old sound fades out.
    std::size_t voiceFor(int seat, sf::Time now);
    /// Sets every voice's volume from its loudness, the effects' volume, its
    /// fade and the limiter's gain at `now`, and stops the faded voices.
    void setVolumes(sf::Time now);

    std::uint32_t m_seed = 0x5EEDu;
    std::vector<Playing> m_playing;  // per voice
    std::vector<std::size_t> m_seat; // per pool seat, the voice playing it
    bool m_warned = false;           // a warning started at m_warning
    sf::Time m_warning;
    sf::Time m_limiterTime;          // when the limiter's gain was last set
};
