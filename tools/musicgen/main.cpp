// Placeholder: one second of silence per track until the real music lands.
#include <SFML/Audio/OutputSoundFile.hpp>
#include <vector>
int main(int argc, char** argv)
{
    if (argc != 3) return 2;
    for (int i = 1; i < 3; ++i)
    {
        sf::OutputSoundFile f;
        if (!f.openFromFile(argv[i], 44100, 2)) return 1;
        std::vector<sf::Int16> s(88200, 0);
        f.write(s.data(), s.size());
    }
    return 0;
}
