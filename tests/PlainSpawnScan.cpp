/*
 * Walks the view's samples from the hero's placed position and heading, and proposes for a
 * creature type the first suitable tile met once that type's gap has passed.
 */
#include "PlainSpawnScan.h"

#include "creatures/CreatureCatalogue.h"
#include "creatures/SpawnScan.h"
#include "world/RowWalk.h"
#include "world/World.h"

void PlainSpawnScan::propose(World& world)
{
    RowWalk walk(world.heroAsPlaced.position, world.heroAsPlaced.heading);
    for (int i = 0; i < RowWalk::Rows; ++i)
        walk.walkRow(i, [&world](float, int, int xi, int zi) {
            const int model = world.tiles[static_cast<std::size_t>(World::tileIndexOf(xi, zi))] & 15;
            if (model < CreatureCatalogue::FirstSpawnTile)
                return;
            const int type = SpawnScan::typeAt(model, xi, zi);
            // Stamping the time below makes this difference zero, so later samples of the type
            // cannot replace the proposal in this step.
            if ((world.now - world.lastCandidateTime[type]).asMilliseconds() > SpawnScan::ProposalGapMs)
            {
                world.spawnCandidates[type] = sf::Vector3f(static_cast<float>(xi), 8.0f, static_cast<float>(zi));
                world.lastCandidateTime[type] = world.now;
            }
        });
}
