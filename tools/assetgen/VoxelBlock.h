// A 32 x 32 x 32 block of voxels filling one map cell, built from simple solids
// and written as the 32 stacked 32 x 32 slices the game reads its models from.
#pragma once

#include <SFML/System/Vector3.hpp>

#include <array>
#include <string>

namespace Art
{

/// Voxel (u, layer, w): u runs along x, w along z, layer 0 is the top and
/// layer 31 rests on the ground. Shapes take coordinates in the same order,
/// measured to voxel centres (u + 0.5, layer + 0.5, w + 0.5).
class VoxelBlock
{
public:
    static constexpr int Size = 32;

    bool solid(int u, int layer, int w) const;
    /// Sets or clears one voxel; positions outside the block are ignored.
    void set(int u, int layer, int w, bool on = true);

    /// Sets (or clears) every voxel whose centre (x, y, z) satisfies inside(x, y, z).
    template <typename Inside>
    void fill(Inside inside, bool on = true)
    {
        for (int l = 0; l < Size; ++l)
            for (int w = 0; w < Size; ++w)
                for (int u = 0; u < Size; ++u)
                    if (inside(u + 0.5f, l + 0.5f, w + 0.5f))
                        set(u, l, w, on);
    }

    /// The box of voxels u0..u1, layers l0..l1, w0..w1, all inclusive.
    void box(int u0, int u1, int l0, int l1, int w0, int w1, bool on = true);
    /// An upright cylinder round (cu, cw) through layers l0..l1 inclusive.
    void cylinder(float cu, float cw, float radius, int l0, int l1, bool on = true);
    /// A rod with round ends from a to b; vectors are (u, layer, w).
    void capsule(sf::Vector3f a, sf::Vector3f b, float radius, bool on = true);
    /// A ball; the centre is (u, layer, w).
    void ball(sf::Vector3f centre, float radius, bool on = true);

    /// Writes the 32 x 1024 picture: solid voxels opaque grey (red above 0),
    /// empty ones fully transparent black.
    void save(const std::string& path) const;

private:
    std::array<bool, Size * Size * Size> m_voxels{};
};

} // namespace Art
