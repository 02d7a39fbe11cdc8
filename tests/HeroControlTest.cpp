// The control step, the realms, the Chaos shot, the Chaos drain and the death
// test, driven through whole frames of an attempt where that shows the rule.
#include "TestGame.h"

#include "app/HeroControl.h"
#include "app/InputState.h"
#include "app/StepClock.h"
#include "app/StoryScript.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace
{

using Qorv::Hero;

/// One attempt driven frame by frame at a steady 60 frames per second; the
/// view is built each frame but not drawn.
class HeroControlTest : public ::testing::Test
{
protected:
    HeroControlTest() : attempt(game.startAttempt()) {}

    /// The next frame with these action bits.
    void frame(std::uint32_t actions)
    {
        ++frames;
        attempt->runFrame(actions, StepClock::stepTime(frames));
    }
    /// Open floor everywhere and no creature, for rules that need no level.
    void openFloor()
    {
        world().tiles.assign(World::GridCells, 0);
        attempt->enemies->creatures.clear();
    }
    void setTile(int column, int row, int code)
    {
        world().tiles[static_cast<std::size_t>(row * World::GridSide + column)] = code;
    }
    static int rowOf(float z) { return World::tileIndex(0.f, z) / World::GridSide; }
    static int columnOf(float x) { return World::tileIndex(x, 0.f) % World::GridSide; }

    Hero& hero() { return *attempt->hero; }
    World& world() { return *attempt->world; }

    TestGame& game = TestGame::shared();
    std::unique_ptr<Attempt> attempt;
    sf::Int64 frames = 0;
};

TEST_F(HeroControlTest, WalkingTriesTheFullStepThenXThenZ)
{
    openFloor();
    // Heading -pi/4 steps towards +x and -z. From (1023.5, 1024.5), in cell
    // column 31 row 32, the full step enters column 32 row 31, the x part
    // column 32 row 32 and the z part column 31 row 31.
    const float heading = -0.78539819f;
    const float dx = -std::sin(heading), dz = -std::cos(heading);
    const float x = 1023.5f, z = 1024.5f;
    struct Case
    {
        const char* what;
        int diagonal, xOnly, zOnly; // tile codes of the three target cells
        int realm;
        sf::Vector2f expected;
    };
    const Case cases[] = {
        {"all open", 0, 0, 0, Darkness, {x + dx, z + dz}},
        {"corner blocked: x before z", 1, 0, 0, Darkness, {x + dx, z}},
        {"corner and x blocked: slide along z", 1, 1, 0, Darkness, {x, z + dz}},
        {"all blocked: stays", 1, 1, 1, Darkness, {x, z}},
        {"full step wins over a blocked x part", 0, 1, 1, Darkness, {x + dx, z + dz}},
        {"model-13 tiles are walked over", 13, 13, 13, Darkness, {x + dx, z + dz}},
        {"shadow-flagged walls block in Chaos", 17, 17, 0, Chaos, {x, z + dz}},
        {"shadow-flagged walls are crossed in Shadow", 17, 17, 17, Shadow, {x + dx, z + dz}},
        {"plain walls block in Shadow too", 2, 0, 0, Shadow, {x + dx, z}},
    };
    for (const Case& c : cases)
    {
        setTile(32, 31, c.diagonal);
        setTile(32, 32, c.xOnly);
        setTile(31, 31, c.zOnly);
        hero().position = sf::Vector2f(x, z);
        hero().realm = c.realm;
        attempt->hero->heading = heading;
        attempt->control(ActForward);
        EXPECT_EQ(hero().position, c.expected) << c.what;
        EXPECT_EQ(hero().pose, Qorv::Walk) << c.what;
    }
}

TEST_F(HeroControlTest, AHeroLeftOnAShadowWallStandsStillButCanStepOff)
{
    openFloor();
    setTile(32, 32, 17); // x 1024..1055, z 1024..1055
    hero().position = sf::Vector2f(1030.f, 1025.5f);
    attempt->control(ActShadow | ActForward); // crossing it in Shadow
    EXPECT_EQ(hero().position, sf::Vector2f(1030.f, 1024.5f));

    attempt->control(ActDarkness); // back in Darkness on a blocked cell
    EXPECT_EQ(hero().pose, Qorv::Walk) << "the zero step does not reach move";
    attempt->control(ActBackward); // deeper into the wall: blocked
    EXPECT_EQ(hero().position, sf::Vector2f(1030.f, 1024.5f));
    attempt->control(ActForward); // into the open cell of row 31
    EXPECT_EQ(hero().position, sf::Vector2f(1030.f, 1023.5f));
    attempt->control(0);
    EXPECT_EQ(hero().pose, Qorv::Idle);
}

TEST_F(HeroControlTest, StartRoomIsClosedExceptThroughTheShadowRow)
{
    // The real level: the start room spans rows 245..254 and columns 1..17,
    // walled by code 1 on column 18 and by shadow-flagged code 17 on row 244.
    ASSERT_EQ(world().tiles[244 * World::GridSide + 12], 17);
    ASSERT_EQ(world().tiles[245 * World::GridSide + 18], 1);

    // East in Shadow: the plain wall of column 18 still blocks.
    hero().position = sf::Vector2f(560.f, 7860.f);
    attempt->hero->heading = -1.5707964f; // facing +x
    for (int n = 0; n < 30; ++n)
        frame(ActShadow | ActForward);
    EXPECT_EQ(columnOf(hero().position.x), 17);
    EXPECT_GE(hero().position.x, 575.f);

    // North: blocked by row 244 in Darkness and in Chaos, crossed in Shadow.
    hero().position = sf::Vector2f(400.f, 7860.f);
    attempt->hero->heading = 0.f; // facing -z
    for (int n = 0; n < 40; ++n)
        frame(ActDarkness | ActForward);
    EXPECT_EQ(rowOf(hero().position.y), 245);
    EXPECT_LT(hero().position.y, 7841.f);
    for (int n = 0; n < 10; ++n)
        frame(ActChaos | ActForward);
    EXPECT_EQ(rowOf(hero().position.y), 245);
    for (int n = 0; n < 40; ++n)
        frame(ActShadow | ActForward);
    EXPECT_EQ(rowOf(hero().position.y), 243);
    EXPECT_EQ(hero().realm, Shadow);
}

TEST_F(HeroControlTest, RealmKeysDarknessWinsOverShadowOverChaos)
{
    openFloor();
    struct Case
    {
        std::uint32_t keys;
        int realm;
    };
    const Case cases[] = {
        {ActChaos, Chaos},
        {ActChaos | ActShadow, Shadow},
        {ActShadow | ActDarkness, Darkness},
        {ActChaos | ActDarkness, Darkness},
        {ActChaos | ActShadow | ActDarkness, Darkness},
        {0, Darkness}, // no key keeps the realm
        {ActShadow, Shadow},
        {0, Shadow},
    };
    for (const Case& c : cases)
    {
        const int before = hero().realm;
        attempt->hud->marks.nameLeftMs = 0;
        attempt->control(c.keys);
        EXPECT_EQ(hero().realm, c.realm) << "keys " << c.keys;
        // A realm entered is named for a moment; staying in one names nothing.
        EXPECT_EQ(attempt->hud->marks.nameLeftMs > 0, c.realm != before) << "keys " << c.keys;
    }
}

TEST_F(HeroControlTest, AttackUsesTheRealmFromBeforeThisFramesKeys)
{
    openFloor();
    frame(ActShadow);

    // F, Space and W in Shadow: Chaos from now on, but no attack, no shot, and
    // the hero walks.
    const float z = hero().position.y;
    frame(ActChaos | ActAttack | ActForward);
    EXPECT_EQ(hero().realm, Chaos);
    EXPECT_FALSE(hero().attackPending);
    EXPECT_EQ(hero().pose, Qorv::Walk);
    EXPECT_EQ(hero().position.y, z - 1.f);
    EXPECT_TRUE(world().velocities.empty());
    EXPECT_TRUE(attempt->particles->animations.empty());

    // F and Space in Darkness: an attack, but no shot.
    frame(ActDarkness);
    frame(ActChaos | ActAttack | ActForward);
    EXPECT_EQ(hero().realm, Chaos);
    EXPECT_TRUE(hero().attackPending);
    EXPECT_EQ(hero().pose, Qorv::Attack);
    EXPECT_TRUE(hero().attack.playing);
    EXPECT_EQ(hero().position.y, z - 1.f) << "an attack frame does not walk";
    EXPECT_TRUE(world().velocities.empty());
    EXPECT_TRUE(attempt->particles->animations.empty());

    // Space in Chaos: a shot as well.
    frame(ActAttack);
    EXPECT_EQ(world().velocities.size(), 1u);

    // Space in Chaos while hurt: the shot flies, no attack starts, no step is taken.
    hero().attack.stop();
    hero().attackPending = false;
    hero().pose = Qorv::Hurt;
    frame(ActAttack | ActForward);
    EXPECT_EQ(world().velocities.size(), 2u);
    EXPECT_FALSE(hero().attackPending);
    EXPECT_EQ(hero().pose, Qorv::Hurt);
    EXPECT_EQ(hero().position.y, z - 1.f);
}

TEST_F(HeroControlTest, OppositeKeysWalkBackwardAndDoNotTurn)
{
    openFloor();
    const sf::Vector2f start = hero().position;

    attempt->control(ActForward | ActBackward);
    EXPECT_EQ(hero().position, start + sf::Vector2f(0.f, 1.f)) << "backward wins";

    attempt->control(ActTurnLeft | ActTurnRight);
    EXPECT_NEAR(attempt->hero->heading, 0.f, 1e-6f);

    // The step uses the heading from before this frame's turn; turning left
    // then leads towards decreasing x.
    attempt->hero->heading = 0.f;
    const sf::Vector2f before = hero().position;
    attempt->control(ActTurnLeft | ActForward);
    EXPECT_EQ(hero().position, before + sf::Vector2f(0.f, -1.f));
    const float turn = static_cast<float>(HeroControl::TurnStep);
    EXPECT_FLOAT_EQ(attempt->hero->heading, turn);
    attempt->control(ActForward);
    EXPECT_LT(hero().position.x, before.x);
    EXPECT_NEAR(hero().position.x, before.x - std::sin(turn), 1e-4f);
}

TEST_F(HeroControlTest, KnockBackIntoAWallStaysAndTheDecayedPushIsTriedNext)
{
    openFloor();
    setTile(32, 31, 1); // x 1024..1055, z 992..1023
    hero().position = sf::Vector2f(1022.f, 1000.f);
    hero().push = sf::Vector2f(3.f, 0.f);

    frame(0); // 1025 is in the wall: the hero stays
    EXPECT_EQ(hero().position, sf::Vector2f(1022.f, 1000.f));
    EXPECT_FLOAT_EQ(hero().push.x, 1.8f);
    EXPECT_EQ(hero().push.y, 0.f);

    frame(0); // 1023.8 is open
    EXPECT_FLOAT_EQ(hero().position.x, 1023.8f);
    EXPECT_EQ(hero().position.y, 1000.f);
    EXPECT_FLOAT_EQ(hero().push.x, 1.08f);

    // A push into the wall with a z part slides along z.
    hero().position = sf::Vector2f(1022.f, 1000.f);
    hero().push = sf::Vector2f(3.f, 2.f);
    frame(0);
    EXPECT_EQ(hero().position, sf::Vector2f(1022.f, 1002.f));
}

TEST_F(HeroControlTest, ChaosDrainEndsTheAttemptOnFrame501AndANewAttemptStartsFresh)
{
    // The real level, standing at the start place. life[2] = float(life[2] - 0.002)
    // per frame leaves 5.8e-6 after 500 frames, so the death test first holds
    // after the 501st frame in Chaos.
    int deathFrame = 0;
    frame(ActChaos);
    for (int n = 1; n <= 600 && !deathFrame; ++n)
    {
        if (n > 1)
            frame(0);
        if (n == 500) // computed in double and stored as float, not in float alone
        {
            EXPECT_FLOAT_EQ(hero().life[Chaos], 5.775692e-6f);
        }
        if (attempt->dead())
            deathFrame = n;
    }
    EXPECT_EQ(deathFrame, 501);
    EXPECT_LE(hero().life[Chaos], 0.f);
    EXPECT_EQ(hero().life[Darkness], 1.f);
    EXPECT_EQ(hero().life[Shadow], 1.f);
    EXPECT_EQ(hero().realm, Chaos);

    const int oldBeast = attempt->enemies->creatures.begin()->first;
    attempt.reset();
    attempt = game.startAttempt(2);
    EXPECT_FALSE(attempt->dead());
    for (float life : hero().life)
        EXPECT_EQ(life, 1.f);
    EXPECT_EQ(hero().realm, Darkness);
    EXPECT_EQ(hero().position, Qorv::Hero::StartPosition);
    EXPECT_EQ(hero().push, sf::Vector2f(0.f, 0.f));
    EXPECT_EQ(hero().tuskPieces, 0);
    EXPECT_EQ(attempt->hero->heading, 0.f);
    EXPECT_EQ(attempt->storyStep, 0);
    ASSERT_EQ(attempt->enemies->creatures.size(), 1u);
    EXPECT_GT(attempt->enemies->creatures.begin()->first, oldBeast);
    EXPECT_EQ(attempt->enemies->creatures.begin()->second->type, Beast);
    EXPECT_FALSE(attempt->enemies->beastContactTime.has_value());
    EXPECT_EQ(attempt->particles->nextId, 1);
    EXPECT_TRUE(world().velocities.empty());
    EXPECT_EQ(attempt->hud->text.getString().toAnsiString(), StoryScript::revivalOpening);
}

TEST_F(HeroControlTest, HeldSpaceInChaosFiresAShotEveryFrameThatFliesFiveUnitsAhead)
{
    openFloor();
    frame(ActChaos); // also copies the hero's place into the world
    // The start place (134, 8000) is object cell row 4000 AND 255 = 160, column 67.
    const sf::Vector2f start = Qorv::Hero::StartPosition;
    const std::size_t startCell = 160 * World::GridSide + 67;
    ASSERT_EQ(World::objectIndex(start.x, start.y), static_cast<int>(startCell));
    std::vector<int> shots;
    for (int n = 0; n < 3; ++n)
    {
        attempt->control(ActAttack);
        const int id = world().velocities.rbegin()->first;
        shots.push_back(id);
        EXPECT_EQ(attempt->particles->positions[id], sf::Vector3f(start.x, 5.f, start.y));
        EXPECT_EQ(attempt->particles->lifetimes[id], 2000);
        EXPECT_EQ(world().objectGrid[startCell] >> 16, Qorv::ParticleMgr::markOf(id));
        EXPECT_EQ(world().markedEffect(world().objectGrid[startCell]), id);
        attempt->advance(StepClock::stepTime(++frames));
    }
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_NE(shots[0], 0) << "the first shot has a mark of its own";
    for (std::size_t k = 0; k < 3; ++k)
    {
        const int id = shots[k];
        const float flown = 5.f * static_cast<float>(3 - k);
        const sf::Vector3f p = attempt->particles->positions[id];
        EXPECT_EQ(world().velocities[id], sf::Vector3f(-0.f, 0.1f, -5.f));
        EXPECT_EQ(p.x, start.x);
        EXPECT_EQ(p.z, start.y - flown) << k;
        EXPECT_NEAR(p.y, 5.f + 0.1f * static_cast<float>(3 - k), 1e-5f);
        if (id != 0)
        {
            EXPECT_EQ(world().objectGrid[static_cast<std::size_t>(World::objectIndex(p.x, p.z))] >> 16,
                      static_cast<std::uint32_t>(id));
        }
    }
    EXPECT_EQ(world().objectGrid[startCell] >> 16, 0u)
        << "the start cell lost its mark when the last shot moved on";
}

TEST_F(HeroControlTest, AShotWoundsEveryCreatureWithinItsSizeInEveryFrame)
{
    openFloor();
    frame(ActChaos);
    frame(ActAttack); // one shot, now at (134, 5.1, 7995)
    const int shot = world().velocities.begin()->first;
    const sf::Vector3f p = attempt->particles->positions[shot];
    ASSERT_EQ(p.z, 7995.f);

    Qorv::EnemyMgr& enemies = *attempt->enemies;
    // Spiderlings stand still. Level with the shot, beside its path: 9.9 and
    // exactly 10 units away while the shot passes.
    auto near = enemies.spawnAt(sf::Vector3f(p.x + 9.9f, p.y, p.z), Spiderling);
    auto atSize = enemies.spawnAt(sf::Vector3f(p.x - 10.f, p.y, p.z), Spiderling);
    // On the path: within reach at z 7985, 7980 and 7975, at exactly 10 at 7990 and 7970.
    auto onPath = enemies.spawnAt(sf::Vector3f(p.x, p.y, 7980.f), Spiderling);
    // Above the path: 6 units away on the ground, 10 in three dimensions.
    auto above = enemies.spawnAt(sf::Vector3f(p.x + 6.f, p.y + 8.f, p.z), Spiderling);
    ASSERT_EQ(near->size, 10.f);

    for (int n = 0; n < 8; ++n)
        frame(0);
    EXPECT_FLOAT_EQ(near->health, 0.9f);
    EXPECT_EQ(atSize->health, 1.f);
    EXPECT_FLOAT_EQ(onPath->health, 0.7f);
    EXPECT_EQ(above->health, 1.f);
    EXPECT_EQ(world().velocities.count(shot), 1u) << "a hit does not use the shot up";
}

TEST_F(HeroControlTest, SpentShotsAreTidiedByTheProjectileStep)
{
    openFloor();
    frame(ActChaos);
    frame(ActAttack);
    const int shot = world().velocities.begin()->first;
    attempt->particles->remove(shot); // as when its lifetime has run out
    HeroControl::projectileHitStep(world(), *attempt->particles, *attempt->enemies);
    EXPECT_TRUE(world().velocities.empty());
}

TEST(HeroControlDeath, AnyRealmLifeAtOrBelowZero)
{
    TestGame& game = TestGame::shared();
    auto attempt = game.startAttempt();
    Hero& hero = *attempt->hero;
    struct Case
    {
        float life[3];
        bool dead;
    };
    const Case cases[] = {
        {{1.f, 1.f, 1.f}, false},   {{0.f, 1.f, 1.f}, true},        {{1.f, -0.1f, 1.f}, true},
        {{1.f, 1.f, 1e-6f}, false}, {{1.f, 1.f, std::nanf("")}, false},
    };
    for (const Case& c : cases)
    {
        for (int k = 0; k < 3; ++k)
            hero.life[k] = c.life[k];
        EXPECT_EQ(HeroControl::deathTest(hero), c.dead) << c.life[0] << " " << c.life[1] << " " << c.life[2];
    }
}

} // namespace
