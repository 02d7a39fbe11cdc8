/*
 * Renders the instruments of the two themes sample by sample and adds them to the caller's buffer
 * without clearing what is there. A note function derives oscillators, filters and envelopes from
 * its `Note`, then walks the frames and hands each to `LoopBuffer::add`, which wraps positions
 * past the loop's end. Struck sounds are cut after a fixed time under `tailFade`; most held ones
 * follow `gate` and run on for `release` frames after the key. The drone and the wind cover the
 * whole loop instead. A `Random` passed in is shared state, so the order of calls changes the
 * noise.
 */
#include "Instruments.h"

#include <algorithm>
#include <cmath>

namespace Music
{
namespace
{

constexpr float kDt = 1.f / kSampleRate;
// Cents to a frequency factor; the straight-line form is exact to a hundredth
// of a cent over the few tens of cents that vibrato and detuning use.
constexpr float kCent = 0.000577623f;

// The cast drops the fraction, so a time is cut down to a whole frame and a very short one can
// become zero.
long framesOf(float seconds)
{
    return static_cast<long>(seconds * kSampleRate);
}

// Rises smoothly over `attack` frames, holds, and dies smoothly over `release`
// frames once the key is let go at `length`.
float gate(long i, long length, long attack, long release)
{
    // An attack of zero starts at full level instead of dividing by zero.
    float level = attack > 0 ? smoothStep(static_cast<float>(i) / static_cast<float>(attack)) : 1.f;
    // The release multiplies whatever level the attack has reached, so a key let go early fades
    // from there without a jump. `release` has to be above zero once `i` gets to `length`.
    if (i >= length)
        level *= 1.f - smoothStep(static_cast<float>(i - length) / static_cast<float>(release));
    return level;
}

// A smooth fade over the last quarter of a sound that is cut after a fixed
// time, so its remaining quiet tail never ends in a step.
float tailFade(long i, long frames)
{
    // With 1000 frames the fade starts at 750 and the factor is 0.5 at 875. Under four frames
    // `from` equals `frames`, so a caller that stops before `frames` never reaches the division by
    // zero.
    const long from = frames - frames / 4;
    return i < from ? 1.f : 1.f - smoothStep(static_cast<float>(i - from) / static_cast<float>(frames / 4));
}

// A decaying sine: one mode of a struck bell, bar or skin.
struct Mode
{
    Phasor tone;
    float level;
    float fall; // per-sample decay factor
};

Mode mode(double hz, float level, float decaySeconds)
{
    // Multiplied in once per sample, this factor brings the level down to 1/e, about 37 percent,
    // after `decaySeconds`, which must be above zero.
    return Mode{Phasor(hz), level, std::exp(-1.f / (decaySeconds * kSampleRate))};
}

// Sums the modes for one sample and moves each one on, phase and level alike. It must run exactly
// once per frame: a second call would speed up both pitch and decay.
float ring(std::vector<Mode>& modes)
{
    float s = 0.f;
    for (Mode& m : modes)
    {
        s += m.tone.next() * m.level;
        m.level *= m.fall;
    }
    return s;
}

// Partials of a cast bell relative to its strike note (the "nominal"): the hum
// two octaves down, the prime, a minor third that gives the mournful colour,
// and a thinning spray of upper partials that die fast.
struct Partial
{
    float ratio;
    float level;
    float decay; // seconds
};

const Partial kBellPartials[] = {
    {0.25f, 0.45f, 4.0f}, {0.5f, 0.50f, 3.0f},   {0.595f, 0.42f, 2.2f}, {0.75f, 0.18f, 1.6f},
    {1.0f, 0.60f, 1.5f},  {1.26f, 0.20f, 1.0f},  {1.5f, 0.16f, 0.8f},   {2.09f, 0.12f, 0.5f},
    {2.71f, 0.08f, 0.32f}, {3.36f, 0.06f, 0.2f}, {4.02f, 0.05f, 0.15f}, {5.19f, 0.035f, 0.1f},
};

// Free iron bar modes plus two stray ones: an untuned, grating metal.
const Partial kIronPartials[] = {
    {1.0f, 1.0f, 0.9f},   {1.41f, 0.5f, 0.6f},  {2.756f, 0.7f, 0.5f}, {3.9f, 0.35f, 0.3f},
    {5.404f, 0.45f, 0.25f}, {8.933f, 0.25f, 0.14f}, {13.34f, 0.12f, 0.08f},
};

struct Formants
{
    float hz[3];
};
// First three formants of sung "o" and "a", low (male) and high (female) voices.
const Formants kLowO = {{570.f, 840.f, 2410.f}};
const Formants kLowA = {{730.f, 1090.f, 2440.f}};
const Formants kHighO = {{590.f, 920.f, 2710.f}};
const Formants kHighA = {{850.f, 1220.f, 2810.f}};
// One entry per formant: the higher ones are quieter and, with their larger Q, relatively
// narrower.
const float kFormantGain[3] = {1.f, 0.55f, 0.22f};
const float kFormantQ[3] = {7.f, 9.f, 14.f};

} // namespace

// ---------------------------------------------------------------- title theme

void bell(LoopBuffer& out, const Note& note)
{
    const float strike = noteHz(note.pitch);
    // Low bells ring long, small high bells die quickly.
    const float size = std::clamp(std::sqrt(330.f / strike), 0.5f, 2.f);
    // Size is 1 at 330 Hz, 2 from 82.5 Hz down and 0.5 from 1320 Hz up, which gives 16, 32 and 8
    // seconds. That is four times the longest partial's decay, so only about 2 percent of it is
    // left at the end.
    const long frames = framesOf(16.f * size);
    std::vector<Mode> modes;
    for (const Partial& p : kBellPartials)
    {
        const float hz = strike * p.ratio;
        // Leaves out partials above 16 kHz together with their twins. The top ratio of 5.19 goes
        // once the strike note passes about 3083 Hz.
        if (hz > 16000.f)
            continue;
        modes.push_back(mode(hz, p.level, p.decay * size));
        // A slightly mistuned twin of every partial: the slow beating of a real casting.
        modes.push_back(mode(hz * 1.0017, 0.35f * p.level, p.decay * size));
    }
    // Seeding from the note's own place and pitch makes a bell sound the same on every run,
    // whatever was rendered before it.
    Random rng(static_cast<std::uint64_t>(note.start) * 31u + static_cast<std::uint64_t>(note.pitch));
    Svf clang;
    clang.setup(1.5f * strike, 2.f);
    // The stroke itself is noise around 1.5 times the strike note, falling with a 12 ms time
    // constant while the modes ring on.
    float clangLevel = 0.6f;
    const float clangFall = std::exp(-1.f / (0.012f * kSampleRate));
    const long attack = framesOf(0.002f);
    const Pan pan = panning(note.pan);
    const float gain = 0.22f * note.velocity;
    for (long i = 0; i < frames; ++i)
    {
        float s = ring(modes) + clang.process(rng.bipolar()).band * clangLevel;
        clangLevel *= clangFall;
        // The noise begins at its loudest, so without this 2 ms rise from zero the note would open
        // with a click.
        s *= smoothStep(static_cast<float>(i) / static_cast<float>(attack)) * tailFade(i, frames);
        out.add(note.start + i, s * gain, pan);
    }
}

// Six detuned saws are panned into a left and a right sum, and each side then passes its own
// formant and chest filters. Because the filters act on the sums, two sets serve all six voices.
void choir(LoopBuffer& out, const Note& note, Random& rng)
{
    constexpr int kVoices = 6;
    const float spread[kVoices] = {-11.f, -6.5f, -2.f, 2.f, 6.5f, 11.f};
    const long attack = framesOf(2.0f);
    const long release = framesOf(3.0f);
    const long frames = note.length + release;
    const double base = noteHz(note.pitch);
    const bool low = note.pitch < 55.f;
    const Formants& closed = low ? kLowO : kHighO;
    const Formants& open = low ? kLowA : kHighA;

    Saw saws[kVoices];
    Phasor vibrato[kVoices];
    float cents[kVoices];
    Pan pans[kVoices];
    for (int v = 0; v < kVoices; ++v)
    {
        saws[v] = Saw(rng.uniform());
        // Rates from 4.6 to 5.6 Hz and random starting phases keep the voices from wobbling in
        // step.
        vibrato[v] = Phasor(4.6 + rng.uniform(), kTwoPi * rng.uniform());
        cents[v] = spread[v] + 1.5f * rng.bipolar();
        // Pitch and place go together: the flattest voice sits 0.5 to the left of the note's pan,
        // the sharpest 0.5 to the right. `panning` clamps what would go past the edges.
        pans[v] = panning(note.pan + 0.5f * spread[v] / 11.f);
    }
    Svf formants[2][3];
    OnePole chest[2];
    chest[0].setup(600.f);
    chest[1].setup(600.f);
    const float gain = 0.16f * note.velocity;

    for (long i = 0; i < frames; ++i)
    {
        // Retuning only every 64 frames saves work, and the slow vowel hides the steps. Frame 0
        // passes the test too, so the filters are set up before their first sample.
        if (i % 64 == 0)
        {
            // The vowel opens towards the middle of the note and closes again.
            const float open01 = 0.5f - 0.5f * static_cast<float>(std::cos(kTwoPi * static_cast<double>(i) / static_cast<double>(frames)));
            // A quarter of the way through, `open01` is 0.5, so a low voice's first formant stands
            // at 650 Hz, between 570 and 730. `frames` includes the release, so the widest vowel
            // comes later than the middle of the held part.
            for (int side = 0; side < 2; ++side)
                for (int k = 0; k < 3; ++k)
                    formants[side][k].setup(closed.hz[k] + open01 * (open.hz[k] - closed.hz[k]), kFormantQ[k]);
        }
        float mixed[2] = {0.f, 0.f};
        for (int v = 0; v < kVoices; ++v)
        {
            const float detune = cents[v] + 12.f * vibrato[v].next();
            const float s = saws[v].next(base * (1.0 + detune * kCent));
            mixed[0] += s * pans[v].left;
            mixed[1] += s * pans[v].right;
        }
        float voice[2];
        for (int side = 0; side < 2; ++side)
        {
            // The formants alone would leave the sound thin, so some of the sum below about 600 Hz
            // is put back underneath them.
            voice[side] = 0.3f * chest[side].process(mixed[side]);
            for (int k = 0; k < 3; ++k)
                voice[side] += kFormantGain[k] * formants[side][k].process(mixed[side]).band;
        }
        const float env = gain * gate(i, note.length, attack, release);
        out.add(note.start + i, voice[0] * env, voice[1] * env);
    }
}

// A sine with a few weak harmonics plus band-passed noise an octave above the note. One phase
// drives all the harmonics, so they follow the slide and the vibrato together.
void ghost(LoopBuffer& out, const Note& note, Random& rng)
{
    const long attack = framesOf(0.12f);
    const long release = framesOf(0.8f);
    const long frames = note.length + release;
    const float base = noteHz(note.pitch);
    const float vibratoHz = 5.1f + 0.4f * rng.uniform();
    const float vibratoPhase = static_cast<float>(kTwoPi) * rng.uniform();
    Svf breath;
    breath.setup(2.f * base, 3.f);
    const Pan pan = panning(note.pan);
    const float gain = 0.3f * note.velocity;
    double phase = 0.0;
    for (long i = 0; i < frames; ++i)
    {
        const float t = static_cast<float>(i) * kDt;
        // Slides up into the note from a little below, then a vibrato grows in.
        const float cents = -30.f * std::exp(-t / 0.07f)
            + 15.f * smoothStep((t - 0.3f) / 0.7f) * std::sin(static_cast<float>(kTwoPi) * vibratoHz * t + vibratoPhase);
        // The phase is summed step by step because the frequency keeps changing; multiplying the
        // current frequency by the time would make the pitch jump about. At the start, -30 cents
        // gives a factor of about 0.983.
        phase += kTwoPi * base * (1.0 + cents * kCent) / kSampleRate;
        // Wrapping keeps the value small enough for an exact conversion to float. The harmonics
        // are whole multiples, so losing a full turn leaves no seam in them.
        if (phase > kTwoPi)
            phase -= kTwoPi;
        const float p = static_cast<float>(phase);
        const float tone = std::sin(p) + 0.22f * std::sin(2.f * p) + 0.09f * std::sin(3.f * p) + 0.035f * std::sin(5.f * p);
        // The breath starts at 0.62 and settles at 0.12 within a few tenths of a second, so the
        // onset is airier than the held tone.
        const float air = breath.process(rng.bipolar()).band * (0.5f * std::exp(-t / 0.1f) + 0.12f);
        out.add(note.start + i, (tone + air) * gain * gate(i, note.length, attack, release), pan);
    }
}

void drone(LoopBuffer& out, float pitch, float level)
{
    const long n = out.frames();
    const double seconds = static_cast<double>(n) / kSampleRate;
    // The oscillators get whole cycles per loop from `loopHz`, so the second pass starts at the
    // phases of the first and the loop's end meets its beginning.
    const double hz = loopHz(noteHz(pitch), n);
    // `hz` already fits the loop, so the two saws differ by a whole number of cycles: in a 60
    // second loop 0.12 Hz means 7.2 cycles, rounded to 7 slow beats. Below about 4 seconds the
    // difference rounds to nothing.
    const double beating = loopHz(hz + 0.12, n);
    Saw sawA(0.0);
    Saw sawB(0.37);
    Phasor sub(loopHz(0.5 * hz, n));
    Phasor fifth(loopHz(1.5 * hz, n));
    Phasor sweep(loopHz(3.0 / seconds, n));
    Phasor swell(loopHz(2.0 / seconds, n), 1.0);
    Svf filters[2];
    // Two passes over the loop; only the second is kept, when the filters are
    // already in the state the loop's own end leaves them in.
    for (long i = 0; i < 2 * n; ++i)
    {
        // Both slow waves must advance on every frame, even though the filters read the sweep only
        // on each 32nd; otherwise they would miss their cycles per loop.
        const float sweepNow = sweep.next();
        const float swellNow = swell.next();
        if (i % 32 == 0)
            for (Svf& f : filters)
                f.setup(150.f + 280.f * (0.5f + 0.5f * sweepNow), 1.4f);
        const float a = sawA.next(hz);
        const float b = sawB.next(beating);
        // Each side leans on a different saw, which makes the beating wander between left and
        // right. The sine body is added equally to both and stays in the middle.
        const float l = filters[0].process(a + 0.7f * b).low;
        const float r = filters[1].process(b + 0.7f * a).low;
        const float body = 0.6f * sub.next() + 0.12f * fifth.next();
        const float gain = level * (0.85f + 0.15f * swellNow);
        if (i >= n)
            out.add(i, (0.5f * l + body) * gain, (0.5f * r + body) * gain);
    }
}

void wind(LoopBuffer& out, float level, Random& rng)
{
    const long n = out.frames();
    const double seconds = static_cast<double>(n) / kSampleRate;
    // One stretch of noise per side, read twice, so the second pass is truly
    // what follows the loop's end.
    std::vector<float> noise[2];
    for (std::vector<float>& side : noise)
    {
        side.resize(static_cast<std::size_t>(n));
        for (float& s : side)
            s = rng.bipolar();
    }
    // One, five and nine cycles per loop: slow waves that all close at the loop point but rarely
    // peak together.
    Phasor drift(loopHz(1.0 / seconds, n));
    Phasor gust(loopHz(5.0 / seconds, n), 0.5);
    Phasor flutter(loopHz(9.0 / seconds, n), 2.0);
    Svf bands[2];
    for (long i = 0; i < 2 * n; ++i)
    {
        const float d = drift.next();
        const float g = gust.next();
        const float f = flutter.next();
        // The centre moves in octaves around 380 Hz, at most 1.7 either way, so it stays between
        // about 117 and 1235 Hz.
        if (i % 32 == 0)
            for (Svf& b : bands)
                b.setup(380.f * std::pow(2.f, 1.2f * d + 0.5f * g), 1.6f);
        const std::size_t k = static_cast<std::size_t>(i % n);
        const float l = bands[0].process(noise[0][k]).band;
        const float r = bands[1].process(noise[1][k]).band;
        // The weights keep the factor between 0.1 and 1, so the wind never stops completely or
        // turns negative. The gust also raises the filter, so louder wind sounds higher.
        const float gain = level * (0.55f + 0.3f * g + 0.15f * f);
        if (i >= n)
            out.add(i, l * gain, r * gain);
    }
}

// ---------------------------------------------------------------- attempt theme

void drum(LoopBuffer& out, const Note& note, float decay, Random& rng)
{
    const double hz = noteHz(note.pitch);
    // Seven time constants leave the lowest mode at about a thousandth of its level.
    const long frames = framesOf(7.f * decay);
    // Membrane modes 1, 1.59 and 2.14, the upper ones dying sooner.
    double phases[3] = {0.0, 0.0, 0.0};
    const double ratios[3] = {1.0, 1.59, 2.14};
    float levels[3] = {1.f, 0.35f, 0.2f};
    float falls[3];
    const float decays[3] = {decay, 0.5f * decay, 0.3f * decay};
    for (int m = 0; m < 3; ++m)
        falls[m] = std::exp(-1.f / (decays[m] * kSampleRate));
    Svf skin;
    skin.setup(700.f, 0.8f);
    float slap = 0.6f;
    const float slapFall = std::exp(-1.f / (0.02f * kSampleRate));
    const Pan pan = panning(note.pan);
    const float drive = 1.6f;
    // Dividing by `tanh(drive)` makes an `x` of 1 come out at 0.8 times the velocity. Louder peaks
    // are squeezed and cannot exceed about 0.87 times the velocity.
    const float gain = 0.8f * note.velocity / std::tanh(drive);
    for (long i = 0; i < frames; ++i)
    {
        const float t = static_cast<float>(i) * kDt;
        // The skin is tighter just after the hit: the pitch falls into place.
        const double bend = 1.0 + 1.5 * std::exp(-t / 0.025f);
        float body = 0.f;
        for (int m = 0; m < 3; ++m)
        {
            // The bend starts at 2.5 and falls with a 25 ms time constant, so a 50 Hz drum begins
            // at 125 Hz. It scales all three modes alike, which keeps their ratios.
            phases[m] += kTwoPi * hz * ratios[m] * bend / kSampleRate;
            body += std::sin(static_cast<float>(phases[m])) * levels[m];
            levels[m] *= falls[m];
        }
        const float hit = skin.process(rng.bipolar()).band * slap;
        slap *= slapFall;
        // Fading comes before the `tanh`, so the drum loses its distortion as it dies away.
        const float x = (body + hit) * smoothStep(t / 0.001f) * tailFade(i, frames);
        out.add(note.start + i, std::tanh(drive * x) * gain, pan);
    }
}

void clank(LoopBuffer& out, const Note& note, Random& rng)
{
    const float hz = noteHz(note.pitch);
    // Three times the longest mode's decay: about 5 percent of that mode is left, which `tailFade`
    // takes to zero.
    const long frames = framesOf(2.7f);
    std::vector<Mode> modes;
    for (const Partial& p : kIronPartials)
        if (hz * p.ratio < 16000.f)
            modes.push_back(mode(hz * p.ratio, p.level, p.decay));
    Svf grit;
    grit.setup(2500.f, 0.7f);
    float scrape = 0.8f;
    const float scrapeFall = std::exp(-1.f / (0.006f * kSampleRate));
    const Pan pan = panning(note.pan);
    const float gain = 0.25f * note.velocity;
    for (long i = 0; i < frames; ++i)
    {
        // A scrape of high-passed noise with a 6 ms time constant marks the contact; after it only
        // the modes are heard.
        float s = ring(modes) + grit.process(rng.bipolar()).high * scrape;
        scrape *= scrapeFall;
        s *= smoothStep(static_cast<float>(i) / 40.f) * tailFade(i, frames);
        out.add(note.start + i, s * gain, pan);
    }
}

void shaker(LoopBuffer& out, const Note& note, Random& rng)
{
    // Velocity lengthens the tick as well as raising it: the decay is 12 ms near zero and 47 ms at
    // 1.
    const float decay = 0.012f + 0.035f * note.velocity;
    const long frames = framesOf(7.f * decay);
    Svf hiss;
    hiss.setup(6000.f, 0.7f);
    Svf shine;
    shine.setup(9000.f, 1.2f);
    const Pan pan = panning(note.pan);
    const float gain = 0.35f * note.velocity;
    for (long i = 0; i < frames; ++i)
    {
        const float t = static_cast<float>(i) * kDt;
        const float noise = rng.bipolar();
        // Both filters take the same noise sample, so the two parts fuse into one sound instead of
        // two layers of hiss.
        const float s = 0.6f * hiss.process(noise).high + 0.5f * shine.process(noise).band;
        const float env = std::exp(-t / decay) * smoothStep(t / 0.0015f) * tailFade(i, frames);
        out.add(note.start + i, s * env * gain, pan);
    }
}

void bass(LoopBuffer& out, const Note& note, Random& rng)
{
    const double hz = noteHz(note.pitch);
    const long attack = framesOf(0.003f);
    const long release = framesOf(0.05f);
    const long frames = note.length + release;
    Saw a(rng.uniform());
    Saw b(rng.uniform());
    Phasor sub(0.5 * hz);
    Svf filter;
    const Pan pan = panning(note.pan);
    const float gain = 0.5f * note.velocity;
    for (long i = 0; i < frames; ++i)
    {
        const float t = static_cast<float>(i) * kDt;
        // The cutoff starts at 150 Hz plus up to 1100 Hz by velocity and falls back to 150. At
        // full velocity it passes about 555 Hz after 60 ms, which gives the pluck.
        if (i % 16 == 0)
            filter.setup(150.f + 1100.f * note.velocity * std::exp(-t / 0.06f), 1.3f);
        // The second saw is about 10 cents sharp, so the pair beats slowly; at 55 Hz that is one
        // beat in about three seconds.
        const float saws = filter.process(0.5f * (a.next(hz) + b.next(1.006 * hz))).low;
        // The sub sine joins after the filter, so the low end stays full when the filter has
        // closed. The `tanh` then binds both together.
        const float y = std::tanh(1.3f * (saws + 0.8f * sub.next()));
        const float env = (0.6f + 0.4f * std::exp(-t / 0.12f)) * gate(i, note.length, attack, release);
        out.add(note.start + i, y * env * gain, pan);
    }
}

void pluck(LoopBuffer& out, const Note& note, Random& rng)
{
    // A noise burst circulating in a delay line one period long; the averaging
    // of neighbours in the loop makes the highs die first, like a real string.
    const double period = kSampleRate / static_cast<double>(noteHz(note.pitch));
    // The averaging in the loop delays by half a sample, so the line and the allpass have to
    // supply the rest of the period.
    long length = static_cast<long>(period - 0.5);
    double fraction = period - 0.5 - static_cast<double>(length);
    // Keeps the allpass delay between 0.2 and 1.2 samples, away from zero, where its coefficient
    // nears 1 and it rings. A period of 100.6 gives 100 and 0.1, changed to 99 and 1.1; with the
    // half sample that is 100.6 again.
    if (fraction < 0.2)
    {
        --length;
        fraction += 1.0;
    }
    const float tune = static_cast<float>((1.0 - fraction) / (1.0 + fraction));
    std::vector<float> line(static_cast<std::size_t>(length));
    OnePole tone;
    // A harder pluck starts with a brighter burst, from 800 Hz up to 3000 Hz at full velocity.
    tone.setup(800.f + 2200.f * note.velocity);
    float mean = 0.f;
    for (float& s : line)
    {
        s = tone.process(rng.bipolar());
        mean += s;
    }
    // A constant offset passes the averaging unweakened and would fade only by the loop's damping,
    // so it is taken out before the string starts.
    mean /= static_cast<float>(line.size());
    for (float& s : line)
        s -= mean;

    const long release = framesOf(0.12f);
    const long frames = note.length + release;
    const long attack = framesOf(0.001f);
    const Pan pan = panning(note.pan);
    const float gain = 0.45f * note.velocity;
    float previous = 0.f, allpassIn = 0.f, allpassOut = 0.f;
    std::size_t pos = 0;
    for (long i = 0; i < frames; ++i)
    {
        const float x = line[pos];
        const float average = 0.5f * (x + previous);
        previous = x;
        // A first-order allpass: it delays by the fraction of a sample the line cannot hold,
        // without changing any level. `allpassOut` on the right is still the previous output, so
        // `allpassIn` may be updated only afterwards.
        allpassOut = tune * average + allpassIn - tune * allpassOut;
        allpassIn = average;
        // Letting go of the string damps it quickly.
        line[pos] = allpassOut * (i < note.length ? 0.996f : 0.97f);
        if (++pos == line.size())
            pos = 0;
        out.add(note.start + i, x * gain * gate(i, note.length, attack, release), pan);
    }
}

void horn(LoopBuffer& out, const Note& note, Random& rng)
{
    const double hz = noteHz(note.pitch);
    const long attack = framesOf(0.08f);
    const long release = framesOf(0.3f);
    const long frames = note.length + release;
    const float detune[3] = {-5.f, 0.f, 5.5f};
    Saw saws[3] = {Saw(rng.uniform()), Saw(rng.uniform()), Saw(rng.uniform())};
    Phasor vibrato(5.0, kTwoPi * rng.uniform());
    Svf filter;
    const Pan pan = panning(note.pan);
    const float gain = 0.4f * note.velocity;
    for (long i = 0; i < frames; ++i)
    {
        const float t = static_cast<float>(i) * kDt;
        // Worked out before the filter because it sets both brightness and loudness. At full swell
        // and velocity the cutoff settles at 5.2 times the note; in silence it rests at 1.2 times.
        const float env = gate(i, note.length, attack, release);
        // Brass brightens as it gets louder: the filter follows the swell.
        if (i % 16 == 0)
            filter.setup(static_cast<float>(hz) * (1.2f + 5.f * note.velocity * env * (0.8f + 0.2f * std::exp(-t / 0.25f))), 0.9f);
        // The vibrato waits 0.35 seconds and reaches its full 9 cents at 0.85, so short notes stay
        // straight.
        const float wobble = 9.f * smoothStep((t - 0.35f) / 0.5f) * vibrato.next();
        float s = 0.f;
        for (int v = 0; v < 3; ++v)
            s += saws[v].next(hz * (1.0 + (detune[v] + wobble) * kCent));
        const float y = std::tanh(1.5f * filter.process(s / 3.f).low);
        out.add(note.start + i, y * env * gain, pan);
    }
}

void strings(LoopBuffer& out, const Note& note, float tremoloHz, Random& rng)
{
    constexpr int kVoices = 5;
    const float spread[kVoices] = {-9.f, -4.f, 0.f, 4.f, 9.f};
    const long attack = framesOf(0.35f);
    const long release = framesOf(0.8f);
    const long frames = note.length + release;
    const double base = noteHz(note.pitch);
    Saw saws[kVoices];
    Phasor vibrato[kVoices];
    Pan pans[kVoices];
    for (int v = 0; v < kVoices; ++v)
    {
        saws[v] = Saw(rng.uniform());
        vibrato[v] = Phasor(4.8 + 0.6 * rng.uniform(), kTwoPi * rng.uniform());
        pans[v] = panning(note.pan + 0.6f * spread[v] / 9.f);
    }
    Svf filters[2];
    // Velocity opens the tone as well as the level, from 700 to 1600 Hz. Each side has its own
    // filter because the filter carries state from sample to sample.
    for (Svf& f : filters)
        f.setup(700.f + 900.f * note.velocity, 0.7f);
    // Starting a quarter turn back puts the sine at its lowest point, so each tremolo note begins
    // at the bottom of a stroke.
    Phasor bow(tremoloHz, -kPi / 2.0);
    const float gain = 0.12f * note.velocity;
    for (long i = 0; i < frames; ++i)
    {
        float mixed[2] = {0.f, 0.f};
        for (int v = 0; v < kVoices; ++v)
        {
            const float s = saws[v].next(base * (1.0 + (spread[v] + 6.f * vibrato[v].next()) * kCent));
            mixed[0] += s * pans[v].left;
            mixed[1] += s * pans[v].right;
        }
        float level = gain * gate(i, note.length, attack, release);
        // Squaring the stroke narrows the peaks, and the level moves between 0.4 and 1. For
        // sustained notes the whole step is skipped, as a still oscillator would hold them at 0.4.
        if (tremoloHz > 0.f)
        {
            const float stroke = 0.5f + 0.5f * bow.next();
            level *= 0.4f + 0.6f * stroke * stroke;
        }
        out.add(note.start + i, filters[0].process(mixed[0]).low * level, filters[1].process(mixed[1]).low * level);
    }
}

void riser(LoopBuffer& out, const Note& note, Random& rng)
{
    // There is no release: the sound ends with the note. A length of zero skips the loop, and with
    // it the division by `frames`.
    const long frames = note.length;
    const long fade = framesOf(0.03f);
    Svf bands[2];
    const float gain = 0.5f * note.velocity;
    for (long i = 0; i < frames; ++i)
    {
        const float x = static_cast<float>(i) / static_cast<float>(frames);
        if (i % 32 == 0)
            for (Svf& b : bands)
                b.setup(200.f * std::pow(20.f, x), 2.5f);
        // The cube holds the swell back: halfway through it is at an eighth of its gain, while the
        // filter has climbed from 200 to about 894 Hz on its way to 4000.
        float level = gain * x * x * x;
        // Takes the loudest moment down to silence within the last 30 ms, so the stop is sudden
        // but does not click.
        if (i > frames - fade)
            level *= 1.f - smoothStep(static_cast<float>(i - (frames - fade)) / static_cast<float>(fade));
        out.add(note.start + i, bands[0].process(rng.bipolar()).band * level, bands[1].process(rng.bipolar()).band * level);
    }
}

} // namespace Music
