/*
 * Turns beats into frames and sums finished layers into dry, echo and hall buses, which `finish`
 * runs through the effects and adds up without altering the buses.
 */
#include "Mixer.h"

#include <cmath>

namespace Music
{

long Tempo::at(double beats) const
{
    return std::lround(beats * m_framesPerBeat);
}

Mixer::Mixer(long frames) : m_dry(frames), m_echo(frames), m_hall(frames)
{
}

void Mixer::add(const LoopBuffer& layer, float dry, float echo, float hall)
{
    m_dry.mix(layer, dry);
    m_echo.mix(layer, echo);
    m_hall.mix(layer, hall);
}

LoopBuffer Mixer::finish(Echo& echo, Reverb& hall, float hallLevel) const
{
    const LoopBuffer repeats = processLooped(echo, m_echo);
    LoopBuffer hallInput = m_hall;
    // Half of the repeats join the hall's input, so the echo has to be rendered first.
    hallInput.mix(repeats, 0.5f);
    const LoopBuffer room = processLooped(hall, hallInput);
    LoopBuffer sum = m_dry;
    sum.mix(repeats, 1.f);
    sum.mix(room, hallLevel);
    Rumble rumble;
    return processLooped(rumble, sum);
}

} // namespace Music
