// Makes the game's sound effects and encodes each as a mono Ogg Vorbis clip at
// 44100 Hz. Needs no audio device and no display; the same build always makes
// the same sounds.
//
// Usage: velmora-sfxgen <output folder>
#include "Effects.h"

#include <SFML/Audio/OutputSoundFile.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace
{

// The peak of every clip: 1.5 dB of headroom, so the small overshoots of the
// lossy encoding never clip.
constexpr float kPeak = 0.84f;

bool encode(const std::string& path, const Sfx::Clip& clip)
{
    std::vector<sf::Int16> samples(clip.size());
    for (std::size_t i = 0; i < clip.size(); ++i)
        samples[i] = static_cast<sf::Int16>(std::lround(std::clamp(clip[i], -1.f, 1.f) * 32767.f));
    sf::OutputSoundFile file;
    if (!file.openFromFile(path, Music::kSampleRate, 1))
        return false;
    file.write(samples.data(), samples.size());
    return true; // the file is finished when it is closed
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: velmora-sfxgen <output folder>\n");
        return 2;
    }
    for (int k = 0; k < Sfx::kRecipeCount; ++k)
    {
        const Sfx::Recipe& recipe = Sfx::kRecipes[k];
        Sfx::Clip clip = recipe.make();
        Sfx::finish(clip, kPeak);
        const std::string path = std::string(argv[1]) + "/" + recipe.file;
        if (!encode(path, clip))
        {
            std::fprintf(stderr, "velmora-sfxgen: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
