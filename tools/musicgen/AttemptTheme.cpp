// The attempt theme. Four eight-bar sections over the same harmony: the pulse
// alone, then the ostinato, then the horn, then the horn an octave higher. The
// last bar drops the pulse for a drum fill and a noise swell that land on the
// first beat of the loop, so every new pass starts like a fresh descent.
#include "Instruments.h"
#include "Mixer.h"
#include "Themes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Music
{
namespace
{

constexpr double kBeatsPerMinute = 108.0;
constexpr int kBeatsPerBar = 4;
constexpr int kBars = 32;
constexpr int kPhraseBars = 8;
constexpr int kLastBar = kBars - 1;

// One bar of the harmony: the bass root (octave 2), whether the chord's third
// is major, and the four notes the strings bow.
struct Harmony
{
    float root;
    bool major;
    float voicing[4];
};
// Em Em F Em C C B B: the F is the Phrygian half-step that makes it sinister,
// the B major pulls back to E minor.
const Harmony kPhrase[kPhraseBars] = {
    {40, false, {52, 55, 59, 64}}, {40, false, {52, 55, 59, 64}}, {41, true, {53, 57, 60, 65}},
    {40, false, {52, 55, 59, 64}}, {36, true, {48, 55, 60, 64}},  {36, true, {48, 55, 60, 64}},
    {35, true, {47, 54, 59, 63}},  {35, true, {47, 54, 59, 63}},
};

int sectionOf(int bar)
{
    return bar / kPhraseBars;
}

const Harmony& harmonyOf(int bar)
{
    return kPhrase[bar % kPhraseBars];
}

double beatOf(int bar, double beat)
{
    return bar * kBeatsPerBar + beat;
}

struct Step
{
    float pitch; // 0 is a rest
    float beats;
};

// The horn line of the third section (bars 17-24) ...
const Step kHornLow[] = {
    {64, 2}, {67, 1}, {71, 1},  {69, 1.5f}, {67, 0.5f}, {66, 2}, {65, 3}, {64, 1}, {64, 4},
    {67, 2}, {64, 1}, {72, 1},  {71, 3}, {69, 1},       {66, 2}, {69, 1}, {67, 1}, {66, 2}, {63, 2},
};
// ... and its higher answer in the fourth (bars 25-32), breaking off for the fill.
const Step kHornHigh[] = {
    {76, 2}, {74, 1}, {71, 1},  {72, 1.5f}, {71, 0.5f}, {69, 2}, {72, 2}, {69, 1}, {65, 1}, {71, 3}, {67, 1},
    {72, 2}, {76, 2}, {71, 4},  {71, 1}, {72, 1}, {75, 2},       {71, 2}, {0, 2},
};

std::vector<long> taikoHits(const Tempo& tempo)
{
    std::vector<long> hits;
    for (int bar = 0; bar < kBars; ++bar)
    {
        std::vector<double> beats = {0.0, 2.0};
        if (sectionOf(bar) > 0)
            beats = {0.0, 1.5, 2.0, 3.5};
        else if (bar % 2 == 1)
            beats.push_back(3.5);
        if (bar == kLastBar)
            beats = {0.0, 1.5};
        for (double b : beats)
            hits.push_back(tempo.at(beatOf(bar, b)));
    }
    return hits;
}

LoopBuffer drumLayer(const Tempo& tempo, long frames)
{
    LoopBuffer layer(frames);
    Random rng(147001);
    for (long at : taikoHits(tempo))
    {
        const bool downbeat = (at % tempo.at(kBeatsPerBar)) == 0;
        drum(layer, Note{at, 0, 33, downbeat ? 1.f : 0.7f, 0.f}, 0.4f, rng);
    }
    for (int bar = kPhraseBars; bar < kBars; ++bar)
    {
        const bool everyBar = sectionOf(bar) >= 2;
        if (bar != kLastBar && (everyBar || bar % 2 == 1))
        {
            drum(layer, Note{tempo.at(beatOf(bar, 2.75)), 0, 45, 0.5f, -0.3f}, 0.22f, rng);
            drum(layer, Note{tempo.at(beatOf(bar, 3.25)), 0, 50, 0.6f, 0.3f}, 0.22f, rng);
        }
    }
    // Short fills close the middle sections; the long one closes the loop.
    for (int bar : {15, 23})
        for (int k = 0; k < 4; ++k)
            drum(layer, Note{tempo.at(beatOf(bar, 3.0 + 0.25 * k)), 0, 52.f - 2.5f * k, 0.55f + 0.1f * k, 0.4f - 0.25f * k}, 0.22f, rng);
    for (int k = 0; k < 8; ++k)
        drum(layer, Note{tempo.at(beatOf(kLastBar, 2.0 + 0.25 * k)), 0, 55.f - 2.f * k, 0.5f + 0.07f * k, 0.5f - 0.14f * k}, 0.25f, rng);
    return layer;
}

LoopBuffer clankLayer(const Tempo& tempo, long frames)
{
    LoopBuffer layer(frames);
    Random rng(147002);
    for (int bar = 0; bar < kBars; ++bar)
    {
        if (sectionOf(bar) == 0 && bar % 2 == 0)
            continue;
        const float pan = (bar % 4 < 2) ? -0.5f : 0.5f;
        clank(layer, Note{tempo.at(beatOf(bar, 3.5)), 0, (bar % 4 == 3) ? 68.f : 70.f, 0.7f, pan}, rng);
    }
    return layer;
}

LoopBuffer shakerLayer(const Tempo& tempo, long frames)
{
    LoopBuffer layer(frames);
    Random rng(147003);
    const float accent[4] = {0.35f, 0.15f, 0.7f, 0.2f};
    for (int bar = kPhraseBars; bar < kBars; ++bar)
        for (int step = 0; step < 16; ++step)
        {
            if (bar == kLastBar && step >= 8)
                break;
            const float pan = 0.35f + 0.1f * rng.bipolar();
            shaker(layer, Note{tempo.at(beatOf(bar, 0.25 * step)), 0, 0, accent[step % 4], pan}, rng);
        }
    return layer;
}

LoopBuffer bassLayer(const Tempo& tempo, long frames)
{
    LoopBuffer layer(frames);
    Random rng(147004);
    const float accent[8] = {1.f, 0.55f, 0.8f, 0.55f, 0.95f, 0.55f, 0.8f, 0.65f};
    const long length = tempo.at(0.42);
    for (int bar = 0; bar < kBars; ++bar)
    {
        const float section = sectionOf(bar) == 0 ? 0.8f : 1.f;
        const int eighths = bar == kLastBar ? 4 : 8;
        for (int e = 0; e < eighths; ++e)
            bass(layer, Note{tempo.at(beatOf(bar, 0.5 * e)), length, harmonyOf(bar).root, accent[e] * section, 0.f}, rng);
    }
    return layer;
}

// Marks the ostinato steps that take the chord's third, minor or major.
constexpr int kThird = -1;

LoopBuffer ostinatoLayer(const Tempo& tempo, long frames)
{
    LoopBuffer layer(frames);
    Random rng(147005);
    // Root, fifth and octave, with the chord's third (kThird) on the off-accents;
    // the accents fall 3+3+2, which drives against the straight pulse below.
    const int pattern[16] = {0, 7, 12, 7, kThird, 7, 12, 7, 0, 7, 12, 7, kThird, 12, 7, kThird};
    const bool accented[16] = {true, false, false, true, false, false, true, false,
                               true, false, false, true, false, false, true, false};
    const long length = tempo.at(0.22);
    for (int bar = kPhraseBars; bar < kBars; ++bar)
    {
        const Harmony& h = harmonyOf(bar);
        const float root = h.root + 12.f;
        const float section = sectionOf(bar) == 1 ? 0.75f : 1.f;
        const int steps = bar == kLastBar ? 8 : 16;
        for (int step = 0; step < steps; ++step)
        {
            int interval = pattern[step];
            if (interval == kThird) // an octave up, except on the last step, which leans into the next bar
                interval = (h.major ? 4 : 3) + (step == 15 ? 0 : 12);
            const float velocity = (accented[step] ? 0.9f : 0.5f) * section;
            pluck(layer, Note{tempo.at(beatOf(bar, 0.25 * step)), length, root + static_cast<float>(interval), velocity, -0.25f}, rng);
        }
    }
    return layer;
}

LoopBuffer stringLayer(const Tempo& tempo, long frames)
{
    LoopBuffer layer(frames);
    Random rng(147006);
    const float sixteenthsHz = static_cast<float>(kBeatsPerMinute / 60.0 * 4.0);
    int bar = 0;
    while (bar < kBars)
    {
        // One bowed chord for each run of bars with the same harmony.
        int end = bar + 1;
        while (end < kBars && end % kPhraseBars != 0 && harmonyOf(end).root == harmonyOf(bar).root)
            ++end;
        const bool tremolo = sectionOf(bar) < 2;
        const float velocity = sectionOf(bar) == 0 ? 0.5f : (tremolo ? 0.6f : 0.7f);
        const long start = tempo.at(beatOf(bar, 0));
        const long length = tempo.at(beatOf(end, 0)) - start;
        for (int v = 0; v < 4; ++v)
        {
            const float pan = -0.5f + static_cast<float>(v) / 3.f;
            strings(layer, Note{start, length, harmonyOf(bar).voicing[v], velocity, pan}, tremolo ? sixteenthsHz : 0.f, rng);
        }
        bar = end;
    }
    return layer;
}

void playLine(LoopBuffer& layer, const Tempo& tempo, const Step* steps, std::size_t count, int firstBar, float transpose,
              float velocity, float pan, Random& rng)
{
    double beat = beatOf(firstBar, 0);
    for (std::size_t i = 0; i < count; ++i)
    {
        if (steps[i].pitch != 0)
        {
            const long length = tempo.at(steps[i].beats) - tempo.at(0.08);
            horn(layer, Note{tempo.at(beat), length, steps[i].pitch + transpose, velocity, pan}, rng);
        }
        beat += steps[i].beats;
    }
}

LoopBuffer hornLayer(const Tempo& tempo, long frames)
{
    LoopBuffer layer(frames);
    Random rng(147007);
    const std::size_t low = sizeof kHornLow / sizeof kHornLow[0];
    const std::size_t high = sizeof kHornHigh / sizeof kHornHigh[0];
    playLine(layer, tempo, kHornLow, low, 2 * kPhraseBars, 0.f, 0.8f, 0.15f, rng);
    playLine(layer, tempo, kHornHigh, high, 3 * kPhraseBars, 0.f, 0.8f, 0.15f, rng);
    playLine(layer, tempo, kHornHigh, high, 3 * kPhraseBars, -12.f, 0.45f, -0.15f, rng);
    return layer;
}

LoopBuffer riserLayer(const Tempo& tempo, long frames)
{
    LoopBuffer layer(frames);
    Random rng(147008);
    for (int bar : {7, 15, 23})
    {
        const long start = tempo.at(beatOf(bar, 2));
        riser(layer, Note{start, tempo.at(beatOf(bar + 1, 0)) - start, 0, 0.4f, 0.f}, rng);
    }
    const long start = tempo.at(beatOf(kLastBar, 0));
    riser(layer, Note{start, frames - start, 0, 0.7f, 0.f}, rng);
    return layer;
}

// The pulse and the strings breathe with the big drum: they dip under each
// hit and swell back, which makes the whole bed pump.
void duckUnderDrums(LoopBuffer& layer, const std::vector<long>& hits)
{
    const long frames = layer.frames();
    std::vector<float> gain(static_cast<std::size_t>(frames), 1.f);
    const long attack = kSampleRate / 200;
    const long length = kSampleRate / 2;
    for (long hit : hits)
        for (long i = 0; i < length; ++i)
        {
            const float t = static_cast<float>(i) / kSampleRate;
            const float dip = 0.45f * smoothStep(static_cast<float>(i) / static_cast<float>(attack)) * std::exp(-t / 0.15f);
            float& g = gain[static_cast<std::size_t>((hit + i) % frames)];
            g = std::min(g, 1.f - dip);
        }
    for (long i = 0; i < frames; ++i)
    {
        layer.left[static_cast<std::size_t>(i)] *= gain[static_cast<std::size_t>(i)];
        layer.right[static_cast<std::size_t>(i)] *= gain[static_cast<std::size_t>(i)];
    }
}

} // namespace

LoopBuffer composeAttemptTheme()
{
    const Tempo tempo(kBeatsPerMinute);
    const long frames = tempo.at(kBars * kBeatsPerBar);
    Mixer mixer(frames);

    LoopBuffer bed = bassLayer(tempo, frames);
    bed.mix(stringLayer(tempo, frames), 1.f);
    duckUnderDrums(bed, taikoHits(tempo));
    mixer.add(bed, 1.f, 0.f, 0.15f);

    mixer.add(drumLayer(tempo, frames), 0.5f, 0.f, 0.2f);
    mixer.add(clankLayer(tempo, frames), 0.6f, 0.4f, 0.6f);
    mixer.add(shakerLayer(tempo, frames), 1.6f, 0.f, 0.3f);
    mixer.add(ostinatoLayer(tempo, frames), 1.6f, 0.3f, 0.5f);
    mixer.add(hornLayer(tempo, frames), 0.9f, 0.2f, 0.45f);
    mixer.add(riserLayer(tempo, frames), 3.f, 0.f, 1.f);

    Echo echo(tempo.at(0.75), 0.35f, 2000.f);
    Reverb hall(0.8f, 0.5f);
    return mixer.finish(echo, hall, 1.f);
}

} // namespace Music
