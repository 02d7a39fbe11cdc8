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

TEST(SoundClipsTest, EveryEffectHasAClipOfItsOwn)
{
    for (int a = 0; a < SfxCount; ++a)
        for (int b = a + 1; b < SfxCount; ++b)
            EXPECT_NE(soundEffect(static_cast<Sfx>(a)).resource, soundEffect(static_cast<Sfx>(b)).resource);
}

} // namespace
