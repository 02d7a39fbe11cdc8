#include "creatures/SpawnScan.h"

#include "creatures/CreatureCatalogue.h"
#include "world/RowWalk.h"
#include "world/World.h"

#include <array>
#include <climits>
#include <cmath>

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

/// What decides a sample's proposal, given the integer world point: the map
/// cell's tile (cell numbers truncated toward zero) and whether the point lies
/// in a lair's cell (cell numbers rounded down). Along a row each part only
/// ever grows or only ever shrinks, so a block's samples come one after another.
struct Block
{
    int tileX, tileZ, cellX, cellZ;

    explicit Block(sf::Vector2i p)
        : tileX(p.x / World::CellUnits), tileZ(p.y / World::CellUnits), cellX(floorCell(p.x)), cellZ(floorCell(p.y))
    {
    }

    bool operator==(const Block& other) const
    {
        return tileX == other.tileX && tileZ == other.tileZ && cellX == other.cellX && cellZ == other.cellZ;
    }

    static int floorCell(int units) { return units >= 0 ? units / World::CellUnits : -((-units - 1) / World::CellUnits) - 1; }
};

/// Whether lateral index `j` is short of `end` walking in direction `dir`.
bool before(int j, int end, int dir)
{
    return dir > 0 ? j < end : j > end;
}

/// The first lateral index after `j` in direction `dir`, up to `end` (which
/// is past the row's last sample), whose sample lies outside `j`'s block.
int blockEnd(const RowWalk& walk, int j, int dir, int end, const Block& block)
{
    const auto inBlock = [&](int k) { return Block(walk.pointAt(k)) == block; };
    // A first guess from the distance to the cell's edges along the row, checked
    // exactly; then steps that double until the block is left, and halving
    // back between the last sample in it and the first past it.
    const sf::Vector2i p = walk.pointAt(j);
    const sf::Vector2f lateral = walk.lateral();
    float guess = static_cast<float>(World::CellUnits);
    for (const auto& axis : {std::make_pair(static_cast<float>(p.x), lateral.x), std::make_pair(static_cast<float>(p.y), lateral.y)})
    {
        const float along = axis.second * static_cast<float>(dir);
        if (std::fabs(along) < 1e-6f)
            continue;
        const float cell = std::floor(axis.first / World::CellUnits) * World::CellUnits;
        const float edge = along > 0.f ? cell + World::CellUnits : cell;
        guess = std::min(guess, (edge - axis.first) / along);
    }
    int inside = j, outside = end;
    const int jump = j + dir * std::max(1, static_cast<int>(guess) - 1);
    if (before(jump, end, dir))
        (inBlock(jump) ? inside : outside) = jump;
    for (int stride = 1; outside == end; stride *= 2)
    {
        const int probe = inside + dir * stride;
        if (!before(probe, end, dir))
            break;
        (inBlock(probe) ? inside : outside) = probe;
    }
    while (std::abs(outside - inside) > 1)
    {
        const int middle = inside + (outside - inside) / 2;
        if (inBlock(middle))
            inside = middle;
        else
            outside = middle;
    }
    return outside;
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
    // Along a row the samples' world points move on steadily, so the samples
    // that share a map cell come one after another and all propose the same:
    // the scan looks at the first of them and finds where the next cell starts
    // by a guess and a search along the row, instead of visiting every sample.
    // The walk meets a row's samples from the middle out, right before left,
    // so a type's first sample in a row is its one nearest the middle.
    bool open[EnemyTypeCount];
    for (int type = 0; type < EnemyTypeCount; ++type)
        open[type] = (world.now - world.lastCandidateTime[type]).asMilliseconds() > ProposalGapMs;
    RowWalk walk(world.heroAsPlaced.position, world.heroAsPlaced.heading);
    for (int i = 0; i < RowWalk::Rows; ++i)
    {
        int firstOrder[EnemyTypeCount];
        sf::Vector2i firstPoint[EnemyTypeCount];
        for (int& order : firstOrder)
            order = INT_MAX;
        const int side = RowWalk::samplesPerSide(i);
        // Right: lateral indices 0, 1, ... met at turns 0, 2, ...; left: 0, -1, ... at turns 1, 3, ...
        for (const int dir : {1, -1})
        {
            const int end = dir * side;
            for (int j = 0; before(j, end, dir);)
            {
                const sf::Vector2i p = walk.pointAt(j);
                const Block block(p);
                const int model = world.tiles[static_cast<std::size_t>(World::tileIndexOf(p.x, p.y))] & 15;
                if (model >= CreatureCatalogue::FirstSpawnTile)
                {
                    const int type = typeAt(model, p.x, p.y);
                    const int order = dir > 0 ? 2 * j : 1 - 2 * j;
                    if (open[type] && order < firstOrder[type])
                    {
                        firstOrder[type] = order;
                        firstPoint[type] = p;
                    }
                }
                j = blockEnd(walk, j, dir, end, block);
            }
        }
        for (int type = 0; type < EnemyTypeCount; ++type)
            if (firstOrder[type] != INT_MAX)
            {
                world.spawnCandidates[type] =
                    sf::Vector3f(static_cast<float>(firstPoint[type].x), 8.0f, static_cast<float>(firstPoint[type].y));
                world.lastCandidateTime[type] = world.now;
                open[type] = false;
            }
        walk.advance(i);
    }
}
