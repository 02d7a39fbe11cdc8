// Where libFuzzer is missing: a fuzz target fed seeded random inputs for a
// number of seconds, each made of the target's pieces of its input and random
// bytes. Usage: velmora_<target>_fuzz <seconds> <seed>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
/// The pieces the target's inputs are made of; `count` gets how many.
extern "C" const char* const* fuzzPieces(std::size_t& count);

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 5.0;
    std::mt19937 random(argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : 1u);
    std::size_t pieceCount = 0;
    const char* const* pieces = fuzzPieces(pieceCount);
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
                input += pieces[random() % pieceCount];
        }
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
        ++runs;
    }
    std::printf("%ld random inputs in %.0f s\n", runs, seconds);
    return 0;
}
