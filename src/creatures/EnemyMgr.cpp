/*
 * Owns the creatures and runs their frame: it raises new ones from the world's spawn candidates,
 * updates each in id order, settles its contact with the hero, and finally removes those that died
 * or were picked up. Removals are gathered as ids in m_removals during the pass and carried out
 * after it, so the map only grows while it is being walked. Contact is where thrusts cost
 * creatures health, the hero loses life, and tusk pieces are counted towards the victory.
 */
#include "creatures/EnemyMgr.h"

#include "app/Hud.h"
#include "hero/Hero.h"
#include "hero/ParticleMgr.h"
#include "world/World.h"

#include <cmath>
#include <string>

namespace Qorv
{

const char* const EnemyMgr::bondText =
    "We share a bond you and I..\nKeeping me alive will keep you alive.\nPlease find the pieces of my missing "
    "tusk.\nI've given you a splinter of my tusk to help you on this quest.\n";
const char* const EnemyMgr::victoryText = "Congratulations!You found all the tusk pieces!\nYou have the patience and "
                                          "persistens\nof a master adventurer!\n";

// Spawn clocks start at zero, so a type's first spawn from a tile also waits out its interval: no
// LoneBat before the time passes 5000 ms. The Beast is made here because no spawn tile proposes
// it.
EnemyMgr::EnemyMgr(ResourceCache& resources_, ParticleMgr& particles_, Hud& hud_)
    : resources(&resources_), particles(&particles_), hud(&hud_), spawnedOnce{}, lastHurtTime(sf::Time::Zero)
{
    for (sf::Time& t : lastSpawnTime)
        t = sf::Time::Zero;
    create(BeastStart, Beast, nullptr);
}

// The creature joins the map at once but the grid only at its first update, after its position is
// set. A non-null manager is what lets a guardian build a web or throw creatures.
std::shared_ptr<Enemy> EnemyMgr::create(sf::Vector3f position, int type, EnemyMgr* manager)
{
    auto creature = std::make_shared<Enemy>(*resources, type, manager, creatureKind(type).size);
    creature->position = position;
    creatures[creature->id] = creature;
    return creature;
}

std::shared_ptr<Enemy> EnemyMgr::spawnAt(sf::Vector3f position, int type)
{
    return create(position, type, nullptr);
}

void EnemyMgr::update(sf::Time now, Hero& hero, World& world)
{
    spawnFromCandidates(now, hero, world);
    // Candidates count for one frame, whether or not they raised anything.
    world.spawnCandidates.clear();
    updateCreatures(now, hero, world);
}

void EnemyMgr::spawnFromCandidates(sf::Time now, Hero& hero, World& world)
{
    for (const auto& [type, p] : world.spawnCandidates)
    {
        const float dx = hero.position.x - p.x, dz = hero.position.y - p.z;
        if (std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dz) * dz) > 80.0)
            continue;
        if (Enemy::isGuardian(type))
        {
            if (!spawnedOnce[type])
            {
                // Kept per type and not cleared after a death, so a slain guardian does not rise
                // again from its tile.
                spawnedOnce[type] = true;
                create(p, type, this);
                world.sounds.push_back(placedSound(Sfx::GuardianArrives, p));
            }
        }
        else if (type >= 0 && type < EnemyTypeCount &&
                 (now - lastSpawnTime[type]).asMilliseconds() > creatureKind(type).spawnInterval)
        {
            // Set before the next candidate is looked at: when two bats are proposed in one frame,
            // the second finds 0 ms elapsed and is refused.
            lastSpawnTime[type] = now;
            create(p, type, nullptr);
        }
    }
}

void EnemyMgr::updateCreatures(sf::Time now, Hero& hero, World& world)
{
    m_removals.clear();
    // Creatures born during the pass have higher ids and are visited later in it.
    for (auto it = creatures.begin(); it != creatures.end(); ++it)
    {
        const std::shared_ptr<Enemy> creature = it->second;
        if (!creature->update(now, hero, world))
        {
            m_removals.push_back(creature->id);
            const bool guardian = Enemy::isGuardian(creature->type);
            world.sounds.push_back(
                placedSound(guardian ? Sfx::GuardianFalls : Sfx::CreatureDeath, creature->position));
            // The piece gets a higher id, so this same pass still reaches it and the hero may
            // collect it at once.
            if (guardian)
                spawnAt(creature->position, TuskPiece);
            // The web goes with its spider; the count check passes over spiderlings that have
            // already left the map.
            if (creature->type == BroodSpider)
                for (const std::weak_ptr<Enemy>& link : creature->spiderlings)
                    if (const std::shared_ptr<Enemy> spiderling = link.lock())
                        if (creatures.count(spiderling->id))
                            m_removals.push_back(spiderling->id);
            continue;
        }
        contact(*creature, now, hero, world);
    }
    removeListed(world);
}

