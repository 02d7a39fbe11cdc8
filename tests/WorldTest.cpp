/*
 * Checks the rules a world is built on with plain numbers, then a world itself through loading,
 * marking and placing. Two grids of 256 by 256 lie over the ground: tiles of 32 units hold codes,
 * and object cells of 2 units hold one word each, the ground height in its low 16 bits and an
 * effect's mark in the high ones. Placing follows those marks to move effects, and copies the hero
 * the world was given.
 */
#include "TestGame.h"

#include "hero/Hero.h"
#include "world/TileRules.h"
#include "world/World.h"

#include <gtest/gtest.h>

#include <sstream>

namespace
{

// An index is row * 256 + column. A coordinate is divided by the cell size, cut toward zero and
// wrapped at 256: -33 / 32 is cut to -1, which wraps to 255. The cut makes column 0 reach from -32
// to 32, twice the usual width.
TEST(WorldGrid, TileIndexTruncatesAndWraps)
{
    struct Case
    {
        float x, z;
        int expected;
    };
    const Case cases[] = {
        {-1.f, -1.f, 0},              // truncation toward zero keeps column 0 for -32 < x < 0
        {-31.9f, 5.f, 0},
        {-33.f, 0.f, 255},            // column 255 of row 0
        {8192.f + 5.f, 7.f, 0},       // the map repeats every 8192 units
        {Qorv::Hero::StartPosition.x, Qorv::Hero::StartPosition.y, 250 * World::GridSide + 4},
        {8191.f, 8191.f, 65535},
    };
    for (const Case& c : cases)
        EXPECT_EQ(World::tileIndex(c.x, c.z), c.expected) << c.x << ", " << c.z;
    EXPECT_EQ(World::objectIndex(Qorv::Hero::StartPosition.x, Qorv::Hero::StartPosition.y), 160 * World::GridSide + 67);
    // Object cells repeat every 512 units: 515 / 2 is cut to 257, which wraps to 1.
    EXPECT_EQ(World::objectIndex(512.f + 3.f, 1.f), 1);
}

TEST(WorldGrid, TileCodesAndPassability)
{
    // In these pairs 17 to 24 lose 16, 26 to 48 lose 17, and the rest give 0. The passability
    // checks below take the resulting codes, not the values of the level text: 16 is floor as a
    // value but blocks as a code.
    const std::pair<int, int> values[] = {{16, 0}, {17, 1}, {24, 8}, {25, 0}, {26, 9},
                                          {34, 17}, {48, 31}, {49, 0}, {79, 0}, {15, 0}};
    for (const auto& [value, code] : values)
        EXPECT_EQ(tileCodeOf(value), code) << value;
    EXPECT_TRUE(isPassable(0, Darkness));
    EXPECT_TRUE(isPassable(13, Darkness));
    EXPECT_TRUE(isPassable(13, Chaos));
    EXPECT_FALSE(isPassable(29, Darkness));
    EXPECT_FALSE(isPassable(1, Shadow));
    EXPECT_TRUE(isPassable(17, Shadow));
    EXPECT_FALSE(isPassable(17, Chaos));
    EXPECT_FALSE(isPassable(16, Shadow));
}

TEST(WorldGrid, GroundHeights)
{
    EXPECT_EQ(World::groundHeight(0, 0), 40);
    int highest = 0, lowest = 99;
    for (int r = 0; r < World::GridSide; ++r)
        for (int c = 0; c < World::GridSide; ++c)
        {
            highest = std::max(highest, World::groundHeight(r, c));
            lowest = std::min(lowest, World::groundHeight(r, c));
        }
    EXPECT_LE(highest, 60);
    EXPECT_GE(highest, 55);
    // A height must not be negative: it shares its word with the mark, and a sign would fill the
    // mark's bits.
    EXPECT_EQ(lowest, 0);
}

TEST(VoxelModel, RunLengthsFromLayers)
{
    // The 32 layers are stacked downward, so layer k of column (u, w) is the pixel (u, w + 32 *
    // k).
    sf::Image layers;
    layers.create(32, 1024, sf::Color::Transparent);
    // Column (1, 2): solid in layers 0..30, empty in 31.
    for (unsigned k = 0; k < 31; ++k)
        layers.setPixel(1, 2 + 32 * k, sf::Color(1, 0, 0, 0)); // only red counts
    // Column (5, 0): solid all the way.
    for (unsigned k = 0; k < 32; ++k)
        layers.setPixel(5, 32 * k, sf::Color(255, 255, 255, 255));
    // Column (7, 7): empty on top, two solid runs; a green-only pixel is empty.
    for (unsigned k : {3u, 4u, 10u})
        layers.setPixel(7, 7 + 32 * k, sf::Color::Red);
    layers.setPixel(7, 7 + 32 * 5, sf::Color::Green);

    // Runs alternate between empty and solid, empty first, and add up to 32, so a column solid
    // from layer 0 begins with a 0. Column (7, 7) has 3 empty, layers 3 and 4, 5 empty, layer 10,
    // then 21 empty.
    const VoxelModel model = VoxelModel::fromImage(layers);
    auto runs = [&](int u, int w) {
        const int index = w * 32 + u;
        return std::vector<int>(model.column(index), model.column(index) + model.columnLength(index));
    };
    EXPECT_EQ(runs(1, 2), (std::vector<int>{0, 31, 1}));
    EXPECT_EQ(runs(5, 0), (std::vector<int>{0, 32}));
    EXPECT_EQ(runs(0, 0), (std::vector<int>{32}));
    EXPECT_EQ(runs(7, 7), (std::vector<int>{3, 2, 5, 1, 21}));
}

// Members are built in the order declared, and the world takes resources and effects, so it has to
// stay below both.
class WorldTest : public ::testing::Test
{
protected:
    WorldTest() : effects(game.resources), world(game.resources, game.texts, effects)
    {
        hero = std::make_shared<Qorv::Hero>(game.resources, 1.0f);
        world.setHero(hero);
    }

