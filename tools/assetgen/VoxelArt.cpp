// The 15 voxel models of the level's tiles. The four wall models are built
// here; they are what the player sees most, as long rows of black outlines.
#include "Art.h"
#include "Canvas.h"
#include "VoxelModels.h"

#include <cmath>
#include <cstdio>

namespace Art
{

namespace
{

constexpr float Pi = 3.14159265f;

// Inside the opening of a round arch 14 voxels wide whose crown is at layer 12;
// `across` is the position across the arch, y the layer.
bool underArch(float across, float y)
{
    const float d = across - 16.f;
    return y > 19.f ? std::abs(d) < 7.f : d * d + (y - 19.f) * (y - 19.f) < 49.f;
}

} // namespace

VoxelBlock pillarModel()
{
    VoxelBlock v;
    // capital and base fill the whole cell, so a line of pillars is joined at
    // top and bottom into one colonnaded wall
    v.box(0, 31, 0, 3, 0, 31);
    v.box(0, 31, 28, 31, 0, 31);
    // a thick shaft flaring into the capital, with a roll at its foot
    v.cylinder(16.f, 16.f, 11.5f, 4, 27);
    v.cylinder(16.f, 16.f, 13.4f, 4, 4);
    v.cylinder(16.f, 16.f, 12.6f, 5, 5);
    v.cylinder(16.f, 16.f, 12.8f, 26, 27);
    return v;
}

VoxelBlock crenellatedBlockModel()
{
    VoxelBlock v;
    v.box(0, 31, 6, 31, 0, 31);
    // merlons stand round the rim every 16 voxels, so neighbouring blocks
    // continue the rhythm; the walkway between them is open
    v.fill([](float x, float y, float z) {
        if (y > 6.f)
            return false;
        const int u = static_cast<int>(x), w = static_cast<int>(z);
        const bool alongU = (w < 4 || w > 27) && (u / 8) % 2 == 0;
        const bool alongW = (u < 4 || u > 27) && (w / 8) % 2 == 0;
        return alongU || alongW;
    });
    // cross-shaped arrow slits right through the block
    v.box(15, 16, 12, 22, 0, 31, false);
    v.box(0, 31, 12, 22, 15, 16, false);
    v.box(12, 19, 16, 17, 0, 31, false);
    v.box(0, 31, 16, 17, 12, 19, false);
    return v;
}

VoxelBlock rubbleWallModel()
{
    VoxelBlock v;
    // courses of stones 4 voxels long and 3 layers high, each course offset by
    // half a stone; how many courses still stand wanders along the wall
    for (int course = 0; course < 11; ++course)
    {
        const int bottom = 31 - course * 3;
        const int shift = (course % 2) * 2;
        for (int s = -1; s < 9; ++s)
        {
            const int u0 = s * 4 + shift;
            // a profile repeating every cell, so neighbouring walls meet at the same height
            const float a = (u0 + 2) * 2.f * Pi / 32.f;
            const float standing = 7.2f + 1.8f * std::sin(a + 1.f) + 1.2f * std::sin(3.f * a + 2.f) +
                                   2.5f * hashNoise(s + 20, course, 302);
            if (static_cast<float>(course) >= standing)
                continue;
            // stones bulge out of the faces now and then
            const int bulge = hashNoise(s + 20, course, 303) > 0.7f ? 1 : 0;
            v.box(u0, u0 + 3, bottom - 2, bottom, 2 - bulge, 29 + bulge);
        }
    }
    // two stones fallen out of the wall leave holes right through it
    v.box(6, 9, 20, 22, 0, 31, false);
    v.box(22, 25, 23, 25, 0, 31, false);
    return v;
}

VoxelBlock archWallModel()
{
    VoxelBlock v;
    // a lower wall, three quarters of full height
    v.box(0, 31, 8, 31, 0, 31);
    // round arches pierce it both ways, so it reads as a gateway from any side
    v.fill([](float x, float y, float z) { return underArch(x, y) || underArch(z, y); }, false);
    return v;
}

void makeVoxelArt(const std::string& dir)
{
    using Builder = VoxelBlock (*)();
    // in model-number order: voxel_01.png is model 1
    const Builder models[15] = {
        pillarModel,    crenellatedBlockModel, rubbleWallModel,   archWallModel,    statueModel,
        altarModel,     crateStackModel,       brokenColumnModel, gravestonesModel, deadTreeModel,
        caveMouthModel, tombstoneModel,        runeCircleModel,   cageModel,        brazierModel,
    };
    for (int i = 0; i < 15; ++i)
    {
        char name[32];
        std::snprintf(name, sizeof name, "/voxel_%02d.png", i + 1);
        models[i]().save(dir + name);
    }
}

} // namespace Art
