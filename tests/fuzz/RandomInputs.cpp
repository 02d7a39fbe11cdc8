// Where libFuzzer is missing: the fuzz target fed seeded random inputs for a
// number of seconds, each made of pieces of settings lines and random bytes.
// Usage: velmora_settings_fuzz <seconds> <seed>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 5.0;
    std::mt19937 random(argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : 1u);
    const char* const pieces[] = {"music_volume", "effects_volume", "muted", "full_screen", "smooth_motion", "=", " ", "\t",
                                  "\n", "\r\n", "#", ";", "0", "1", "100", "-", "+", "99999999999", "\xEF\xBB\xBF",
                                  "x", "\xC3\xA9"};
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    long runs = 0;
    std::string input;
    while (std::chrono::steady_clock::now() < end)
    {
        input.clear();
        const int parts = static_cast<int>(random() % 64);
        for (int p = 0; p < parts; ++p)
        {
            if (random() % 8 == 0)
                input += static_cast<char>(random() % 256);
            else
                input += pieces[random() % (sizeof pieces / sizeof pieces[0])];
        }
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
        ++runs;
    }
    std::printf("%ld random inputs in %.0f s\n", runs, seconds);
    return 0;
}
