#include "creatures/SpawnScan.h"

#include "creatures/CreatureCatalogue.h"
#include "world/RowWalk.h"
#include "world/World.h"

#include <array>

namespace
{

/// The creature each spawn tile model proposes away from the lairs.
constexpr std::array<int, CreatureCatalogue::TileModels> offLairCreatures()
{
    std::array<int, CreatureCatalogue::TileModels> types{};
    for (int& type : types)
        type = CreatureCatalogue::StrayCreature;
    for (const CreatureKind& kind : Creatures)
        if (kind.spawnTile != 0 && !kind.hasLair())
            types[static_cast<std::size_t>(kind.spawnTile)] = kind.type;
    return types;
}

constexpr std::array<int, CreatureCatalogue::TileModels> OffLair = offLairCreatures();

/// True when the integer world point lies in map cell `cell` itself, not in a repeat of it.
bool inCell(const MapCell& cell, int xi, int zi)
{
    const int left = cell.column * World::CellUnits, top = cell.row * World::CellUnits;
    return xi >= left && xi < left + World::CellUnits && zi >= top && zi < top + World::CellUnits;
}

} // namespace

int SpawnScan::typeAt(int model, int xi, int zi)
{
    for (const CreatureKind& kind : Creatures)
        if (kind.spawnTile == model && kind.hasLair() && inCell(kind.lair, xi, zi))
            return kind.type;
    return OffLair[static_cast<std::size_t>(model)];
}

void SpawnScan::propose(World& world)
{
    RowWalk walk(world.heroAsPlaced.position, world.heroAsPlaced.heading);
    for (int i = 0; i < RowWalk::Rows; ++i)
        walk.walkRow(i, [&world](float, int, int xi, int zi) {
            const int model = world.tiles[static_cast<std::size_t>(World::tileIndexOf(xi, zi))] & 15;
            if (model < CreatureCatalogue::FirstSpawnTile)
                return;
            const int type = typeAt(model, xi, zi);
            if ((world.now - world.lastCandidateTime[type]).asMilliseconds() > ProposalGapMs)
            {
                world.spawnCandidates[type] = sf::Vector3f(static_cast<float>(xi), 8.0f, static_cast<float>(zi));
                world.lastCandidateTime[type] = world.now;
            }
        });
}
