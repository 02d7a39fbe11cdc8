// Puts the layers of a piece together: a dry mix plus what each layer sends
// into the echo and the hall, all rendered so the loop point stays seamless.
#pragma once

#include "Synth.h"

namespace Music
{

/// Beats to frames at a fixed tempo.
class Tempo
{
public:
    /// A tempo of `beatsPerMinute`.
    explicit Tempo(double beatsPerMinute) : m_framesPerBeat(60.0 * kSampleRate / beatsPerMinute) {}
    /// The frame at which beat `beats` (counted from 0) falls.
    long at(double beats) const;

private:
    double m_framesPerBeat;
};

/// The buses of one piece.
class Mixer
{
public:
    /// Empty buses for a loop of `frames` frames.
    explicit Mixer(long frames);

    /// Adds a finished layer: `dry` of it straight to the mix, `echo` and
    /// `hall` of it into those effects.
    void add(const LoopBuffer& layer, float dry, float echo, float hall);
    /// Runs the echo (whose repeats also feed the hall) and the hall, sums
    /// everything at `hallLevel` for the hall and removes rumble.
    LoopBuffer finish(Echo& echo, Reverb& hall, float hallLevel) const;

private:
    LoopBuffer m_dry;
    LoopBuffer m_echo;
    LoopBuffer m_hall;
};

} // namespace Music
