/*
 * Supplies the building blocks of the sounds: pitch and panning helpers, a stereo buffer that
 * wraps, a random source, oscillators, filters and stereo effects. Oscillators, filters and
 * effects carry state and move on by one sample per call, so independent signals need their own
 * instances, stepped once per frame. Filters take their coefficients from `setup`, which can be
 * called again while they run.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace Music
{

float noteHz(float note)
{
    return 440.f * std::pow(2.f, (note - 69.f) / 12.f);
}

// Rounds to whole cycles per loop, so a wave meets itself at the loop point. In a 10 second loop
// 55.03 Hz becomes 55; 0.02 Hz would round to no cycle and is raised to one, 0.1 Hz.
double loopHz(double hz, long frames)
{
    const double seconds = static_cast<double>(frames) / kSampleRate;
    const double cycles = std::max(1.0, std::round(hz * seconds));
    return cycles / seconds;
}

// The squares of the two gains add up to 1, so the power stays the same across the stereo field;
// the middle gives 0.707 on each side.
Pan panning(float position)
{
    const float angle = (std::clamp(position, -1.f, 1.f) + 1.f) * static_cast<float>(kPi) / 4.f;
    return Pan{std::cos(angle), std::sin(angle)};
}

float smoothStep(float x)
{
    x = std::clamp(x, 0.f, 1.f);
    return 0.5f - 0.5f * std::cos(x * static_cast<float>(kPi));
}

// ---------------------------------------------------------------- LoopBuffer

LoopBuffer::LoopBuffer(long frames) : left(static_cast<std::size_t>(frames), 0.f), right(left)
{
}

void LoopBuffer::add(long frame, float l, float r)
{
    const long n = frames();
    // The remainder keeps the sign of `frame`: in a loop of 10, frame 23 lands on 3, while -3
    // stays -3 and needs `n` added to become 7.
    long i = frame % n;
    if (i < 0)
        i += n;
    left[static_cast<std::size_t>(i)] += l;
    right[static_cast<std::size_t>(i)] += r;
}

// `other` must have at least as many frames as this buffer, whose size alone bounds the loop.
void LoopBuffer::mix(const LoopBuffer& other, float gain)
{
    for (std::size_t i = 0; i < left.size(); ++i)
    {
        left[i] += gain * other.left[i];
        right[i] += gain * other.right[i];
    }
}

float LoopBuffer::peak() const
{
    float p = 0.f;
    for (std::size_t i = 0; i < left.size(); ++i)
        p = std::max({p, std::fabs(left[i]), std::fabs(right[i])});
    return p;
}

// ---------------------------------------------------------------- Random

Random::Random(std::uint64_t seed) : m_state(seed ? seed : 0x9E3779B97F4A7C15ull)
{
}

// An xorshift generator with a multiplied output. A zero state would stay zero for good, hence the
// constructor's replacement for a zero seed. The top 24 bits fit a float exactly, so the result
// can be 0 but never 1.
float Random::uniform()
{
    m_state ^= m_state >> 12;
    m_state ^= m_state << 25;
    m_state ^= m_state >> 27;
    const std::uint64_t bits = m_state * 0x2545F4914F6CDD1Dull;
    return static_cast<float>(bits >> 40) / static_cast<float>(1u << 24);
}

// ---------------------------------------------------------------- oscillators

Phasor::Phasor(double hz, double phase)
    : m_c(std::cos(phase)), m_s(std::sin(phase)),
      m_dc(std::cos(kTwoPi * hz / kSampleRate)), m_ds(std::sin(kTwoPi * hz / kSampleRate))
{
}

float Phasor::next()
{
    const float out = static_cast<float>(m_s);
    // Turns the point (cosine, sine) by a fixed angle, which saves a sine call per sample. The new
    // cosine waits in `c` because the sine's update still needs the old one.
    const double c = m_c * m_dc - m_s * m_ds;
    m_s = m_s * m_dc + m_c * m_ds;
    m_c = c;
    return out;
}

namespace
{
// Smooths the saw's jump over one sample on each side, which removes most of
// the aliasing a naive saw folds back into the audible range.
double polyBlep(double t, double dt)
{
    if (t < dt)
    {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt)
    {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}
} // namespace

float Saw::next(double hz)
{
    const double dt = hz / kSampleRate;
    // At phase 0 the bare saw and the correction are both -1, which gives 0, the middle of the
    // jump.
    const double value = 2.0 * m_phase - 1.0 - polyBlep(m_phase, dt);
    m_phase += dt;
    m_phase -= std::floor(m_phase);
    return static_cast<float>(value);
}

// ---------------------------------------------------------------- filters

void Svf::setup(float hz, float q)
{
    // The clamp keeps `tan` away from its pole at half the sample rate. The filter's state is left
    // alone, so retuning in mid-sound does not restart it.
    hz = std::clamp(hz, 10.f, 0.45f * kSampleRate);
    m_g = static_cast<float>(std::tan(kPi * hz / kSampleRate));
    m_k = 1.f / q;
    m_a1 = 1.f / (1.f + m_g * (m_g + m_k));
    m_a2 = m_g * m_a1;
    m_a3 = m_g * m_a2;
}

Svf::Output Svf::process(float x)
{
    const float v3 = x - m_ic2;
    const float v1 = m_a1 * m_ic1 + m_a2 * v3;
    const float v2 = m_ic2 + m_a2 * m_ic1 + m_a3 * v3;
    m_ic1 = 2.f * v1 - m_ic1;
    m_ic2 = 2.f * v2 - m_ic2;
    // The three outputs add up to the input. Scaling the band by `m_k` gives it unit gain at the
    // centre, whatever the Q.
    return Output{v2, m_k * v1, x - m_k * v1 - v2};
}

void OnePole::setup(float hz)
{
    m_a = 1.f - std::exp(static_cast<float>(-kTwoPi) * hz / kSampleRate);
}

// ---------------------------------------------------------------- Reverb

namespace
{
// Mutually prime delay lengths (in samples at 44.1 kHz) so the echoes of the
// combs never line up into an audible pitch.
const int kCombLengths[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
const int kAllpassLengths[4] = {556, 441, 341, 225};
const int kStereoSpread = 23;
const float kReverbInput = 0.015f;
} // namespace

// A room size from 0 to 1 gives a feedback from 0.7 to 0.98, below 1 so the tail dies out. The
// right side's lines are 23 samples longer, so the sides differ although they share one mono
// input.
Reverb::Reverb(float roomSize, float damping)
    : m_feedback(0.7f + 0.28f * roomSize), m_damping(0.4f * damping)
{
    for (int side = 0; side < 2; ++side)
    {
        const int spread = side * kStereoSpread;
        for (int length : kCombLengths)
        {
            Comb c;
            c.line.assign(static_cast<std::size_t>(length + spread), 0.f);
            m_combs[side].push_back(c);
        }
        for (int length : kAllpassLengths)
        {
            Allpass a;
            a.line.assign(static_cast<std::size_t>(length + spread), 0.f);
            m_allpasses[side].push_back(a);
        }
    }
}

float Reverb::comb(Comb& c, float x)
{
    const float out = c.line[c.pos];
    // Smoothing inside the feedback path makes the highs die sooner than the lows.
    c.store = out * (1.f - m_damping) + c.store * m_damping;
    c.line[c.pos] = x + c.store * m_feedback;
    if (++c.pos == c.line.size())
        c.pos = 0;
    return out;
}

float Reverb::allpass(Allpass& a, float x)
{
    const float delayed = a.line[a.pos];
    a.line[a.pos] = x + delayed * 0.5f;
    if (++a.pos == a.line.size())
        a.pos = 0;
    return delayed - x;
}

void Reverb::process(float inL, float inR, float& outL, float& outR)
{
    const float input = (inL + inR) * kReverbInput;
    float out[2] = {0.f, 0.f};
    for (int side = 0; side < 2; ++side)
    {
        // The combs run side by side and are summed; the allpasses then follow one after another
        // and thicken the echoes.
        for (Comb& c : m_combs[side])
            out[side] += comb(c, input);
        for (Allpass& a : m_allpasses[side])
            out[side] = allpass(a, out[side]);
    }
    outL = out[0];
    outR = out[1];
}

// ---------------------------------------------------------------- Echo

Echo::Echo(long delayFrames, float feedback, float toneHz) : m_feedback(feedback)
{
    for (int side = 0; side < 2; ++side)
    {
        m_lines[side].assign(static_cast<std::size_t>(delayFrames), 0.f);
        m_tone[side].setup(toneHz);
    }
}

void Echo::process(float inL, float inR, float& outL, float& outR)
{
    // Reading before writing makes the delay exactly one line long. A sound returns on the left
    // after one delay, on the right after two and on the left after three, scaled by `m_feedback`
    // at each crossing.
    outL = m_lines[0][m_pos];
    outR = m_lines[1][m_pos];
    // The left line takes the new sound and the right side's repeat, the right
    // line the left side's repeat: each echo answers from the other side.
    m_lines[0][m_pos] = 0.5f * (inL + inR) + m_feedback * m_tone[1].process(outR);
    m_lines[1][m_pos] = m_feedback * m_tone[0].process(outL);
    if (++m_pos == m_lines[0].size())
        m_pos = 0;
}

// ---------------------------------------------------------------- Rumble

void Rumble::process(float inL, float inR, float& outL, float& outR)
{
    if (!m_ready)
    {
        m_filters[0].setup(25.f, 0.7f);
        m_filters[1].setup(25.f, 0.7f);
        m_ready = true;
    }
    outL = m_filters[0].process(inL).high;
    outR = m_filters[1].process(inR).high;
}

} // namespace Music
