// Every creature type and what the game knows of it, one record a type. A new
// creature is its name in EnemyType, its row in Creatures and its strip's
// picture; whatever reads per-type facts (the creatures, their manager, the
// spawn scan, the autopilot, the tests) reads them here.
#pragma once

#include "resources/ResourceIds.h"

#include <iterator>

/// Creature types; the numbers index Creatures and every per-type table.
enum EnemyType
{
    Bat, Shade, LoneBat, Horror, Wisp, Beast,                                    // 0 to 5
    BroodSpider, ShadeSwarm, WingedDemon, LesserGuardian, Spiderling, TuskPiece, // 6 to 11
    EnemyTypeCount ///< the number of types: keep it last
};

/// A cell of the level map: column = x / 32, row = z / 32 in world units.
struct MapCell
{
    int column; ///< map column, x grows with it
    int row;    ///< map row, z grows with it
};

/// What the game knows of one creature type.
struct CreatureKind
{
    int type;               ///< its EnemyType, which is also its row's index
    int strip;              ///< resource id of its frame strip
    int frameW, frameH;     ///< frame size in texture pixels
    float speed;            ///< frames advanced per 100 ms
    float originX, originY; ///< the point of a frame that stands on the creature's place
    float size;             ///< collision diameter in world units as its manager makes it
    int spawnInterval;      ///< ms that must pass between two of them made from spawn tiles
    int spawnTile;          ///< the tile model that proposes it (10 to 15), 0 for none
    MapCell lair;           ///< a guardian's rune-circle cell; {-1, -1} where it has none
    bool guardian;          ///< sleeps far from the hero, wakes once, leaves a tusk piece
    bool chases;            ///< walks up to the hero and hurts it

    /// True when the creature rises from a rune circle of its own.
    constexpr bool hasLair() const { return lair.row >= 0; }
};

namespace CreatureCatalogue
{
/// What a spawn tile raises where no row claims it: a rune circle off the lairs.
inline constexpr int StrayCreature = Wisp;
/// Spawn tiles are the tile models from this one up.
inline constexpr int FirstSpawnTile = 10;
/// The number of tile models (a tile code's low four bits).
inline constexpr int TileModels = 16;
} // namespace CreatureCatalogue

/// One row per creature type, in EnemyType order.
inline constexpr CreatureKind Creatures[] = {
    // type          strip            frame      speed  origin         size  spawn  tile  lair        guard  chases
    {Bat,            Res::Bat,         64,  32, 0.8f,  32.f,  32.f,   10.f, 1000, 11, {-1, -1},   false, true},
    {Shade,          Res::Shade,       32,  32, 0.5f,  16.f,   0.f,   10.f, 2000, 12, {-1, -1},   false, true},
    {LoneBat,        Res::Bat,         64,  32, 0.8f,  32.f,  32.f,   10.f, 5000, 10, {-1, -1},   false, true},
    {Horror,         Res::Horror,     128, 128, 0.5f,  64.f,  64.f,   10.f, 5000, 14, {-1, -1},   false, true},
    {Wisp,           Res::Wisp,        32,  32, 1.5f,  16.f,  16.f,   10.f,  500, 15, {-1, -1},   false, true},
    {Beast,          Res::Beast,      320, 205, 0.8f, 160.f, 110.5f,  50.f,    0,  0, {-1, -1},   false, false},
    {BroodSpider,    Res::BroodSpider,128, 128, 0.5f,  32.f,  64.f,   10.f,    0, 13, {71, 234},  true,  false},
    {ShadeSwarm,     Res::Shade,       32,  32, 0.5f,  16.f,   0.f,   10.f,    0, 13, {39, 210},  true,  false},
    {WingedDemon,    Res::WingedDemon,256, 128, 0.2f, 128.f, 110.f,   10.f,    0, 13, {12, 195},  true,  false},
    {LesserGuardian, Res::Bat,         32,  32, 0.8f,  16.f,  16.f,   10.f,    0,  0, {-1, -1},   true,  true},
    {Spiderling,     Res::Spiderling,  64,  64, 1.5f,  16.f,  16.f,   10.f,    0,  0, {-1, -1},   false, false},
    {TuskPiece,      Res::TuskPiece,   64,  64, 1.5f,  32.f,  32.f,   20.f,    0,  0, {-1, -1},   false, false},
};

namespace CreatureCatalogue
{

/// True when every row stands at its type's index.
constexpr bool rowsInOrder()
{
    for (int k = 0; k < EnemyTypeCount; ++k)
        if (Creatures[k].type != k)
            return false;
    return true;
}

/// True when every spawn tile is a tile model, and a tile without a lair is
/// claimed by one row at most: a tile proposes one creature at one place.
constexpr bool spawnTilesClaimedOnce()
{
    for (int a = 0; a < EnemyTypeCount; ++a)
    {
        const int tile = Creatures[a].spawnTile;
        if (tile != 0 && (tile < FirstSpawnTile || tile >= TileModels))
            return false;
        for (int b = a + 1; b < EnemyTypeCount; ++b)
            if (tile != 0 && Creatures[b].spawnTile == tile && !Creatures[a].hasLair() && !Creatures[b].hasLair())
                return false;
    }
    return true;
}

} // namespace CreatureCatalogue

static_assert(std::size(Creatures) == EnemyTypeCount, "Creatures needs exactly one row per EnemyType");
static_assert(CreatureCatalogue::rowsInOrder(), "the rows of Creatures must follow EnemyType's order");
static_assert(CreatureCatalogue::spawnTilesClaimedOnce(), "two creatures without a lair claim one spawn tile");

/// The record of creature type `type` (0 to EnemyTypeCount - 1).
constexpr const CreatureKind& creatureKind(int type)
{
    return Creatures[type];
}
