#include "LevelOutput.h"

#include "LevelMap.h"

#include <SFML/Graphics/Image.hpp>

#include <fstream>
#include <stdexcept>

namespace LevelGen
{

namespace
{

constexpr unsigned MinimapSize = 768;
constexpr unsigned MinimapOrigin = 256;

// Spawn tiles and shadow-flagged walls get greys of their own so the map
// shows where creatures come from and where the secret ways are.
sf::Uint8 greyOf(int code)
{
    if (code == 0)
        return 36;
    if (code >= 10 && code <= 15)
        return 84;
    if (code > 16)
        return 132;
    if (code >= 5)
        return 180;
    if (code >= 2)
        return 212;
    return 244;
}

} // namespace

// Value 25 is a second spelling of open floor, so codes from 9 on sit one higher.
int levelValueOf(int code)
{
    if (code == 0)
        return 16;
    if (code <= 8)
        return code + 16;
    return code + 17;
}

void writeLevelText(const LevelMap& map, const std::string& path)
{
    std::string text;
    text.reserve(MapSize * (MapSize * 3 + 1));
    for (int row = 0; row < MapSize; ++row)
    {
        for (int column = 0; column < MapSize; ++column)
        {
            if (column > 0)
                text += ',';
            text += std::to_string(levelValueOf(map.code(column, row)));
        }
        text += "\r\n";
    }

    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out)
        throw std::runtime_error(path + ": cannot write the level text");
}

void writeMinimap(const LevelMap& map, const std::string& path)
{
    sf::Image image;
    image.create(MinimapSize, MinimapSize, sf::Color::Transparent);
    for (int row = 0; row < MapSize; ++row)
    {
        for (int column = 0; column < MapSize; ++column)
        {
            const sf::Uint8 grey = greyOf(map.code(column, row));
            image.setPixel(MinimapOrigin + static_cast<unsigned>(column),
                           MinimapOrigin + static_cast<unsigned>(row), sf::Color(grey, grey, grey));
        }
    }
    if (!image.saveToFile(path))
        throw std::runtime_error(path + ": cannot write the minimap");
}

} // namespace LevelGen
