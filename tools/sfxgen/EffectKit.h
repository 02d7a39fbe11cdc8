// Building blocks of the sound effects: a mono clip and the few gestures every
// effect is made of (swept tones, filtered noise bursts, struck partials, crackle).
// The oscillators and filters are the music generator's.
#pragma once

#include "Synth.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace Sfx
{

/// A mono clip at Music::kSampleRate.
using Clip = std::vector<float>;

/// The waveform of a swept tone.
enum class Wave
{
    Sine,
    Saw
};

/// How a noise burst is filtered.
enum class Band
{
    Low,
    Pass,
    High
};

/// One partial of a struck body: frequency ratio to the strike note, level, decay time.
struct Partial
{
    float ratio;  ///< frequency over the strike note's
    float level;  ///< loudness relative to the others
    float decay;  ///< seconds to fall to 1/e
};

/// A silent clip `seconds` long.
Clip silence(float seconds);

/// A tone from `hz0` to `hz1` (an exponential glide over `length`), starting at
/// `start` seconds, `level` loud, falling to 1/e every `decay` seconds after a
/// 3 ms attack; `decay` 0 holds it level to a short release at its end.
void tone(Clip& clip, float start, float length, float hz0, float hz1, float level, float decay,
          Wave wave = Wave::Sine);
/// Noise from `start` for `length` seconds, filtered by `band` with a centre or
/// cutoff gliding from `hz0` to `hz1` at quality `q`; it swells over `attack`
/// seconds and then falls as (1 - x)^`fall` to silence at its end.
void noise(Clip& clip, float start, float length, Band band, float hz0, float hz1, float q, float level, float attack,
           float fall, std::uint64_t seed);
/// A struck body on `hz` at `start`: its partials ringing out together.
void strike(Clip& clip, float start, float hz, float level, std::initializer_list<Partial> partials);
/// Random clicks (`perSecond` of them on average) from `start` for `length`
/// seconds, each a tiny band-passed pop around `hz`, thinning out to the end.
void crackle(Clip& clip, float start, float length, float perSecond, float hz, float level, std::uint64_t seed);
/// Darkens the whole clip: a 12 dB per octave lowpass at `hz`.
void lowpass(Clip& clip, float hz);
/// Adds `other` into `clip` from `start` seconds on, as far as `clip` reaches.
void mixIn(Clip& clip, const Clip& other, float start);
/// Adds a copy `delay` seconds later at `gain`, `repeats` times, each darker.
void echo(Clip& clip, float delay, float gain, int repeats);
/// Rounds the clip's peaks off (a tanh curve, `drive` times over the clip's own
/// peak): louder for the same peak, the way a warning must be over the music.
void saturate(Clip& clip, float drive);
/// Makes the clip an effect: the mean removed, 4 ms fades at both ends and
/// 3 ms of silence beyond them, its peak brought to `peak`.
void finish(Clip& clip, float peak);

} // namespace Sfx
