/*
 * Turns a picture of stacked voxel layers into run-length columns. Each column is scanned from the
 * top layer down into its own buffer, and the buffers are then joined in column order while their
 * offsets are noted.
 */
#include "world/VoxelModel.h"

VoxelModel VoxelModel::fromImage(const sf::Image& layers)
{
    VoxelModel model;
    model.starts.reserve(1025);
    model.starts.assign(1025, 0);
    std::vector<std::uint8_t> built[1024];
    for (unsigned u = 0; u < 32; ++u)
        for (unsigned w = 0; w < 32; ++w)
        {
            std::vector<std::uint8_t>& column = built[w * 32 + u];
            bool solid = false;
            std::uint8_t count = 0;
            for (unsigned k = 0; k < 32; ++k)
            {
                const bool pixelSolid = layers.getPixel(u, w + 32 * k).r != 0;
                if (pixelSolid == solid)
                {
                    ++count;
                }
                else
                {
                    // A solid top layer pushes the leading 0 at once: solid layers 0 and 1 above
                    // empty ones give 0, 2, 30.
                    column.push_back(count);
                    solid = pixelSolid;
                    count = 1;
                }
            }
            column.push_back(count);
        }
    for (int k = 0; k < 1024; ++k)
    {
        model.starts[static_cast<std::size_t>(k)] = static_cast<std::uint32_t>(model.runs.size());
        model.runs.insert(model.runs.end(), built[k].begin(), built[k].end());
    }
    // The closing offset lets columnLength work for column 1023 too.
    model.starts[1024] = static_cast<std::uint32_t>(model.runs.size());
    return model;
}
