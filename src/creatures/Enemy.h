// Every creature of the game: hostile creatures, guardians, the Beast, tusk pieces.
#pragma once

#include "assets/Animation.h"
#include "creatures/CreatureCatalogue.h"

#include <SFML/System/Time.hpp>
#include <SFML/System/Vector3.hpp>

#include <memory>
#include <vector>

class ResourceCache;
class World;

namespace Qorv
{

class EnemyMgr;
class Hero;

/// One creature: its look, place, health and one frame of behaviour. Always
/// created through std::make_shared, since it hands out owners of itself to
/// the World's creature grid.
class Enemy : public std::enable_shared_from_this<Enemy>
{
public:
    /// Builds a creature of `type` with the next run-wide id.
    Enemy(ResourceCache& cache, int type, EnemyMgr* manager, float size);
    virtual ~Enemy() = default;

    Enemy(const Enemy&) = delete;
    Enemy& operator=(const Enemy&) = delete;

    /// One frame of the creature; false means it has died.
    bool update(sf::Time now, Hero& hero, World& world);
    /// Moves to `p` and registers in the creature grid there, unless already at `p`.
    void moveTo(sf::Vector3f p, World& world);
    /// Writes this creature into the creature-grid cell of its position.
    void registerAt(World& world);

    /// True for the guardian types of the catalogue.
    static bool isGuardian(int type) { return type >= 0 && type < EnemyTypeCount && creatureKind(type).guardian; }

    int id;                                         ///< unique for the whole run
    float size;                                     ///< collision diameter in world units
    EnemyMgr* manager;                              ///< set for guardians spawned from the level
    std::unique_ptr<Animation> animation;           ///< the creature's strip
    sf::Vector3f position;                          ///< x, z on the ground, y height
    float health;                                   ///< dies when no longer above 0
    int type;                                       ///< EnemyType
    sf::Time lastThrowTime;                         ///< the winged demon's last throw
    bool needsPlacement;                            ///< cleared by the first update
    std::vector<std::weak_ptr<Enemy>> spiderlings;  ///< the brood spider's web, in creation order
    std::vector<std::unique_ptr<Animation>> swarm;  ///< the shade swarm's 64 shades
    /// Each shade's place up and to the left of where the swarm is drawn, in the swarm's sprite pixels.
    std::vector<sf::Vector2f> swarmOffsets;

    /// A chaser closes in a unit a step on where the hero was placed, and a
    /// tenth of a unit once this near: it stays touching the hero.
    static constexpr float TouchReach = 5.f;

    static int nextEnemyId;                         ///< next id to hand out; starts at 1, never reset

private:
    void chase(sf::Time now, World& world);
    void buildWeb(ResourceCache& cache);
    void moveWeb(sf::Time now);
    void placeSwarm(sf::Time now);
    void throwCreatures(sf::Time now, const Hero& hero);
};

} // namespace Qorv
