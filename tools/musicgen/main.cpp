// Composes the game's two music tracks and encodes them as Ogg Vorbis, stereo,
// 44100 Hz. Needs no audio device and no display; the same build always makes
// the same music.
//
// Usage: velmora-musicgen <title.ogg> <attempt.ogg>
#include "Themes.h"

#include <SFML/Audio/OutputSoundFile.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <thread>
#include <vector>

namespace
{

// Peak level of the finished mix: 1.5 dB of headroom, so the small overshoots
// of the lossy encoding never clip.
constexpr float kPeak = 0.84f;

std::vector<sf::Int16> toSamples(const Music::LoopBuffer& piece, float& rms)
{
    const float gain = kPeak / std::max(piece.peak(), 1e-6f);
    std::vector<sf::Int16> samples(2 * piece.left.size());
    double energy = 0.0;
    for (std::size_t i = 0; i < piece.left.size(); ++i)
        for (int side = 0; side < 2; ++side)
        {
            const float x = gain * (side == 0 ? piece.left[i] : piece.right[i]);
            energy += static_cast<double>(x) * x;
            samples[2 * i + side] = static_cast<sf::Int16>(std::lround(std::clamp(x, -1.f, 1.f) * 32767.f));
        }
    rms = static_cast<float>(std::sqrt(energy / static_cast<double>(samples.size())));
    return samples;
}

bool encode(const char* path, const Music::LoopBuffer& piece)
{
    float rms = 0.f;
    const std::vector<sf::Int16> samples = toSamples(piece, rms);
    {
        sf::OutputSoundFile file;
        if (!file.openFromFile(path, Music::kSampleRate, 2))
            return false;
        file.write(samples.data(), samples.size());
    } // the file is finished when it is closed
    std::printf("%s: %.2f s, RMS %.1f dBFS\n", path, static_cast<double>(piece.frames()) / Music::kSampleRate,
                20.0 * std::log10(static_cast<double>(rms)));
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: velmora-musicgen <title.ogg> <attempt.ogg>\n");
        return 2;
    }
    // The two pieces are independent; composing them side by side halves the wait.
    Music::LoopBuffer title(1);
    std::thread titleWork([&title] { title = Music::composeTitleTheme(); });
    const Music::LoopBuffer attempt = Music::composeAttemptTheme();
    titleWork.join();

    if (!encode(argv[1], title) || !encode(argv[2], attempt))
    {
        std::fprintf(stderr, "velmora-musicgen: cannot write the music files\n");
        return 1;
    }
    return 0;
}
