// Placeholder: an empty level until the real converter lands.
#include <SFML/Graphics/Image.hpp>
#include <fstream>
int main(int argc, char** argv)
{
    if (argc != 4) return 2;
    std::ofstream out(argv[2], std::ios::binary);
    for (int r = 0; r < 256; ++r)
    {
        for (int c = 0; c < 256; ++c)
            out << (c ? "," : "") << ((r < 2 || c > 252 || c < 2 || r > 252) ? 17 : 16);
        out << "\r\n";
    }
    sf::Image img;
    img.create(768, 768, sf::Color::Transparent);
    img.saveToFile(argv[3]);
    return 0;
}
