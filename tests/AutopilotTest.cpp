/*
 * Plays real attempts with the autopilot at the controls and checks the outcome, the way there and
 * the routes it plans. Each step asks the autopilot for input bits, then runs the attempt with
 * them at a time stamp computed from the frame number, so the run does not depend on the wall
 * clock. One test plays a whole game to the victory text, one sends single chasers at a standing
 * hero, and one examines planned routes cell by cell without playing.
 */
#include "TestGame.h"

#include "app/StepClock.h"
#include "autopilot/Autopilot.h"
#include "creatures/Enemy.h"
#include "creatures/EnemyMgr.h"
#include "world/DrawingSpace.h"
#include "world/TileRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace
{

const sf::Int64 FrameUs = StepClock::StepMicroseconds;
const int MapSize = World::GridSide;
const float CellSize = static_cast<float>(World::CellUnits);

using Cell = MapCell;

// The hero's position is a ground point, so its y is world z and gives the row.
const Cell StartCell{static_cast<int>(Qorv::Hero::StartPosition.x) / World::CellUnits,
                     static_cast<int>(Qorv::Hero::StartPosition.y) / World::CellUnits};
const Cell DemonCell = creatureKind(WingedDemon).lair;
const Cell SwarmCell = creatureKind(ShadeSwarm).lair;
const Cell SpiderCell = creatureKind(BroodSpider).lair;

int indexOf(Cell c)
{
    return c.row * MapSize + c.column;
}

const char* nameOf(int type)
{
    switch (type)
    {
    case WingedDemon:
        return "winged demon";
    case ShadeSwarm:
        return "shade swarm";
    case BroodSpider:
        return "brood spider";
    default:
        return "creature";
    }
}

/// Everything the autopilot reads that a decision could spoil.
std::vector<float> stateOf(const Attempt& attempt)
{
    // Flattened into floats so that two snapshots compare with one ==. The creature ids are
    // included, so a creature added, removed or swapped shows as well as one that moved or was
    // hurt.
    const Qorv::Hero& hero = *attempt.hero;
    std::vector<float> state{hero.position.x, hero.position.y, hero.heading,
                             static_cast<float>(hero.realm), hero.life[0], hero.life[1], hero.life[2],
                             static_cast<float>(hero.pose), hero.attackPending ? 1.f : 0.f, hero.push.x, hero.push.y,
                             static_cast<float>(hero.tuskPieces), hero.attack.position};
    for (const auto& [id, creature] : attempt.enemies->creatures)
        state.insert(state.end(),
                     {static_cast<float>(id), creature->position.x, creature->position.z, creature->health});
    return state;
}

/// A shadow-flagged cell within two cells of the hero's.
bool nearShadowWall(const World& world, sf::Vector2f p)
{
    // The cells are not wrapped at the map's edge, so the hero must be at least two cells inside
    // it.
    const int column = static_cast<int>(p.x) / World::CellUnits, row = static_cast<int>(p.y) / World::CellUnits;
    for (int r = row - 2; r <= row + 2; ++r)
        for (int c = column - 2; c <= column + 2; ++c)
            if (world.tiles[static_cast<std::size_t>(indexOf({c, r}))] > 16)
                return true;
    return false;
}

bool guardianLives(const Attempt& attempt)
{
    for (const auto& entry : attempt.enemies->creatures)
        if (Qorv::Enemy::isGuardian(entry.second->type))
            return true;
    return false;
}

std::string shownText(const Attempt& attempt)
{
    return attempt.hud->text.getString().toAnsiString();
}

TEST(Autopilot, PlaysTheFirstAttemptToTheVictoryWithoutDying)
{
    TestGame game;
    auto attempt = game.startAttempt(1);
    const Qorv::Hero& hero = *attempt->hero;
    Autopilot pilot;

    // Ends a run that never reaches the victory text instead of letting the test hang.
    const int frameLimit = 30000;
    int frame = 0;
    int pieces = 0;
    int shadowFrames = 0, chaosFrames = 0;
    bool guardianBefore = false;
    std::vector<int> guardiansBefore;
    // Counts per effect over the whole game, indexed by the effect's enum value.
    int heard[SfxCount] = {};
    SoundEvents sounds; // what the last step wanted heard
    const auto stepHeard = [&](Sfx effect) {
        return std::any_of(sounds.begin(), sounds.end(), [&](const SoundEvent& e) { return e.effect == effect; });
    };
    // With VELMORA_SHOTS set, every 300th frame is also drawn and kept, to look at.
    const bool keepShots = std::getenv("VELMORA_SHOTS") != nullptr;
    // Created only when shots are kept, so an ordinary run needs no drawing surface.
    sf::RenderTexture target;
    if (keepShots)
        target.create(DrawingSpace::Width, DrawingSpace::Height);
    while (shownText(*attempt) != Qorv::EnemyMgr::victoryText)
    {
        ASSERT_LT(frame, frameLimit) << "no victory; " << pieces << " pieces found";
        ++frame;
        // Snapshots on both sides of the decision: the autopilot may act on the game only through
        // the bits it returns. The comparison is exact, so even a tiny nudge to a position fails.
        const std::vector<float> before = stateOf(*attempt);
        const std::uint32_t bits = pilot.decide(*attempt);
        ASSERT_EQ(stateOf(*attempt), before) << "the autopilot changed the game at frame " << frame;
        const bool drawn = keepShots && frame % 300 == 0;
        // Replaces the last step's sounds, so stepHeard speaks of this step alone.
        sounds = attempt->runFrame(bits, sf::microseconds(frame * FrameUs));
        if (drawn)
        {
            attempt->draw(target);
            target.display();
            // Adding 100000 and dropping the first digit pads the number to five places, so that
            // the names sort in frame order: frame 300 becomes 100300, then 00300.
            TestGame::keepShot(target, "autopilot-" + std::to_string(100000 + frame).substr(1));
        }
        // Checked on every frame, since a death could otherwise be followed by a later victory and
        // go unnoticed.
        ASSERT_FALSE(attempt->dead()) << "died at frame " << frame << ", which would restart the level";
        for (const SoundEvent& e : sounds)
            heard[static_cast<int>(e.effect)] += 1;

        // Shadow triples every hurt: only to cross a shadow wall. Chaos drains
        // its life: only while a guardian is shot (it is left the frame after).
        if (hero.realm == Shadow)
        {
            ++shadowFrames;
            ASSERT_TRUE(nearShadowWall(*attempt->world, hero.position))
                << "in Shadow far from any shadow wall at frame " << frame;
        }
        const bool guardianNow = guardianLives(*attempt);
        if (hero.realm == Chaos)
        {
            ++chaosFrames;
            // The realm is read after the step. When the guardian falls in this step, the
            // autopilot has had no chance to leave Chaos yet, so a guardian alive one frame
            // earlier also counts.
            ASSERT_TRUE(guardianNow || guardianBefore) << "in Chaos with no guardian about at frame " << frame;
        }
        guardianBefore = guardianNow;

        std::vector<int> guardians;
        for (const auto& entry : attempt->enemies->creatures)
            if (Qorv::Enemy::isGuardian(entry.second->type))
                guardians.push_back(entry.second->type);
        // A type listed after the last step and missing after this one means that guardian has
        // fallen. The list is rebuilt from the living creatures each frame, so nothing has to be
        // told about a death.
        for (const int type : guardiansBefore)
            if (std::find(guardians.begin(), guardians.end(), type) == guardians.end())
            {
                std::cout << "frame " << frame << ": the " << nameOf(type) << " is killed\n";
                EXPECT_TRUE(stepHeard(Sfx::GuardianFalls)) << "unheard at frame " << frame;
            }
        // An arrival is read from the number of guardians growing between two steps.
        if (guardians.size() > guardiansBefore.size())
        {
            EXPECT_TRUE(stepHeard(Sfx::GuardianArrives)) << "a guardian came unheard at frame " << frame;
        }
        guardiansBefore = guardians;
        // The hero's own count is compared with the last one seen, so the sound is demanded in the
        // very step that raises it.
        if (hero.tuskPieces != pieces)
        {
            pieces = hero.tuskPieces;
            std::cout << "frame " << frame << ": tusk piece " << pieces << " collected\n";
            EXPECT_TRUE(stepHeard(Sfx::PieceFound)) << "unheard at frame " << frame;
        }
    }

    EXPECT_EQ(hero.tuskPieces, 3);
    // Everything the victorious game does is heard; it never dies, so no death or revival.
    std::cout << "sounds heard:";
    for (int k = 0; k < SfxCount; ++k)
        std::cout << " " << heard[k];
    std::cout << "\n";
    // How often these occur depends on how the fights go, so it is enough that each is heard once.
    for (const Sfx e : {Sfx::Thrust, Sfx::TuskHit, Sfx::OrbFired, Sfx::OrbHit, Sfx::CreatureDeath,
                        Sfx::RealmDarkness, Sfx::RealmShadow, Sfx::RealmChaos, Sfx::DialogueLine})
        EXPECT_GT(heard[static_cast<int>(e)], 0) << "never heard: effect " << static_cast<int>(e);
    // One per guardian or piece: more than 3 would mean a sound repeated, fewer a sound lost.
    for (const Sfx e : {Sfx::GuardianArrives, Sfx::GuardianFalls, Sfx::PieceFound})
        EXPECT_EQ(heard[static_cast<int>(e)], 3) << "effect " << static_cast<int>(e);
    EXPECT_EQ(heard[static_cast<int>(Sfx::Victory)], 1);
    // The loop ends as soon as the victory text shows, so the sounds still held are those of the
    // step that brought it.
    EXPECT_TRUE(stepHeard(Sfx::Victory)) << "at the step of the third piece";
    // The last decision was made before the winning step, so one more is needed for the autopilot
    // to see the finished quest.
    pilot.decide(*attempt);
    EXPECT_EQ(pilot.task, Autopilot::Task::Done);
    // The demon's vault lies nearest the start room and the spider's farthest.
    ASSERT_EQ(pilot.order.size(), 3u);
    EXPECT_EQ(pilot.order[0].type, WingedDemon);
    EXPECT_EQ(pilot.order[1].type, ShadeSwarm);
    EXPECT_EQ(pilot.order[2].type, BroodSpider);
    std::cout << "victory at frame " << frame << " (" << shadowFrames << " frames in Shadow, " << chaosFrames
              << " in Chaos); lives at the end: Darkness " << hero.life[Darkness] << ", Shadow " << hero.life[Shadow]
              << ", Chaos " << hero.life[Chaos] << "\n";
}

TEST(Autopilot, MeetsAChaserWithATimelyThrust)
{
    // The hero stands in the open field with its quest done, so the autopilot
    // only guards it. A chaser comes in from any side, at 60 or at 30 frames
    // per second (the thrust's strip runs on time, the chaser by frames).
    struct Case
    {
        int type;
        float angle;
        sf::Int64 frameUs;
    };
    // Two frame lengths, two creature types and eight directions make 32 cases. The directions lie
    // about an eighth of a turn apart, and the 0.3 offset keeps them off the map's axes.
    std::vector<Case> cases;
    for (const sf::Int64 frameUs : {FrameUs, 2 * FrameUs})
        for (const int type : {Bat, Wisp})
            for (int k = 0; k < 8; ++k)
                cases.push_back({type, 0.785f * static_cast<float>(k) + 0.3f, frameUs});

    TestGame game;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << c.type << ", angle " << c.angle << ", frame " << c.frameUs
                                        << " us");
        // A new attempt for each case, so that no creature, wound or half-played thrust carries
        // over.
        auto attempt = game.startAttempt(2);
        Qorv::Hero& hero = *attempt->hero;
        hero.position = sf::Vector2f(4000.f, 4000.f);
        hero.tuskPieces = 3;
        Autopilot pilot;
        int frame = 0;
        // The frame number keeps counting through both loops below, so the time stamps rise by one
        // frame length throughout.
        auto step = [&] {
            ++frame;
            attempt->runFrame(pilot.decide(*attempt), sf::microseconds(frame * c.frameUs));
        };
        // Lets the attempt run for 30 frames at the new place before the chaser appears.
        for (int k = 0; k < 30; ++k)
            step();

        // A point 60 units from the hero on the ground, at height 8. For angle 0.3 it is about
        // (4017.7, 8, 4057.3).
        const sf::Vector3f from(4000.f + 60.f * std::sin(c.angle), 8.f, 4000.f + 60.f * std::cos(c.angle));
        const int id = attempt->enemies->spawnAt(from, c.type)->id;
        // Stops as soon as the id leaves the creature table, and after 300 frames at the latest.
        for (int k = 0; k < 300 && attempt->enemies->creatures.count(id); ++k)
            step();

        // On its own this would also hold if the chaser vanished by hurting the hero, so the life
        // is checked too.
        EXPECT_EQ(attempt->enemies->creatures.count(id), 0u) << "the chaser is still there";
        // An exact comparison: even the smallest hurt fails the case.
        EXPECT_EQ(hero.life[Darkness], 1.f) << "the chaser hurt the hero";
        EXPECT_EQ(hero.realm, Darkness);
    }
}

