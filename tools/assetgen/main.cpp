// Build-time generator of every picture of the game except the minimap.
// Usage: velmora-assetgen <output dir> <font file>
#include "Art.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::cerr << "usage: velmora-assetgen <output dir> <font file>\n";
        return 2;
    }
    try
    {
        const std::string dir = argv[1];
        Art::makeHeroArt(dir);
        Art::makeEffectArt(dir);
        Art::makeScreenArt(dir, argv[2]);
        Art::makeNoiseArt(dir);
        Art::makeCreatureArt(dir);
        Art::makeVoxelArt(dir);
        Art::makeIconArt(dir);
    }
    catch (const std::exception& e)
    {
        std::cerr << "velmora-assetgen: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
