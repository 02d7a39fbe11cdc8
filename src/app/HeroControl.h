// The game logic around the objects' updates: steering, walking with collision,
// realms, attacks and magic shots, the Chaos drain and the death test.
#pragma once

#include <cstdint>

class Hud;
class World;
namespace Qorv
{
class EnemyMgr;
class Hero;
class ParticleMgr;
} // namespace Qorv

/// The steps that turn action bits into the hero's deeds.
class HeroControl
{
public:
    /// Radians the hero turns in a step while a turn key is held.
    static constexpr double TurnStep = 0.02;

    /// Attack and Chaos shot, realm keys, dialogue pin, turning the hero,
    /// knock-back and walking with tile collision.
    static void controlStep(std::uint32_t actions, Qorv::Hero& hero, World& world, Hud& hud);
    /// Every live shot wounds the creatures within reach; spent shots are tidied.
    static void projectileHitStep(World& world, Qorv::ParticleMgr& effects, Qorv::EnemyMgr& enemies);
    /// The Chaos drain and the knock-back decay.
    static void realmUpkeep(Qorv::Hero& hero);
    /// True when any realm life is at or below 0.
    static bool deathTest(const Qorv::Hero& hero);
};