    TestGame game;
    Qorv::ParticleMgr effects;
    World world;
    std::shared_ptr<Qorv::Hero> hero;
};

TEST_F(WorldTest, StartValues)
{
    // Before any place this is the world's own value, although the hero is already set.
    EXPECT_EQ(world.heroAsPlaced.position, sf::Vector2f(0.f, 48.f));
    EXPECT_EQ(world.heroAsPlaced.heading, 0.f);
    EXPECT_EQ(world.objectGrid[0] & 0xFFFFu, 40u);
    EXPECT_EQ(world.voxelModels.size(), 15u);
    EXPECT_TRUE(world.noiseTexture.isSmooth());
}

TEST_F(WorldTest, PillarModel)
{
    const VoxelModel& pillar = world.voxelModels.at(1);
    auto runs = [&](int u, int w) {
        const int index = w * 32 + u;
        return std::vector<int>(pillar.column(index), pillar.column(index) + pillar.columnLength(index));
    };
    EXPECT_EQ(runs(16, 16), (std::vector<int>{0, 32}));
    EXPECT_EQ(runs(1, 16), (std::vector<int>{0, 4, 24, 4}));
}

TEST_F(WorldTest, LevelTextSplitting)
{
    std::ostringstream text;
    for (int k = 0; k < 258; ++k) // values after the 256th are ignored
        text << (k ? "," : "") << (k == 255 ? 21 : 16);
    text << "\r\n17,18\n";
    text << "26,48"; // no final line break: still read
    world.tiles.assign(World::GridCells, 0);
    world.loadLevel(text.str());
    // Each line fills one row of 256 from its start. The 256th value, 21, gives code 5, and the
    // two beyond it do not spill into the next row, where 17 gives 1. A short line leaves the rest
    // of its row as it was.
    EXPECT_EQ(world.tiles[255], 5);
    EXPECT_EQ(world.tiles[254], 0);
    EXPECT_EQ(world.tiles[256], 1);
    EXPECT_EQ(world.tiles[257], 2);
    EXPECT_EQ(world.tiles[258], 0);
    EXPECT_EQ(world.tiles[512], 9);
    EXPECT_EQ(world.tiles[513], 31);
    EXPECT_THROW(world.loadLevel("16,x\n"), std::invalid_argument);
}

TEST_F(WorldTest, PlaceCopiesTheHeroAndMovesMarkedEffects)
{
    hero->position = sf::Vector2f(100.f, 200.f);
    hero->heading = 0.5f;
    const int shot = effects.spawn(sf::Vector3f(100.f, 5.f, 200.f), Orb, 1000); // the first effect
    world.markEffect(100.f, 200.f, shot);
    EXPECT_EQ(world.markedEffect(world.objectGrid[World::objectIndex(100.f, 200.f)]), shot);
    // One place adds the velocity once: 100 - 1.5 = 98.5.
    world.velocities[shot] = sf::Vector3f(-1.5f, 0.1f, 0.f);
    const std::uint32_t startWord = world.objectGrid[World::objectIndex(100.f, 200.f)];

    world.place(sf::milliseconds(16));
    EXPECT_EQ(world.heroAsPlaced.position, sf::Vector2f(100.f, 200.f));
    EXPECT_EQ(world.heroAsPlaced.heading, 0.5f);
    EXPECT_FLOAT_EQ(world.phase, 0.1f);
    EXPECT_EQ(world.now, sf::milliseconds(16));
    EXPECT_EQ(effects.positions[shot], sf::Vector3f(98.5f, 5.1f, 200.f));
    // 98.5 lies in the neighbouring 2-unit cell: the mark moved, the height stayed.
    EXPECT_EQ(world.objectGrid[World::objectIndex(100.f, 200.f)], startWord & 0xFFFFu);
    EXPECT_EQ(world.objectGrid[World::objectIndex(98.5f, 200.f)] >> 16, static_cast<std::uint32_t>(shot));

    // A later effect in the same cell takes the mark: the shot stays put.
    const int splash = effects.spawn(sf::Vector3f(98.5f, 0.f, 200.f), Splash, 1000);
    // A cell has room for one mark, and place reaches a moving effect through its mark, so the
    // shot keeps its velocity but is no longer found.
    world.markEffect(98.5f, 200.f, splash);
    world.place(sf::milliseconds(32));
    EXPECT_EQ(effects.positions[shot], sf::Vector3f(98.5f, 5.1f, 200.f));

    // Once the effect has expired its velocity goes at the next place.
    effects.remove(shot);
    world.place(sf::milliseconds(48));
    EXPECT_EQ(world.velocities.count(shot), 0u);
}

} // namespace
