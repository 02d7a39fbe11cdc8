#include "PlainSpawnScan.h"
#include "TestGame.h"
#include "creatures/CreatureCatalogue.h"
#include "creatures/SpawnScan.h"
#include "world/World.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

namespace
{

/// What a scan leaves in the world: the proposals and when each type last proposed.
struct Proposals
{
    std::map<int, sf::Vector3f> candidates;
    std::vector<sf::Int64> times;

    bool operator==(const Proposals& other) const { return candidates == other.candidates && times == other.times; }
};

/// Runs `scan` on `world` as it stands and gives what it proposed, leaving the world as it was.
Proposals proposalsOf(World& world, void (*scan)(World&))
{
    const std::map<int, sf::Vector3f> candidates = world.spawnCandidates;
    std::vector<sf::Time> times(std::begin(world.lastCandidateTime), std::end(world.lastCandidateTime));
    scan(world);
    Proposals found{world.spawnCandidates, {}};
    for (int type = 0; type < EnemyTypeCount; ++type)
    {
        found.times.push_back(world.lastCandidateTime[type].asMicroseconds());
        world.lastCandidateTime[type] = times[static_cast<std::size_t>(type)];
    }
    world.spawnCandidates = candidates;
    return found;
}

// The scan that looks at one sample a map cell proposes what the walk over
// every sample proposes: over the level as it is and over maps strewn with
// spawn tiles (lairs among them), from views all over the map and on both
// sides of its first cells, where cell numbers round differently, with
// some creature types still waiting out their gap.
TEST(SpawnScan, ProposesWhatTheWalkOverEverySampleProposes)
{
    TestGame& game = TestGame::shared();
    auto attempt = game.startAttempt(2);
    World& world = *attempt->world;
    const std::vector<std::int32_t> level = world.tiles;
    std::mt19937 random(39);
    std::vector<std::int32_t> strewn(level.size()), sparse(level.size());
    for (std::size_t k = 0; k < level.size(); ++k)
    {
        strewn[k] = random() % 2 ? static_cast<std::int32_t>(CreatureCatalogue::FirstSpawnTile + random() % 6) : 1;
        sparse[k] = random() % 200 == 0 ? static_cast<std::int32_t>(CreatureCatalogue::FirstSpawnTile + random() % 6) : 0;
    }
    const struct
    {
        const char* what;
        const std::vector<std::int32_t>& tiles;
    } maps[] = {{"the level", level}, {"spawn tiles on every other cell", strewn}, {"a spawn tile in 200 cells", sparse}};

    std::uniform_real_distribution<float> anywhere(0.f, static_cast<float>(World::MapUnits)), nearOrigin(-400.f, 400.f),
        heading(-7.f, 7.f);
    std::uniform_int_distribution<int> waited(0, 1000);
    int proposed = 0;
    for (const auto& map : maps)
    {
        world.tiles = map.tiles;
        for (int k = 0; k < 300; ++k)
        {
            const bool origin = k % 3 == 0;
            world.heroAsPlaced.position = origin ? sf::Vector2f(nearOrigin(random), nearOrigin(random))
                                                 : sf::Vector2f(anywhere(random), anywhere(random));
            world.heroAsPlaced.heading = k % 10 == 0 ? 0.f : heading(random); // along the map's axes too
            world.now = sf::milliseconds(1000);
            for (sf::Time& t : world.lastCandidateTime)
                t = sf::milliseconds(waited(random));
            world.spawnCandidates.clear();
            const Proposals fast = proposalsOf(world, SpawnScan::propose);
            const Proposals plain = proposalsOf(world, PlainSpawnScan::propose);
            ASSERT_TRUE(fast == plain) << map.what << ", view " << k << " at (" << world.heroAsPlaced.position.x << ", "
                                       << world.heroAsPlaced.position.y << ") heading " << world.heroAsPlaced.heading;
            proposed += static_cast<int>(plain.candidates.size());
        }
    }
    world.tiles = level;
    EXPECT_GT(proposed, 500); // the comparison had proposals to compare
}

} // namespace
