/*
 * Checks the values a new Hero starts with, how move picks the pose from the given offset, and how
 * a playing thrust or hurt animation blocks movement. The tests set poses and animations by hand
 * and then read the hero's public fields back, so they need no window or input. A fresh cache and
 * hero are built for every case.
 */
#include "assets/ResourceCache.h"
#include "hero/Hero.h"

#include <gtest/gtest.h>

namespace
{

using Qorv::Hero;

TEST(Hero, StartValues)
{
    ResourceCache cache;
    Hero hero(cache, 1.0f);
    EXPECT_EQ(hero.position, sf::Vector2f(134.f, 8000.f));
    EXPECT_EQ(hero.heading, 0.f);
    EXPECT_EQ(hero.realm, 0);
    EXPECT_EQ(hero.pose, Qorv::Idle);
    for (float life : hero.life)
        EXPECT_EQ(life, 1.0f);
    for (const Animation* a : {&hero.walk, &hero.idle, &hero.attack, &hero.hurt})
    {
        EXPECT_FALSE(a->playing);
        EXPECT_EQ(a->currentSprite.getOrigin(), sf::Vector2f(0.5f, 0.5f));
        EXPECT_EQ(a->nextSprite.getScale(), sf::Vector2f(3.f, 2.f));
    }
    EXPECT_EQ(hero.walk.frameCount, 9);
    EXPECT_TRUE(hero.attack.oneShot);
    EXPECT_TRUE(hero.hurt.oneShot);
    EXPECT_FALSE(hero.idle.oneShot);
    EXPECT_EQ(hero.hurt.speed, 0.5f);
}

TEST(Hero, MoveChoosesThePose)
{
    ResourceCache cache;
    Hero hero(cache, 1.0f);

    hero.move(sf::Vector2f(0.f, -0.5f)); // one non-zero component is movement
    EXPECT_EQ(hero.pose, Qorv::Walk);
    EXPECT_TRUE(hero.walk.playing);
    EXPECT_EQ(hero.position, Qorv::Hero::StartPosition + sf::Vector2f(0.f, -0.5f));

    // Plants a mid-cycle position so that the reset on stopping can be seen; left at its own
    // value, the check for 0 below might pass without any reset.
    hero.walk.position = 4.5f;
    hero.move(sf::Vector2f(0.f, 0.f));
    EXPECT_EQ(hero.pose, Qorv::Idle);
    EXPECT_EQ(hero.walk.position, 0.f); // the walk cycle restarts next time
    EXPECT_TRUE(hero.idle.playing);
    EXPECT_EQ(hero.position, Qorv::Hero::StartPosition + sf::Vector2f(0.f, -0.5f));
}

TEST(Hero, MoveIsIgnoredWhileAThrustOrHurtPlays)
{
    ResourceCache cache;
    for (bool hurt : {false, true})
    {
        // Built inside the loop, because an animation left playing by the first pass would still
        // block the second.
        Hero hero(cache, 1.0f);
        Animation& playing = hurt ? hero.hurt : hero.attack;
        playing.play();
        hero.pose = hurt ? Qorv::Hurt : Qorv::Attack;
        hero.move(sf::Vector2f(1.f, 0.f));
        EXPECT_EQ(hero.position, Qorv::Hero::StartPosition);
        EXPECT_EQ(hero.pose, hurt ? Qorv::Hurt : Qorv::Attack);
        // Compares addresses, so poseAnimation has to hand out the hero's own animation and not a
        // copy.
        EXPECT_EQ(&hero.poseAnimation(), &playing);
    }
}

} // namespace
