// The builders of the 15 tile models. The renderer draws every model as a
// black silhouette seen from a low angle, so each is designed by its outline.
#pragma once

#include "VoxelBlock.h"

namespace Art
{

// Walls: they cover nearly the whole cell so that a row of them reads as one wall.
VoxelBlock pillarModel();           // 1
VoxelBlock crenellatedBlockModel(); // 2
VoxelBlock rubbleWallModel();       // 3
VoxelBlock archWallModel();         // 4

// Props.
VoxelBlock statueModel();           // 5
VoxelBlock altarModel();            // 6
VoxelBlock crateStackModel();       // 7
VoxelBlock brokenColumnModel();     // 8
VoxelBlock gravestonesModel();      // 9

// Spawn tiles.
VoxelBlock deadTreeModel();         // 10
VoxelBlock caveMouthModel();        // 11
VoxelBlock tombstoneModel();        // 12
VoxelBlock runeCircleModel();       // 13
VoxelBlock cageModel();             // 14
VoxelBlock brazierModel();          // 15

} // namespace Art
