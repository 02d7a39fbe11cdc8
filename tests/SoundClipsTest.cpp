// The sound effects as the generator made them and the game carries them:
// every clip of the effect table, decoded from the embedded bytes.
#include "assets/ResourceBytes.h"
#include "assets/SoundEffects.h"

#include <SFML/Audio/InputSoundFile.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace
{

/// The largest absolute sample of `samples[from, to)`, as a fraction of full scale.
float peakOf(const std::vector<sf::Int16>& samples, std::size_t from, std::size_t to)
{
    int top = 0;
    for (std::size_t i = from; i < to; ++i)
        top = std::max(top, std::abs(static_cast<int>(samples[i])));
    return static_cast<float>(top) / 32768.f;
}

TEST(SoundClipsTest, EachClipIsShortMonoNormalisedWithoutClippingOrOffsetAndSilentAtBothEnds)
{
    const std::size_t edge = 44100 / 500; // 2 ms
    for (int k = 0; k < SfxCount; ++k)
    {
        const int id = soundEffect(static_cast<Sfx>(k)).resource;
        SCOPED_TRACE(id);
        const Platform::EmbeddedBytes bytes = loadResourceBytes(id);
        sf::InputSoundFile clip;
        ASSERT_TRUE(clip.openFromMemory(bytes.data, bytes.size));
        EXPECT_EQ(clip.getChannelCount(), 1u);
        EXPECT_EQ(clip.getSampleRate(), 44100u);
        EXPECT_GE(clip.getDuration(), sf::seconds(0.1f));
        EXPECT_LE(clip.getDuration(), sf::seconds(2.5f));
        std::vector<sf::Int16> samples(static_cast<std::size_t>(clip.getSampleCount()));
        ASSERT_EQ(clip.read(samples.data(), samples.size()), samples.size());

        const float peak = peakOf(samples, 0, samples.size());
        EXPECT_GT(peak, 0.7f) << "normalised";
        EXPECT_LT(peak, 0.99f) << "clipped";
        EXPECT_LT(peakOf(samples, 0, edge), 0.01f) << "a click at the start";
        EXPECT_LT(peakOf(samples, samples.size() - edge, samples.size()), 0.01f) << "a click at the end";
        double sum = 0.0;
        for (const sf::Int16 s : samples)
            sum += s;
        EXPECT_LT(std::fabs(sum / static_cast<double>(samples.size()) / 32768.0), 0.002) << "a DC offset";
    }
}

/// Effect `effect`'s clip as samples of -1..1.
std::vector<float> clipOf(Sfx effect)
{
    const Platform::EmbeddedBytes bytes = loadResourceBytes(soundEffect(effect).resource);
    sf::InputSoundFile clip;
    std::vector<sf::Int16> samples;
    if (clip.openFromMemory(bytes.data, bytes.size))
    {
        samples.resize(static_cast<std::size_t>(clip.getSampleCount()));
        samples.resize(static_cast<std::size_t>(clip.read(samples.data(), samples.size())));
    }
    std::vector<float> out;
    for (const sf::Int16 s : samples)
        out.push_back(static_cast<float>(s) / 32768.f);
    return out;
}

/// `samples` through two second-order Butterworth sections at `hz`, high-pass or low-pass.
std::vector<float> filtered(std::vector<float> samples, float hz, bool high)
{
    const double w = 2.0 * 3.14159265358979 * hz / 44100.0, alpha = std::sin(w) / std::sqrt(2.0), c = std::cos(w);
    const double b0 = high ? (1 + c) / 2 : (1 - c) / 2, b1 = high ? -(1 + c) : 1 - c, a0 = 1 + alpha;
    for (int pass = 0; pass < 2; ++pass)
    {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (float& s : samples)
        {
            const double y = (b0 * s + b1 * x1 + b0 * x2 + 2 * c * y1 - (1 - alpha) * y2) / a0;
            x2 = x1;
            x1 = s;
            y2 = y1;
            y1 = y;
            s = static_cast<float>(y);
        }
    }
    return samples;
}

double energyOf(const std::vector<float>& samples, std::size_t count)
{
    double sum = 0.0;
    for (std::size_t i = 0; i < std::min(count, samples.size()); ++i)
        sum += static_cast<double>(samples[i]) * samples[i];
    return sum;
}

TEST(SoundClipsTest, TheWarningsCarryEnergyWhereTheMusicLeavesRoomAndSmallSpeakersPlay)
{
    // The share of each clip's energy between 150 Hz and 2 kHz: a warning
    // made only of a low thump is masked by the music's bass and barely
    // played by a laptop's speakers.
    const struct
    {
        Sfx effect;
        double share;
    } warnings[] = {{Sfx::Wound, 0.35}, {Sfx::ShadowWound, 0.2}, {Sfx::LifeLow, 0.15}, {Sfx::RealmDarkness, 0.33}};
    for (const auto& warning : warnings)
    {
        SCOPED_TRACE(static_cast<int>(warning.effect));
        const std::vector<float> clip = clipOf(warning.effect);
        ASSERT_FALSE(clip.empty());
        const double band = energyOf(filtered(filtered(clip, 150.f, true), 2000.f, false), clip.size());
        EXPECT_GT(band / energyOf(clip, clip.size()), warning.share);
    }
    // The wound strikes bright: its first 33 ms hold a tenth of their energy above 1.5 kHz.
    const std::vector<float> wound = clipOf(Sfx::Wound);
    const std::size_t attack = 44100 / 30;
    EXPECT_GT(energyOf(filtered(wound, 1500.f, true), attack) / energyOf(wound, attack), 0.1);
}

TEST(SoundClipsTest, EveryEffectHasAClipOfItsOwn)
{
    for (int a = 0; a < SfxCount; ++a)
        for (int b = a + 1; b < SfxCount; ++b)
            EXPECT_NE(soundEffect(static_cast<Sfx>(a)).resource, soundEffect(static_cast<Sfx>(b)).resource);
}

} // namespace
