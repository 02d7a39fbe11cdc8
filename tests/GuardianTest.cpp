// The guardians: the spider's web of spiderlings, the demon's throws, the
// swarm's shades, and the tusk piece each one leaves.
#include "OpenFloor.h"

#include "creatures/Enemy.h"
#include "creatures/EnemyMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

namespace
{

using Qorv::Enemy;

/// Open floor with the hero at (0, 0); guardians are made as the manager makes
/// them from their spawn tiles: with the manager and size 10.
class GuardianTest : public OpenFloor
{
protected:
    GuardianTest() : OpenFloor(0.f, 0.f) {}

    std::shared_ptr<Enemy> guardian(int type, sf::Vector3f p)
    {
        auto made = std::make_shared<Enemy>(game.resources, type, &enemies(), 10.f);
        made->position = p;
        enemies().creatures[made->id] = made;
        return made;
    }
    static std::pair<int, int> cellPair(const sf::Vector3f& p)
    {
        return {static_cast<int>(p.x * World::CellsPerUnit), static_cast<int>(p.z * World::CellsPerUnit)};
    }
    /// The corner of `type`'s lair with the smallest x and z, at the height guardians rise at.
    static sf::Vector3f lairCorner(int type)
    {
        const MapCell lair = creatureKind(type).lair;
        const float cell = static_cast<float>(World::CellUnits);
        return {static_cast<float>(lair.column) * cell, 8.f, static_cast<float>(lair.row) * cell};
    }
    /// The centre of `type`'s lair, where the level's guardians rise.
    static sf::Vector3f lairCentre(int type)
    {
        const float half = static_cast<float>(World::CellUnits) / 2.f;
        return lairCorner(type) + sf::Vector3f(half, 0.f, half);
    }
};

TEST_F(GuardianTest, TheWebHasOneSpiderlingPerCellAroundTheSpiderNoneInItsOwn)
{
    struct Case
    {
        const char* what;
        sf::Vector3f at;
        std::size_t spiderlings;
    };
    const Case cases[] = {
        {"at the centre of its cell", lairCentre(BroodSpider), 20},
        {"at a corner of its cell", lairCorner(BroodSpider), 16},
    };
    for (const Case& c : cases)
    {
        auto spider = guardian(BroodSpider, c.at);
        pass(100); // the hero is far away: a dormant spider builds its web all the same
        ASSERT_EQ(spider->spiderlings.size(), c.spiderlings) << c.what;
        EXPECT_EQ(static_cast<std::size_t>(count(Spiderling)), c.spiderlings) << c.what;

        std::set<std::pair<int, int>> cells{cellPair(c.at)};
        for (const auto& link : spider->spiderlings)
        {
            const std::shared_ptr<Enemy> spiderling = link.lock();
            ASSERT_TRUE(spiderling) << c.what;
            EXPECT_EQ(spiderling->size, 5.f);
            EXPECT_EQ(spiderling->manager, nullptr);
            EXPECT_EQ(spiderling->position.y, 8.f);
            EXPECT_GT(spiderling->id, spider->id);
            EXPECT_TRUE(cells.insert(cellPair(spiderling->position)).second) << "one per cell, none in the spider's";
            const float r = std::hypot(spiderling->position.x - c.at.x, spiderling->position.z - c.at.z);
            EXPECT_NEAR(r / 16.f, std::round(r / 16.f), 1e-3f) << "on a ring of radius 16, 32, 48 or 64";
            EXPECT_FALSE(spiderling->needsPlacement) << "updated in the pass that made it";
            EXPECT_EQ(world().creatureGrid[static_cast<std::size_t>(
                          World::tileIndex(spiderling->position.x, spiderling->position.z))],
                      spiderling);
        }
        enemies().creatures.clear();
    }
}

TEST_F(GuardianTest, TheSpidersDeathTakesItsRemainingSpiderlingsEachOnce)
{
    const sf::Vector3f at = lairCentre(BroodSpider);
    putHero(at.x, at.z + 90.f); // awake, out of the spiderlings' reach
    auto spider = guardian(BroodSpider, at);
    pass(100);
    ASSERT_EQ(spider->spiderlings.size(), 20u);

    // Two spiderlings are killed first, each with its own closing effect.
    spider->spiderlings[3].lock()->health = 0.f;
    spider->spiderlings[11].lock()->health = 0.f;
    int effects = attempt->particles->nextId;
    pass(116);
    EXPECT_EQ(count(Spiderling), 18);
    EXPECT_EQ(attempt->particles->nextId, effects + 2);

    // Then the spider dies together with a spiderling that dies in the same pass.
    spider->health = 0.f;
    spider->spiderlings[5].lock()->health = 0.f;
    effects = attempt->particles->nextId;
    pass(133);
    EXPECT_EQ(count(BroodSpider), 0);
    EXPECT_EQ(count(Spiderling), 0);
    EXPECT_EQ(attempt->particles->nextId, effects + 19) << "the spider and 18 spiderlings, each removed once";
    ASSERT_EQ(count(TuskPiece), 1);
    const Enemy& piece = *enemies().creatures.begin()->second;
    EXPECT_EQ(piece.position, at);
    EXPECT_EQ(piece.size, 20.f);
}

TEST_F(GuardianTest, TheAwakeWebSwingsAndBobsAndKeepsTheGapsOfItsDead)
{
    // Two spiders exactly 320 units (ten cells) apart build the same web.
    const sf::Vector3f at = lairCentre(BroodSpider), shift(320.f, 0.f, 0.f);
    auto spider = guardian(BroodSpider, at);
    auto twin = guardian(BroodSpider, at + shift);
    pass(0); // both dormant, both webs built
    ASSERT_EQ(spider->spiderlings.size(), 20u);
    ASSERT_EQ(twin->spiderlings.size(), 20u);

    // The twin's third spiderling is gone altogether.
    {
        const std::shared_ptr<Enemy> gone = twin->spiderlings[2].lock();
        enemies().creatures.erase(gone->id);
        for (auto& cell : world().creatureGrid)
            if (cell == gone)
                cell.reset();
    }
    ASSERT_TRUE(twin->spiderlings[2].expired());

    std::vector<sf::Vector3f> built;
    for (const auto& link : spider->spiderlings)
        built.push_back(link.lock()->position);
    putHero(at.x, at.z + 90.f); // the first spider wakes, the twin sleeps on
    pass(1000);
    putHero(at.x + shift.x, at.z + 90.f);
    twin->update(sf::milliseconds(1000), *attempt->hero, world());

    for (std::size_t k = 0; k < 20; ++k)
    {
        const sf::Vector3f p = spider->spiderlings[k].lock()->position;
        EXPECT_NE(p, built[k]) << k;
        const float r = std::hypot(p.x - at.x, p.z - at.z);
        const float ring = std::round(r / 16.f);
        EXPECT_NEAR(r, 16.f * ring, 1e-3f) << "it swings along its ring, " << k;
        EXPECT_LE(std::abs(p.y - 8.f), ring + 1e-4f) << "it bobs within its ring number of 8, " << k;
        if (k != 2) // the others keep their slots around the twin
        {
            EXPECT_EQ(twin->spiderlings[k].lock()->position, p + shift) << k;
        }
    }
}

TEST_F(GuardianTest, AtTimeZeroTheWebIsTurnedByItsFullPhaseAndRaisedByItsRing)
{
    // Near the east edge of its cell the first sample (ring 1, angle 0) lies in
    // the next cell, so it carries the first spiderling both when the web is
    // built and when it moves.
    const sf::Vector3f at = lairCentre(BroodSpider) + sf::Vector3f(12.f, 0.f, -4.f);
    putHero(at.x, at.z + 50.f);
    auto spider = guardian(BroodSpider, at);
    pass(0); // built, then moved in the same awake update
    const sf::Vector3f p = spider->spiderlings.front().lock()->position;
    EXPECT_NEAR(p.x, at.x + 16.f * std::cos(0.05f), 1e-3f);
    EXPECT_NEAR(p.z, at.z + 16.f * std::sin(0.05f), 1e-3f);
    EXPECT_FLOAT_EQ(p.y, 9.f) << "8 + k for k = 1";
}

TEST_F(GuardianTest, AGuardiansPieceCanBeCollectedInThePassItDiesIn)
{
    putHero(500.f, 500.f);
    auto keeper = guardian(LesserGuardian, sf::Vector3f(508.f, 8.f, 500.f));
    keeper->health = 0.f;
    const int orb = attempt->particles->nextId + 1; // after the guardian's own Dissolve
    pass(500);
    // It stepped towards the hero (now 7 away) and died; its piece, made in the
    // same pass, was updated and collected in that pass too.
    EXPECT_EQ(attempt->hero->tuskPieces, 1);
    EXPECT_TRUE(enemies().creatures.empty());
    EXPECT_EQ(attempt->particles->positions.at(orb), sf::Vector3f(507.f, 18.f, 500.f));
    EXPECT_FALSE(attempt->particles->animations.at(orb)->oneShot); // the Orb
}

TEST_F(GuardianTest, TheDemonThrowsABatAndAWispEveryMoreThanASecondWhileAwake)
{
    const sf::Vector3f at = lairCentre(WingedDemon);
    putHero(at.x, at.z + 300.f); // dormant
    attempt->hero->heading = 0.3f;
    auto demon = guardian(WingedDemon, at);
    for (int ms : {500, 1500, 5000})
    {
        pass(ms);
        EXPECT_EQ(enemies().creatures.size(), 1u) << "a dormant demon throws nothing, " << ms << " ms";
    }
    EXPECT_EQ(demon->lastThrowTime, sf::Time::Zero);

    putHero(at.x, at.z + 90.f); // awake
    struct Step
    {
        int ms;
        int throws;
    };
    const Step steps[] = {{6000, 1}, {6500, 1}, {7000, 1}, {7001, 2}, {8001, 2}, {8002, 3}};
    for (const Step& s : steps)
    {
        pass(s.ms);
        EXPECT_EQ(count(Bat), s.throws) << s.ms << " ms";
        EXPECT_EQ(count(Wisp), s.throws) << s.ms << " ms";
    }
    EXPECT_EQ(demon->lastThrowTime, sf::milliseconds(8002));

    // Where the creatures land, before their own first step: the Bat 40 units
    // behind the hero's facing, the Wisp along the mirrored direction.
    const int before = Enemy::nextEnemyId;
    demon->update(sf::milliseconds(9100), *attempt->hero, world());
    const Enemy& bat = *enemies().creatures.at(before);
    const Enemy& wisp = *enemies().creatures.at(before + 1);
    const float s = std::sin(0.3f) * 40.f, c = std::cos(0.3f) * 40.f;
    EXPECT_EQ(bat.type, Bat);
    EXPECT_EQ(bat.position, sf::Vector3f(at.x + s, at.y, at.z + c));
    EXPECT_EQ(bat.size, 10.f);
    EXPECT_EQ(wisp.type, Wisp);
    EXPECT_EQ(wisp.position, sf::Vector3f(at.x + c, at.y, at.z + s));
    EXPECT_EQ(wisp.manager, nullptr);
}

TEST_F(GuardianTest, AnAwakeSwarmWobblesItsShadesInAnEightByEightBlock)
{
    const sf::Vector3f at = lairCentre(ShadeSwarm);
    auto swarm = guardian(ShadeSwarm, at);
    ASSERT_EQ(swarm->swarm.size(), 64u);
    ASSERT_EQ(swarm->swarmOffsets.size(), 64u);
    for (const auto& shade : swarm->swarm)
    {
        EXPECT_EQ(shade->currentSprite.getScale(), sf::Vector2f(2.f, 2.f));
        EXPECT_EQ(shade->nextSprite.getOrigin(), sf::Vector2f(16.f, 0.f));
        EXPECT_FALSE(shade->playing);
    }

    putHero(at.x, at.z + 50.f); // awake
    pass(0);
    // 8 x 8 shades spaced 8 sprite pixels apart, up and to the left of the
    // swarm, each wobbling by up to 16 pixels.
    EXPECT_EQ(swarm->swarmOffsets.front(), sf::Vector2f(20.f, 4.f)); // cos 0 x 16 + 4, sin 0 x 16 + 4
    const sf::Vector2f last = swarm->swarmOffsets.back();
    EXPECT_NEAR(last.x, 58.7978f, 1e-3f); // cos 168 x 16 + 60
    EXPECT_NEAR(last.y, 44.0453f, 1e-3f); // sin 168 x 16 + 60
    for (std::size_t idx = 0; idx < 64; ++idx)
    {
        const sf::Vector2f p = swarm->swarmOffsets[idx];
        const float w = static_cast<float>(4 + 8 * (idx % 8)), u = static_cast<float>(4 + 8 * (idx / 8));
        EXPECT_LE(std::abs(p.x - w), 16.001f) << idx;
        EXPECT_LE(std::abs(p.y - u), 16.001f) << idx;
    }

    // Dormant again: the shades keep their places.
    const std::vector<sf::Vector2f> kept = swarm->swarmOffsets;
    putHero(at.x, at.z + 150.f);
    pass(777);
    EXPECT_EQ(swarm->swarmOffsets, kept);
}

} // namespace
