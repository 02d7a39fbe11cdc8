#pragma once
// The fixture of the creature, guardian and combat tests: a fresh attempt on
// open floor, with no creature and the hero where the test puts it.
#include "TestGame.h"

#include <gtest/gtest.h>

#include <memory>

/// An attempt on open floor with no creature; the hero (and the world's copy of
/// it, which contact is tested against) at the position the test names.
class OpenFloor : public ::testing::Test
{
protected:
    /// Every tile emptied, every creature (the Beast too) removed, the hero at (`x`, `z`).
    OpenFloor(float x, float z) : attempt(game.startAttempt())
    {
        world().tiles.assign(World::GridCells, 0);
        enemies().creatures.clear();
        putHero(x, z);
    }

    /// Moves the hero and the world's copy of it to (`x`, `z`).
    void putHero(float x, float z)
    {
        hero().position = sf::Vector2f(x, z);
        world().heroAsPlaced.position = sf::Vector2f(x, z);
    }
    /// One pass of the creatures over `ms` milliseconds.
    void pass(int ms) { enemies().updateCreatures(sf::milliseconds(ms), hero(), world()); }
    /// Number of creatures of `type` in the attempt.
    int count(int type) const { return TestGame::countCreatures(*attempt->enemies, type); }

    /// The attempt's hero.
    Qorv::Hero& hero() { return *attempt->hero; }
    /// The attempt's level.
    World& world() { return *attempt->world; }
    /// The attempt's creatures.
    Qorv::EnemyMgr& enemies() { return *attempt->enemies; }

    TestGame& game = TestGame::shared(); ///< made once per test program
    std::unique_ptr<Attempt> attempt;    ///< the attempt under test
};
