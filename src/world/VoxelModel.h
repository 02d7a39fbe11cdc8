// The shape of one tile model: 32 x 32 columns of run-length voxel layers.
#pragma once

#include <SFML/Graphics/Image.hpp>

#include <cstdint>
#include <vector>

/// A 32 x 32 x 32 voxel block stored as 1024 columns. Column (u, w) is element
/// w * 32 + u; it lists run lengths from the top layer down, alternately empty
/// and solid, starting with an empty run (0 when the top layer is solid).
class VoxelModel
{
public:
    /// Reads a 32 x 1024 picture of 32 stacked layers (layer 0 on top); a voxel
    /// is solid when its pixel's red component is not 0.
    static VoxelModel fromImage(const sf::Image& layers);

    /// First run of column `index` (0..1023).
    const std::uint8_t* column(int index) const { return runs.data() + starts[static_cast<std::size_t>(index)]; }
    /// Number of runs in column `index`.
    int columnLength(int index) const
    {
        return static_cast<int>(starts[static_cast<std::size_t>(index) + 1] - starts[static_cast<std::size_t>(index)]);
    }

    std::vector<std::uint8_t> runs;    ///< the runs of all columns, one after another
    std::vector<std::uint32_t> starts; ///< 1025 offsets into runs; column k is [starts[k], starts[k+1])
};
