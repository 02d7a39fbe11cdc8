// The owner of every creature of one attempt.
#pragma once

#include "creatures/Enemy.h"

#include <SFML/System/Time.hpp>
#include <SFML/System/Vector3.hpp>

#include <map>
#include <memory>
#include <optional>
#include <vector>

class Hud;
class ResourceCache;
class World;

namespace Qorv
{

class Hero;
class ParticleMgr;

/// Creates the Beast, turns the spawn scan's candidates into creatures,
/// runs every creature's frame with its contact with the hero, and removes the
/// dead and the collected with a closing effect.
class EnemyMgr
{
public:
    /// Creates the companion Beast.
    EnemyMgr(ResourceCache& resources, ParticleMgr& particles, Hud& hud);
    virtual ~EnemyMgr() = default;

    EnemyMgr(const EnemyMgr&) = delete;
    EnemyMgr& operator=(const EnemyMgr&) = delete;

    /// One frame: spawning from the candidates, emptying them, the creatures' pass.
    void update(sf::Time now, Hero& hero, World& world);
    /// Creates a creature of `type` (no manager, its catalogue size) at `position` and keeps it.
    std::shared_ptr<Enemy> spawnAt(sf::Vector3f position, int type);
    /// Updates every creature in id order, resolves contacts, removes the dead.
    void updateCreatures(sf::Time now, Hero& hero, World& world);

    std::optional<sf::Time> beastContactTime;        ///< latest touch of the Beast, if any
    ResourceCache* resources;                        ///< builds the creatures' looks
    ParticleMgr* particles;                          ///< closing, hit and hurt effects
    Hud* hud;                                        ///< the Beast's and the pickups' texts
    std::map<int, std::shared_ptr<Enemy>> creatures; ///< creature id -> creature
    sf::Time lastSpawnTime[EnemyTypeCount];          ///< per type, last spawn from a spawn tile
    bool spawnedOnce[EnemyTypeCount];                ///< per guardian type, woken already
    sf::Time lastHurtTime;                           ///< last time a creature hurt the hero

    /// The tusk of a thrust lands once its strip has played past this frame.
    static constexpr float ThrustLands = 3.f;

    static inline const sf::Vector3f BeastStart{129.f, 16.f, 7900.f}; ///< where the Beast waits: column 4, row 246
    static const char* const bondText;    ///< what the Beast says at a touch
    static const char* const victoryText; ///< shown with the third tusk piece

private:
    void spawnFromCandidates(sf::Time now, Hero& hero, World& world);
    std::shared_ptr<Enemy> create(sf::Vector3f position, int type, EnemyMgr* manager);
    void contact(Enemy& creature, sf::Time now, Hero& hero, World& world);
    void removeListed(World& world);

    std::vector<int> m_removals; // ids to remove after the pass, reused
};

} // namespace Qorv
