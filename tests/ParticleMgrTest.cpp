/*
 * Checks how the effect manager numbers its effects, ages them and picks their animation. Each
 * test builds its own cache and manager, so ids start at 1 and no clock carries over from another
 * test. An effect is spawned, aged by updates that are given the running time rather than a step,
 * and then looked up by id in the manager's maps. Expiry has to clear the id from all three maps
 * together.
 */
#include "assets/ResourceCache.h"
#include "hero/ParticleMgr.h"

#include <gtest/gtest.h>

namespace
{

using Qorv::ParticleMgr;

TEST(ParticleMgr, IdsOnlyGrow)
{
    ResourceCache cache;
    ParticleMgr effects(cache);
    EXPECT_EQ(effects.spawn(sf::Vector3f(1, 2, 3), Orb, 100), 1);
    EXPECT_EQ(effects.spawn(sf::Vector3f(1, 2, 3), Splash, 100), 2);
    effects.remove(2);
    effects.remove(2); // twice changes nothing
    // The id freed by removing 2 is not handed out again, so an old id can't come to mean a newer
    // effect.
    EXPECT_EQ(effects.spawn(sf::Vector3f(1, 2, 3), Bubble, 100), 3);
    EXPECT_EQ(effects.animations.size(), 2u);
    EXPECT_EQ(effects.positions.at(1), sf::Vector3f(1, 2, 3));
    EXPECT_TRUE(effects.animations.at(3)->playing);
    EXPECT_TRUE(effects.alive(1));
    EXPECT_FALSE(effects.alive(2));
}

TEST(ParticleMgr, NoIdIsMarkedAsNoMarkAndEachMarkFindsItsLiveEffect)
{
    ResourceCache cache;
    ParticleMgr effects(cache);
    const int first = effects.spawn(sf::Vector3f(), Splash, 100);
    EXPECT_NE(ParticleMgr::markOf(first), 0u);
    // A mark keeps the low 16 bits of an id: 0xFFFF is handed out, 0x10000 is skipped, and 0x10001
    // gets mark 1, the same as `first`.
    effects.nextId = 0xFFFF; // a long attempt: the marks come round again
    const int last = effects.spawn(sf::Vector3f(), Splash, 100);
    const int wrapped = effects.spawn(sf::Vector3f(), Splash, 100);
    EXPECT_EQ(last, 0xFFFF);
    EXPECT_EQ(wrapped, 0x10001) << "0x10000 would be marked 0";
    EXPECT_EQ(ParticleMgr::markOf(wrapped), 1u);

    EXPECT_EQ(effects.idOfMark(0), 0);
    EXPECT_EQ(effects.idOfMark(ParticleMgr::markOf(last)), last);
    // `first` and `wrapped` share mark 1, so `first` must go before the lookup can have just one
    // live answer.
    effects.remove(first);
    EXPECT_EQ(effects.idOfMark(1), wrapped) << "the live effect of the mark, not the expired one";
    effects.remove(wrapped);
    EXPECT_EQ(effects.idOfMark(1), 0);
}

TEST(ParticleMgr, LifetimeCountsTruncatedMilliseconds)
{
    ResourceCache cache;
    ParticleMgr effects(cache);
    // Sets the clock to 1000 ms before the spawn, so the effect is charged only for what follows.
    effects.update(sf::milliseconds(1000));
    const int id = effects.spawn(sf::Vector3f(), Splash, 200);
    for (int k = 1; k <= 12; ++k)
    {
        // Each update takes off 16 whole ms; the 700 microseconds are dropped. Twelve leave 200 -
        // 192 = 8, and the thirteenth ends the effect.
        effects.update(sf::milliseconds(1000 + 16 * k) + sf::microseconds(700));
        ASSERT_EQ(effects.animations.count(id), 1u) << "removed by update " << k;
    }
    EXPECT_EQ(effects.lifetimes.at(id), 200 - 12 * 16);
    effects.update(sf::milliseconds(1000 + 16 * 13) + sf::microseconds(700));
    EXPECT_EQ(effects.animations.count(id), 0u);
    EXPECT_EQ(effects.lifetimes.count(id), 0u);
    EXPECT_EQ(effects.positions.count(id), 0u);
}

TEST(ParticleMgr, EarlySpawnLosesTheTimeBeforeTheFirstUpdate)
{
    ResourceCache cache;
    ParticleMgr effects(cache);
    // With no update yet the clock stands at 0, so the first one charges all 1500 ms.
    const int id = effects.spawn(sf::Vector3f(), Orb, 2000);
    effects.update(sf::milliseconds(1500));
    EXPECT_EQ(effects.lifetimes.at(id), 500);
}

struct KindCase
{
    int kind;
    int frameWidth;
    int frameCount;
    bool oneShot;
    sf::Vector2f origin;
};

TEST(ParticleMgr, KindTableWithFallback)
{
    ResourceCache cache;
    ParticleMgr effects(cache);
    // Kinds 0, 1, 6 and -7 have no entry of their own and share one looping fallback of 8 frames.
    const KindCase cases[] = {
        {Orb, 32, 4, false, {16, 16}},    {Dissolve, 64, 7, true, {32, 32}}, {Splash, 32, 3, true, {16, 16}},
        {Bubble, 64, 2, true, {28, 32}},  {0, 32, 8, false, {16, 16}},     {1, 32, 8, false, {16, 16}},
        {6, 32, 8, false, {16, 16}},      {-7, 32, 8, false, {16, 16}},
    };
    for (const KindCase& c : cases)
    {
        SCOPED_TRACE(c.kind);
        const Animation& a = *effects.animations.at(effects.spawn(sf::Vector3f(), c.kind, 10));
        EXPECT_EQ(a.frameWidth, c.frameWidth);
        EXPECT_EQ(a.frameCount, c.frameCount);
        EXPECT_EQ(a.oneShot, c.oneShot);
        EXPECT_EQ(a.currentSprite.getOrigin(), c.origin);
    }
}

TEST(ParticleMgr, FinishedOneShotStaysUntilItsLifetimeEnds)
{
    ResourceCache cache;
    ParticleMgr effects(cache);
    effects.update(sf::milliseconds(0));
    const int id = effects.spawn(sf::Vector3f(), Splash, 200);
    effects.update(sf::milliseconds(16)); // the animation records its first time
    // The animation has run 176 - 16 = 160 ms and is over, while the lifetime still has 200 - 176
    // = 24 ms left.
    effects.update(sf::milliseconds(176)); // 3 frames at 2.0 end after 150 ms
    ASSERT_EQ(effects.animations.count(id), 1u);
    EXPECT_TRUE(effects.animations.at(id)->finished);
}

} // namespace
