// velmora-levelgen <level.map> <level.txt> <minimap.png>
// Turns the hand-edited character map into the level text the game embeds
// and the minimap picture of the hud. Runs at build time without a display.
#include "LevelMap.h"
#include "LevelOutput.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 4)
    {
        std::cerr << "usage: velmora-levelgen <level.map> <level.txt> <minimap.png>\n";
        return 2;
    }
    try
    {
        LevelGen::LevelMap map;
        map.loadFromFile(argv[1]);
        LevelGen::writeLevelText(map, argv[2]);
        LevelGen::writeMinimap(map, argv[3]);
    }
    catch (const std::exception& e)
    {
        std::cerr << "velmora-levelgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