TEST(Autopilot, RoutesKeepOffTheBeastAndTheSpawnTilesAndCrossOnlyTheDoors)
{
    TestGame game;
    auto attempt = game.startAttempt(1);
    const World& world = *attempt->world;
    const sf::Vector2f beast(Qorv::EnemyMgr::BeastStart.x, Qorv::EnemyMgr::BeastStart.z);
    // The planner gets the three guardians' cells separately because the legs below must end on
    // them, while other spawn tiles are to be kept at a distance.
    const RoutePlanner planner(world, beast,
                               {indexOf(DemonCell), indexOf(SwarmCell), indexOf(SpiderCell)});

    // Centres of the spawn tiles that routes must avoid. The check further down asks for more than
    // 96 units between centres, which is the 80 units named there plus 16, half a cell's side.
    std::vector<sf::Vector2f> spawnTiles;
    for (int cell = 0; cell < World::GridCells; ++cell)
    {
        const int code = world.tiles[static_cast<std::size_t>(cell)];
        const bool guardian = cell == indexOf(DemonCell) || cell == indexOf(SwarmCell) || cell == indexOf(SpiderCell);
        // The low four bits are compared, so a shadow-flagged code counts as well: 27 & 15 = 11 is
        // a spawn tile, while 9 is not.
        if (code != 0 && (code & 15) >= 10 && !guardian)
            spawnTiles.push_back(RoutePlanner::centreOf(cell));
    }

    struct Leg
    {
        Cell from, to;
        int shadowCells; // each room's door is a shadow wall: one deep from the start room, two deep at the vaults
    };
    // Each sum is the door left plus the door entered: leaving the start room takes 1 cell and
    // entering the vault 2, so the first leg crosses 3.
    const Leg legs[] = {{StartCell, DemonCell, 1 + 2}, {DemonCell, SwarmCell, 2 + 2}, {SwarmCell, SpiderCell, 2 + 2}};
    for (const Leg& leg : legs)
    {
        SCOPED_TRACE(testing::Message() << "to column " << leg.to.column << " row " << leg.to.row);
        const std::vector<int> route = planner.route(indexOf(leg.from), indexOf(leg.to));
        // Must stop the test here, since front and back of an empty route are undefined.
        ASSERT_FALSE(route.empty());
        EXPECT_EQ(route.front(), indexOf(leg.from));
        EXPECT_EQ(route.back(), indexOf(leg.to));
        int shadowCells = 0;
        for (std::size_t k = 0; k < route.size(); ++k)
        {
            const int cell = route[k];
            const int column = cell % MapSize, row = cell / MapSize;
            const int code = world.tiles[static_cast<std::size_t>(cell)];
            // Passability is tested for Shadow because the doors are shadow walls, which the hero
            // crosses in that realm.
            ASSERT_TRUE(isPassable(code, Shadow)) << "through a wall at column " << column << " row " << row;
            shadowCells += code > 16 ? 1 : 0;
            if (k > 0)
            {
                // Steps are counted along rows and columns, so a diagonal gives 2 and fails, as
                // does standing still with 0. A step over the map's edge would give 255.
                const int step = std::abs(column - route[k - 1] % MapSize) + std::abs(row - route[k - 1] / MapSize);
                ASSERT_EQ(step, 1) << "a jump at column " << column << " row " << row;
            }
            // The Beast pushes back whoever comes within 25 units of it.
            const float nearestX = std::clamp(beast.x, column * CellSize, column * CellSize + CellSize);
            const float nearestZ = std::clamp(beast.y, row * CellSize, row * CellSize + CellSize);
            // Measured from the point of the cell nearest to the Beast, so the hero may walk
            // anywhere in the cell. If the Beast stood inside it, the distance would be 0.
            EXPECT_GT(std::hypot(nearestX - beast.x, nearestZ - beast.y), 25.f)
                << "by the Beast at column " << column << " row " << row;
            // A spawn tile lets its creatures in within 80 units of the hero.
            for (const sf::Vector2f tile : spawnTiles)
                EXPECT_GT(std::hypot(tile.x - (column + 0.5f) * CellSize, tile.y - (row + 0.5f) * CellSize), 96.f)
                    << "by the spawn tile at " << tile.x << ", " << tile.y << " at column " << column << " row " << row;
        }
        // An exact count: more would mean a detour through another shadow wall, fewer a way into a
        // room that is not its door.
        EXPECT_EQ(shadowCells, leg.shadowCells);
    }
}

} // namespace
