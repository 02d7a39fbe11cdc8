// The spawn scan in its plain form, for tests.
#pragma once

class World;

/// The same proposals as SpawnScan::propose, found the obvious way: the tile
/// under every sample of the view's walk is looked up, in the walk's order.
class PlainSpawnScan
{
public:
    /// Proposes this step's candidates into `world.spawnCandidates`.
    static void propose(World& world);
};
