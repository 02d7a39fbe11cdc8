/*
 * Adds synthesized layers sample by sample into a mono float clip, then shapes the clip as a
 * whole. Its length is set once by silence(); every layer goes through addAt, which drops samples
 * outside the clip, so layers may overhang but never lengthen it. The lowpass and saturate steps
 * rewrite what is already there and echo copies it, so their place among the layers matters. The
 * finish step belongs last, as it sets the peak and pads the ends.
 */
#include "EffectKit.h"

#include <algorithm>
#include <cmath>

namespace Sfx
{

namespace
{

long frameOf(float seconds)
{
    // Rounds to the nearest frame: 0.004 s at 44100 Hz is 176.4, so 176.
    return std::lround(static_cast<double>(seconds) * Music::kSampleRate);
}

/// The glide from hz0 to hz1 at fraction x (0..1) of its way.
float glide(float hz0, float hz1, float x)
{
    // Equal steps of x are equal musical intervals: 220 to 880 Hz passes 440 at x = 0.5. Neither
    // end may be 0.
    return hz0 * std::pow(hz1 / hz0, std::clamp(x, 0.f, 1.f));
}

void addAt(Clip& clip, long i, float s)
{
    if (i >= 0 && i < static_cast<long>(clip.size()))
        clip[static_cast<std::size_t>(i)] += s;
}

// The attack of tones and partials: long enough not to click, short enough to strike.
constexpr float kAttack = 0.003f;
// Release of a held tone, and the fades finish() puts at both ends.
constexpr float kRelease = 0.02f;
constexpr float kEdgeFade = 0.004f;
// Silence put before and after the fades: the encoding's small smear at the
// edges stays in it.
constexpr float kEdgeSilence = 0.003f;

} // namespace

Clip silence(float seconds)
{
    return Clip(static_cast<std::size_t>(frameOf(seconds)), 0.f);
}

void tone(Clip& clip, float start, float length, float hz0, float hz1, float level, float decay, Wave wave)
{
    const long first = frameOf(start), frames = frameOf(length);
    Music::Saw saw;
    double phase = 0.0;
    for (long i = 0; i < frames; ++i)
    {
        const float t = static_cast<float>(i) / Music::kSampleRate;
        const float hz = glide(hz0, hz1, static_cast<float>(i) / static_cast<float>(frames));
        float s = 0.f;
        if (wave == Wave::Saw)
            s = saw.next(hz);
        else
        {
            s = static_cast<float>(std::sin(phase));
            // Summing the phase keeps the wave continuous while hz moves.
            phase += Music::kTwoPi * hz / Music::kSampleRate;
        }
        float env = Music::smoothStep(t / kAttack);
        if (decay > 0.f)
            env *= std::exp(-t / decay);
        // Decaying tones get the release too, so one cut short still ends without a click.
        env *= Music::smoothStep((length - t) / kRelease);
        addAt(clip, first + i, s * env * level);
    }
}

void noise(Clip& clip, float start, float length, Band band, float hz0, float hz1, float q, float level, float attack,
           float fall, std::uint64_t seed)
{
    const long first = frameOf(start), frames = frameOf(length);
    Music::Random rng(seed);
    Music::Svf filter;
    for (long i = 0; i < frames; ++i)
    {
        const float x = static_cast<float>(i) / static_cast<float>(frames);
        const float t = static_cast<float>(i) / Music::kSampleRate;
        filter.setup(glide(hz0, hz1, x), q);
        const Music::Svf::Output out = filter.process(rng.bipolar());
        const float s = band == Band::Low ? out.low : band == Band::Pass ? out.band : out.high;
        // The fall runs from the first frame, not from the end of the attack: with length 0.9,
        // attack 0.6 and fall 0.5 it is already down to 0.58 when the swell completes. An attack
        // of 0 skips the division.
        const float env = Music::smoothStep(attack > 0.f ? t / attack : 1.f) * std::pow(1.f - x, fall);
        addAt(clip, first + i, s * env * level);
    }
}

void strike(Clip& clip, float start, float hz, float level, std::initializer_list<Partial> partials)
{
    for (const Partial& p : partials)
    {
        const float f = hz * p.ratio;
        // Leaves out partials close to half the sample rate, which would alias above it.
        if (f >= 0.45f * Music::kSampleRate)
            continue;
        // Ring on until the partial has fallen by 60 dB, or the clip ends.
        const float length = std::min(6.9f * p.decay, static_cast<float>(clip.size()) / Music::kSampleRate - start);
        // Also skips strikes starting past the clip's end and partials with decay 0, which tone()
        // would hold level.
        if (length > 0.f)
            tone(clip, start, length, f, f, level * p.level, p.decay);
    }
}

void crackle(Clip& clip, float start, float length, float perSecond, float hz, float level, std::uint64_t seed)
{
    Music::Random rng(seed);
    const long first = frameOf(start), frames = frameOf(length);
    const float chance = perSecond / Music::kSampleRate;
    const long popFrames = frameOf(0.004f);
    for (long i = 0; i < frames; ++i)
    {
        const float x = static_cast<float>(i) / static_cast<float>(frames);
        // The rate falls linearly to 0, so 120 per second over 0.3 s gives about 18 pops.
        if (rng.uniform() >= chance * (1.f - x))
            continue;
        Music::Svf pop;
        pop.setup(hz * (0.7f + 0.6f * rng.uniform()), 3.f);
        const float gain = level * (0.4f + 0.6f * rng.uniform()) * (rng.uniform() < 0.5f ? -1.f : 1.f);
        for (long k = 0; k < popFrames; ++k)
            addAt(clip, first + i + k, pop.process(k == 0 ? gain * 8.f : 0.f).band);
    }
}

void lowpass(Clip& clip, float hz)
{
    Music::Svf filter;
    filter.setup(hz, 0.7f);
    for (float& s : clip)
        s = filter.process(s).low;
}

void mixIn(Clip& clip, const Clip& other, float start)
{
    const long first = frameOf(start);
    for (std::size_t i = 0; i < other.size(); ++i)
        addAt(clip, first + static_cast<long>(i), other[i]);
}

void echo(Clip& clip, float delay, float gain, int repeats)
{
    const long lag = frameOf(delay);
    // Repeats read this copy; reading the clip itself would echo the echoes.
    Clip dry = clip;
    float g = 1.f;
    for (int r = 1; r <= repeats; ++r)
    {
        // With gain 0.45 the repeats come at 0.45 and 0.2025, cut at 4000 and 2000 Hz.
        g *= gain;
        Music::OnePole dark;
        dark.setup(4000.f / static_cast<float>(r));
        for (std::size_t i = 0; i < dry.size(); ++i)
            addAt(clip, static_cast<long>(i) + r * lag, dark.process(dry[i]) * g);
    }
}

void saturate(Clip& clip, float drive)
{
    float top = 0.f;
    for (const float s : clip)
        top = std::max(top, std::fabs(s));
    if (top <= 0.f)
        return;
    // Dividing by the peak makes the curve independent of loudness: at drive 2 the peak becomes
    // 0.96 and half of it 0.76.
    for (float& s : clip)
        s = std::tanh(drive * s / top);
}

void finish(Clip& clip, float peak)
{
    if (clip.empty())
        return;
    double sum = 0.0;
    for (const float s : clip)
        sum += s;
    const float mean = static_cast<float>(sum / static_cast<double>(clip.size()));
    const long fade = frameOf(kEdgeFade);
    const long n = static_cast<long>(clip.size());
    for (long i = 0; i < n; ++i)
    {
        const float edge = static_cast<float>(std::min(i, n - 1 - i));
        clip[static_cast<std::size_t>(i)] =
            (clip[static_cast<std::size_t>(i)] - mean) * Music::smoothStep(edge / static_cast<float>(fade));
    }
    // Measured only now, because removing the mean and fading both change the peak.
    float top = 0.f;
    for (const float s : clip)
        top = std::max(top, std::fabs(s));
    if (top > 0.f)
        for (float& s : clip)
            s *= peak / top;
    const Clip quiet = silence(kEdgeSilence);
    clip.insert(clip.begin(), quiet.begin(), quiet.end());
    clip.insert(clip.end(), quiet.begin(), quiet.end());
}

} // namespace Sfx