// Contact reaches half the creature's size: 5 units for size 10, the same as Enemy::TouchReach, so
// such a chaser slows down just where it touches. The thrust is tested first, and a creature it
// hits cannot hurt the hero in that frame.
void EnemyMgr::contact(Enemy& creature, sf::Time now, Hero& hero, World& world)
{
    const float dx = world.heroAsPlaced.position.x - creature.position.x;
    const float dz = world.heroAsPlaced.position.y - creature.position.z;
    const double d = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dz) * dz);
    if (d > creature.size * 0.5)
        return;

    if (hero.attackPending && (hero.attack.finished || hero.attack.position > ThrustLands))
    {
        // Clearing this lets one thrust hit one creature: the first in id order found touching
        // once the thrust has gone far enough.
        hero.attackPending = false;
        const int splash = particles->spawn(creature.position, Splash, 200);
        world.markEffect(creature.position.x, creature.position.z, splash);
        creature.health -= 0.5f;
        world.sounds.push_back(placedSound(Sfx::TuskHit, creature.position));
        return;
    }

    const float s = std::sin(hero.heading), c = std::cos(hero.heading);
    if (creature.type == Beast)
    {
        beastContactTime = now;
        hero.push = sf::Vector2f(s * 3.f, c * 3.f);
        hud->setText(bondText, 20000);
    }
    else if (creature.type == TuskPiece)
    {
        hero.tuskPieces += 1;
        world.sounds.push_back(heroSound(Sfx::PieceFound));
        if (hero.tuskPieces == 3)
        {
            hud->setText(victoryText, 50000);
            world.sounds.push_back(heroSound(Sfx::Victory));
        }
        else
            hud->setText("A piece of the tusk only " + std::to_string(3 - hero.tuskPieces) + " left to go!", 2000);
        // A piece's own update never reports it dead, so without this entry it would be collected
        // again on the next frame.
        m_removals.push_back(creature.id);
    }
    else if ((now - lastHurtTime).asMilliseconds() > 1000)
    {
        // lastHurtTime is shared by all creatures, so a crowd wounds the hero no more often than a
        // single chaser does.
        const int bubble = particles->spawn(sf::Vector3f(hero.position.x, 5.0f, hero.position.y), Bubble, 300);
        world.markEffect(hero.position.x, hero.position.y, bubble);
        hero.hurt.play();
        hero.walk.stop();
        hero.idle.stop();
        hero.attack.stop();
        hero.pose = Qorv::Hurt;
        // Life is kept per realm, and the wound falls on the realm the hero is in: 0.3 in Shadow,
        // 0.1 otherwise.
        hero.life[hero.realm] += hero.realm == Shadow ? -0.3f : -0.1f;
        world.sounds.push_back(heroSound(hero.realm == Shadow ? Sfx::ShadowWound : Sfx::Wound));
        hero.push = sf::Vector2f(s * 10.f, c * 10.f);
        lastHurtTime = now;
    }
}

void EnemyMgr::removeListed(World& world)
{
    for (const int id : m_removals)
    {
        const auto found = creatures.find(id);
        // An id can be listed twice, as when a spiderling is listed with its spider and then found
        // dead later in the same pass; the second entry finds nothing.
        if (found == creatures.end())
            continue;
        const Enemy& creature = *found->second;
        const sf::Vector3f p = creature.position;
        world.creatureGrid[static_cast<std::size_t>(World::tileIndex(p.x, p.z))].reset();
        const int effect = particles->spawn(p, creature.type == TuskPiece ? Orb : Dissolve, 350);
        // Lifts the effect 10 units above the creature's place, where spawn had put it.
        particles->positions[effect] = sf::Vector3f(p.x, p.y + 10.f, p.z);
        world.markEffect(p.x, p.z, effect);
        // Comes last, because the reference read above points into this map entry.
        creatures.erase(found);
    }
}

} // namespace Qorv
