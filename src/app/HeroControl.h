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

/// The four per-frame steps that turn action bits into the hero's deeds.
class HeroControl
{
public:
    /// Attack and Chaos shot, realm keys, dialogue pin, turning `heading`,
    /// knock-back and walking with tile collision.
    static void controlStep(std::uint32_t actions, float& heading, Qorv::Hero& hero, World& world, Hud& hud);
    /// Every live shot wounds the creatures within reach; spent shots are tidied.
    static void projectileHitStep(World& world, Qorv::ParticleMgr& effects, Qorv::EnemyMgr& enemies);
    /// The Chaos drain and the knock-back decay.
    static void realmUpkeep(Qorv::Hero& hero);
    /// True when any realm life is at or below 0.
    static bool deathTest(const Qorv::Hero& hero);
};
