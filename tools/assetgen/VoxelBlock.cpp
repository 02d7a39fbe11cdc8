/*
 * Fills a cube of on/off voxels from simple solids and writes it out as a column of slices. Every
 * shape ends in set(), which drops positions outside the block, so shapes may overhang its edges.
 * Later shapes overwrite earlier ones, so holes must be cut after the solid they pierce.
 */
#include "VoxelBlock.h"

#include "Canvas.h"

#include <algorithm>
#include <cmath>

namespace Art
{

namespace
{
bool inBlock(int u, int layer, int w)
{
    return u >= 0 && layer >= 0 && w >= 0 && u < VoxelBlock::Size && layer < VoxelBlock::Size &&
           w < VoxelBlock::Size;
}

std::size_t indexOf(int u, int layer, int w)
{
    // Layer varies slowest and u fastest: u 3, layer 1, w 2 gives (1 * 32 + 2) * 32 + 3 = 1091.
    return static_cast<std::size_t>((layer * VoxelBlock::Size + w) * VoxelBlock::Size + u);
}
} // namespace

bool VoxelBlock::solid(int u, int layer, int w) const
{
    return inBlock(u, layer, w) && m_voxels[indexOf(u, layer, w)];
}

void VoxelBlock::set(int u, int layer, int w, bool on)
{
    if (inBlock(u, layer, w))
        m_voxels[indexOf(u, layer, w)] = on;
}

void VoxelBlock::box(int u0, int u1, int l0, int l1, int w0, int w1, bool on)
{
    for (int l = l0; l <= l1; ++l)
        for (int w = w0; w <= w1; ++w)
            for (int u = u0; u <= u1; ++u)
                set(u, l, w, on);
}

void VoxelBlock::cylinder(float cu, float cw, float radius, int l0, int l1, bool on)
{
    for (int l = l0; l <= l1; ++l)
        for (int w = 0; w < Size; ++w)
            for (int u = 0; u < Size; ++u)
            {
                // Measuring to voxel centres keeps a cylinder round 16 symmetrical, as voxels 15
                // and 16 both lie 0.5 away.
                const float du = u + 0.5f - cu, dw = w + 0.5f - cw;
                if (du * du + dw * dw <= radius * radius)
                    set(u, l, w, on);
            }
}

void VoxelBlock::capsule(sf::Vector3f a, sf::Vector3f b, float radius, bool on)
{
    const sf::Vector3f ab = b - a;
    const float len2 = ab.x * ab.x + ab.y * ab.y + ab.z * ab.z;
    fill(
        [&](float x, float y, float z) {
            const sf::Vector3f ap(x - a.x, y - a.y, z - a.z);
            // t is the nearest point along the rod, 0 at a and 1 at b. Clamping it rounds the
            // ends, and the zero-length test avoids dividing by zero for ball(), which passes the
            // same point twice.
            float t = len2 > 0.f ? (ap.x * ab.x + ap.y * ab.y + ap.z * ab.z) / len2 : 0.f;
            t = std::clamp(t, 0.f, 1.f);
            const sf::Vector3f d = ap - ab * t;
            return d.x * d.x + d.y * d.y + d.z * d.z <= radius * radius;
        },
        on);
}

void VoxelBlock::ball(sf::Vector3f centre, float radius, bool on)
{
    capsule(centre, centre, radius, on);
}

void VoxelBlock::save(const std::string& path) const
{
    Canvas c(Size, Size * Size);
    for (int l = 0; l < Size; ++l)
        for (int w = 0; w < Size; ++w)
            for (int u = 0; u < Size; ++u)
                if (solid(u, l, w))
                {
                    // a light grey that darkens towards the ground, only to help a person reading the picture
                    const auto v = static_cast<sf::Uint8>(230 - l * 3);
                    // Slice l starts at row l * 32, so layer 2, w 5 lands on row 69. The grey runs
                    // from 230 down to 137, so red stays above 0 for solid voxels.
                    c.set(u, l * Size + w, sf::Color(v, v, v, 255));
                }
    c.save(path);
}

} // namespace Art
