// Placeholder pictures until the real drawing lands.
#include "Art.h"
#include "Canvas.h"

namespace Art
{

void makeVoxelArt(const std::string& dir)
{
    { Canvas c(32, 1024, sf::Color(200, 0, 200, 255)); c.save(dir + "/voxel_01.png"); }
    { Canvas c(32, 1024, sf::Color(200, 0, 200, 255)); c.save(dir + "/voxel_02.png"); }
    { Canvas c(32, 1024, sf::Color(200, 0, 200, 255)); c.save(dir + "/voxel_03.png"); }
    { Canvas c(32, 1024, sf::Color(200, 0, 200, 255)); c.save(dir + "/voxel_04.png"); }
    { Canvas c(32, 1024, sf::Color(200, 0, 200, 255)); c.save(dir + "/voxel_05.png"); }
    { Canvas c(32, 1024, sf::Color(200, 0, 200, 255)); c.save(dir + "/voxel_06.png"); }
    { Canvas c(32, 1024, sf::Color(200, 0, 200, 255)); c.save(dir + "/voxel_07.png"); }
    { Canvas c(32, 1024, sf::Color(200, 0, 200, 255)); c.save(dir + "/voxel_08.png"); }
    { Canvas c(32, 1024, sf::Color(200, 0, 200, 255)); c.save(dir + "/voxel_09.png"); }
    { Canvas c(32, 1024, sf::Color(200, 0, 200, 255)); c.save(dir + "/voxel_10.png"); }
    { Canvas c(32, 1024, sf::Color(200, 0, 200, 255)); c.save(dir + "/voxel_11.png"); }
    { Canvas c(32, 1024, sf::Color(200, 0, 200, 255)); c.save(dir + "/voxel_12.png"); }
    { Canvas c(32, 1024, sf::Color(200, 0, 200, 255)); c.save(dir + "/voxel_13.png"); }
    { Canvas c(32, 1024, sf::Color(200, 0, 200, 255)); c.save(dir + "/voxel_14.png"); }
    { Canvas c(32, 1024, sf::Color(200, 0, 200, 255)); c.save(dir + "/voxel_15.png"); }
}

} // namespace Art
