// Building blocks of the build-time music generator: a looping stereo buffer,
// oscillators, filters and the room effects. Plain float maths, no audio device.
#pragma once

#include <cstdint>
#include <vector>

namespace Music
{

constexpr int kSampleRate = 44100;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

/// Frequency in Hz of the (possibly fractional) MIDI note `note` (69 = A 440 Hz).
float noteHz(float note);

/// The frequency nearest to `hz` that makes a whole number of cycles in
/// `frames` samples, so an endless tone or a slow sweep meets itself at the loop point.
double loopHz(double hz, long frames);

/// Left and right gains of an equal-power pan position (-1 left .. 1 right).
struct Pan
{
    float left;  ///< gain of the left channel
    float right; ///< gain of the right channel
};
/// The gains of pan position `position`.
Pan panning(float position);

/// A stereo piece of fixed length that is played in a loop. Anything written
/// past the end lands at the beginning, so notes that cross the loop point ring
/// on into the next pass exactly as they would when the piece repeats.
class LoopBuffer
{
public:
    /// A silent loop of `frames` stereo frames.
    explicit LoopBuffer(long frames);

    /// The length in stereo frames.
    long frames() const { return static_cast<long>(left.size()); }
    /// Mixes one stereo frame in at `frame`, taken modulo the length.
    void add(long frame, float l, float r);
    /// Mixes a mono sample in at `frame` through pan gains.
    void add(long frame, float sample, Pan pan) { add(frame, sample * pan.left, sample * pan.right); }
    /// Mixes `other` (of the same length) in, scaled by `gain`.
    void mix(const LoopBuffer& other, float gain);
    /// The largest absolute sample of both channels.
    float peak() const;

    std::vector<float> left;  ///< left channel
    std::vector<float> right; ///< right channel
};

/// Deterministic pseudo-random numbers (xorshift64*), so every build composes the same music.
class Random
{
public:
    /// A generator started from `seed` (0 is replaced by a fixed non-zero value).
    explicit Random(std::uint64_t seed);
    /// Uniform in [0, 1).
    float uniform();
    /// Uniform in [-1, 1).
    float bipolar() { return 2.f * uniform() - 1.f; }

private:
    std::uint64_t m_state;
};

/// A sine oscillator kept as a rotating unit vector in double precision: exact
/// frequency, no drift over a whole piece, and cheaper than calling sin().
class Phasor
{
public:
    /// An oscillator at `hz`, starting at phase `phase` (radians).
    explicit Phasor(double hz = 0.0, double phase = 0.0);
    /// The current sine value, then one sample's step forward.
    float next();

private:
    double m_c, m_s, m_dc, m_ds;
};

/// A band-limited sawtooth (polyBLEP) with a double-precision phase.
class Saw
{
public:
    /// A saw starting at phase `phase` (0..1).
    explicit Saw(double phase = 0.0) : m_phase(phase) {}
    /// The next sample (-1..1) at frequency `hz`.
    float next(double hz);

private:
    double m_phase;
};

/// A zero-delay-feedback state-variable filter: low, band and high pass at once.
class Svf
{
public:
    /// All three responses of one sample.
    struct Output
    {
        float low;  ///< lowpass
        float band; ///< bandpass, unity gain at the centre
        float high; ///< highpass
    };

    /// Sets cutoff/centre frequency (clamped below Nyquist) and quality (0.5 = gentle).
    void setup(float hz, float q);
    /// Filters one sample.
    Output process(float x);

private:
    float m_g = 0.f, m_k = 2.f, m_a1 = 0.f, m_a2 = 0.f, m_a3 = 0.f;
    float m_ic1 = 0.f, m_ic2 = 0.f;
};

/// One-pole lowpass (6 dB per octave), also used as a smoother.
class OnePole
{
public:
    /// Sets the cutoff frequency.
    void setup(float hz);
    /// Filters one sample.
    float process(float x) { m_z += m_a * (x - m_z); return m_z; }

private:
    float m_a = 1.f;
    float m_z = 0.f;
};

/// A large dark hall: eight damped feedback combs and four allpasses per side,
/// the two sides slightly detuned for width. Returns only the reverberated sound.
class Reverb
{
public:
    /// A hall whose tail lengthens with `roomSize` (0..1) and darkens with `damping` (0..1).
    Reverb(float roomSize, float damping);
    /// Takes one stereo input frame and gives the wet output frame.
    void process(float inL, float inR, float& outL, float& outR);

private:
    struct Comb
    {
        std::vector<float> line;
        std::size_t pos = 0;
        float store = 0.f;
    };
    struct Allpass
    {
        std::vector<float> line;
        std::size_t pos = 0;
    };
    float comb(Comb& c, float x);
    static float allpass(Allpass& a, float x);

    std::vector<Comb> m_combs[2];
    std::vector<Allpass> m_allpasses[2];
    float m_feedback;
    float m_damping;
};

/// A ping-pong echo: repeats bounce between the sides and darken as they fade.
class Echo
{
public:
    /// Repeats every `delayFrames`, each `feedback` times the last, lowpassed at `toneHz`.
    Echo(long delayFrames, float feedback, float toneHz);
    /// Takes one stereo input frame and gives the wet output frame.
    void process(float inL, float inR, float& outL, float& outR);

private:
    std::vector<float> m_lines[2];
    std::size_t m_pos = 0;
    float m_feedback;
    OnePole m_tone[2];
};

/// A DC blocker and rumble filter (about 25 Hz) for the final mix.
class Rumble
{
public:
    /// Filters one stereo frame in place.
    void process(float inL, float inR, float& outL, float& outR);

private:
    Svf m_filters[2];
    bool m_ready = false;
};

/// Runs a stateful effect over `in` twice and keeps only the second pass: the
/// effect then enters the loop with the tail of the loop's own end in it, and
/// the end flows into the beginning without a seam.
template <class Effect>
LoopBuffer processLooped(Effect& effect, const LoopBuffer& in)
{
    LoopBuffer out(in.frames());
    for (int pass = 0; pass < 2; ++pass)
        for (long i = 0; i < in.frames(); ++i)
        {
            float l = 0.f, r = 0.f;
            effect.process(in.left[i], in.right[i], l, r);
            if (pass == 1)
            {
                out.left[i] = l;
                out.right[i] = r;
            }
        }
    return out;
}

/// A smooth 0..1 ramp (raised cosine) for fades and envelope segments.
float smoothStep(float x);

} // namespace Music
