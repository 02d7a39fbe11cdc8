// The title theme. Eight two-bar chords in D minor; the last, A major, leans
// back into the D minor of the first bar, so the loop closes as a cadence.
#include "Instruments.h"
#include "Mixer.h"
#include "Themes.h"

namespace Music
{
namespace
{

constexpr double kBeatsPerMinute = 56.0;
constexpr int kBeatsPerBar = 4;
constexpr int kBars = 16;
constexpr int kChordBars = 2;

// Choir voicings, low to high: Dm, Bb, Gm, A, Dm, Gm/Bb, Eb (the dark
// Neapolitan), A.
const float kChords[kBars / kChordBars][4] = {
    {50, 53, 57, 62}, {46, 53, 58, 62}, {43, 50, 55, 58}, {45, 52, 57, 61},
    {50, 57, 62, 65}, {46, 55, 58, 62}, {51, 55, 58, 63}, {45, 52, 57, 61},
};
// The A chords hold a D over from before in their first bar and only then
// fall to the C sharp: a suspension that aches a little longer.
const float kSuspension[kBars / kChordBars] = {0, 0, 0, 62, 0, 0, 0, 62};
// The strike note of the big bell that tolls on each chord.
const float kTolls[kBars / kChordBars] = {62, 58, 55, 57, 62, 58, 63, 57};

struct Step
{
    float pitch; // 0 is a rest
    float beats;
};

// The melody from bar 3 on; it ends on the leading tone and leaves the
// resolution to the D minor of the loop's first bar.
const Step kMelody[] = {
    {0, 8},                                       // bars 1-2: only the choir
    {69, 2}, {70, 1}, {69, 1},  {65, 4},          // bars 3-4
    {67, 1.5f}, {69, 0.5f}, {70, 2}, {74, 3}, {72, 1}, // bars 5-6
    {70, 2}, {69, 1}, {67, 1},  {69, 3.5f}, {0, 0.5f}, // bars 7-8
    {74, 2}, {72, 1}, {69, 1},  {77, 3}, {76, 1}, // bars 9-10
    {74, 2}, {70, 2}, {67, 3},  {69, 1},          // bars 11-12
    {70, 2}, {67, 1}, {75, 1},  {74, 3.5f}, {0, 0.5f}, // bars 13-14
    {76, 2}, {74, 1}, {70, 1},  {73, 3}, {0, 1},  // bars 15-16
};

struct Chime
{
    int bar;   // counted from 1
    float beat;
    float pitch;
};
// Small high bells far away, answering the melody.
const Chime kChimes[] = {
    {4, 2, 77}, {8, 2, 76}, {10, 2, 81}, {12, 2, 86}, {14, 2, 82}, {16, 2, 85},
};

LoopBuffer choirLayer(const Tempo& tempo, long frames)
{
    LoopBuffer layer(frames);
    Random rng(115001);
    const double chordBeats = kChordBars * kBeatsPerBar;
    for (int c = 0; c < kBars / kChordBars; ++c)
    {
        const long start = tempo.at(c * chordBeats);
        const long whole = tempo.at(chordBeats);
        for (int v = 0; v < 4; ++v)
        {
            const float pan = -0.45f + 0.3f * static_cast<float>(v);
            const bool suspended = v == 3 && kSuspension[c] != 0;
            if (!suspended)
            {
                choir(layer, Note{start, whole, kChords[c][v], 0.9f, pan}, rng);
                continue;
            }
            const long half = tempo.at(kBeatsPerBar);
            choir(layer, Note{start, half, kSuspension[c], 0.9f, pan}, rng);
            choir(layer, Note{start + half, whole - half, kChords[c][v], 0.9f, pan}, rng);
        }
    }
    return layer;
}

LoopBuffer bellLayer(const Tempo& tempo, long frames)
{
    LoopBuffer layer(frames);
    for (int c = 0; c < kBars / kChordBars; ++c)
    {
        const float pan = (c % 2 == 0) ? -0.2f : 0.2f;
        bell(layer, Note{tempo.at(c * kChordBars * kBeatsPerBar), 0, kTolls[c], 0.85f, pan});
    }
    return layer;
}

LoopBuffer chimeLayer(const Tempo& tempo, long frames)
{
    LoopBuffer layer(frames);
    float pan = 0.6f;
    for (const Chime& c : kChimes)
    {
        bell(layer, Note{tempo.at((c.bar - 1) * kBeatsPerBar + c.beat), 0, c.pitch, 0.5f, pan});
        pan = -pan;
    }
    return layer;
}

LoopBuffer melodyLayer(const Tempo& tempo, long frames)
{
    LoopBuffer layer(frames);
    Random rng(115002);
    double beat = 0.0;
    for (const Step& s : kMelody)
    {
        if (s.pitch != 0)
            ghost(layer, Note{tempo.at(beat), tempo.at(s.beats) - tempo.at(0.1), s.pitch, 0.8f, 0.1f}, rng);
        beat += s.beats;
    }
    return layer;
}

LoopBuffer boomLayer(const Tempo& tempo, long frames)
{
    LoopBuffer layer(frames);
    Random rng(115003);
    for (int bar = 0; bar < kBars; bar += 4)
        drum(layer, Note{tempo.at(bar * kBeatsPerBar), 0, 26, 0.55f, 0.f}, 0.9f, rng);
    return layer;
}

} // namespace

LoopBuffer composeTitleTheme()
{
    const Tempo tempo(kBeatsPerMinute);
    const long frames = tempo.at(kBars * kBeatsPerBar);
    Mixer mixer(frames);

    LoopBuffer low(frames);
    drone(low, 38, 0.22f);
    Random air(115004);
    wind(low, 0.05f, air);
    mixer.add(low, 1.f, 0.f, 0.2f);

    mixer.add(choirLayer(tempo, frames), 0.8f, 0.f, 0.7f);
    mixer.add(bellLayer(tempo, frames), 1.f, 0.1f, 0.6f);
    mixer.add(chimeLayer(tempo, frames), 1.2f, 0.8f, 1.f);
    mixer.add(melodyLayer(tempo, frames), 0.8f, 0.35f, 0.6f);
    mixer.add(boomLayer(tempo, frames), 0.9f, 0.f, 0.4f);

    Echo echo(tempo.at(0.75), 0.4f, 2500.f);
    Reverb hall(0.92f, 0.45f);
    return mixer.finish(echo, hall, 0.7f);
}

} // namespace Music
