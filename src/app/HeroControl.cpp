/*
 * Turns one step's action bits into the hero's turning, walking, attacks and realm changes, then
 * settles what the shots hit and how the hero's lives and push wear down. The steps meet through
 * shared state: a shot fired in controlStep leaves an entry in world.velocities, which
 * projectileHitStep reads and clears once its effect is dead. A push on the hero moves them in
 * controlStep and shrinks in realmUpkeep. Sounds are only queued on world.sounds here.
 */
#include "app/HeroControl.h"

#include "app/Hud.h"
#include "app/InputState.h"
#include "creatures/EnemyMgr.h"
#include "hero/Hero.h"
#include "hero/ParticleMgr.h"
#include "world/World.h"

#include <cmath>
#include <optional>
#include <vector>

namespace
{

/// What entering each realm sounds like, by Realm.
const Sfx realmSounds[3] = {Sfx::RealmDarkness, Sfx::RealmShadow, Sfx::RealmChaos};

// Tests the single point given, not the hero's width, and passability depends on the realm as well
// as the tile.
bool open(const World& world, float x, float z, int realm)
{
    return isPassable(world.tiles[static_cast<std::size_t>(World::tileIndex(x, z))], realm);
}

void fireShot(World& world)
{
    Qorv::ParticleMgr& effects = world.effects;
    // The shot leaves from where the hero was placed last step, as the view showed it.
    const HeroPose& from = world.heroAsPlaced;
    const int id = effects.spawn(sf::Vector3f(from.position.x, 5.0f, from.position.y), Orb, 2000);
    world.markEffect(from.position.x, from.position.y, id);
    const float s = std::sin(from.heading), c = std::cos(from.heading);
    // The same direction as a forward step, five times as long and rising slightly: heading 0
    // gives (0, 0.1, -5).
    world.velocities[id] = sf::Vector3f(static_cast<float>(-5.0 * s), 0.1f, static_cast<float>(-5.0 * c));
    world.sounds.push_back(heroSound(Sfx::OrbFired));
}

/// The step from `from` that the walls let through: the whole step, else its
/// part along x, else its part along z (so the hero slides along a wall), else nothing.
std::optional<sf::Vector2f> slideAlongWalls(const World& world, sf::Vector2f from, sf::Vector2f step, int realm)
{
    if (open(world, from.x + step.x, from.y + step.y, realm))
        return step;
    // With a step of (0.6, -0.8) into a wall that blocks only z, this keeps (0.6, 0).
    if (open(world, from.x + step.x, from.y, realm))
        return sf::Vector2f(step.x, 0.f);
    if (open(world, from.x, from.y + step.y, realm))
        return sf::Vector2f(0.f, step.y);
    return std::nullopt;
}

// The push goes through the same wall test as walking, so a blow cannot carry the hero into a
// closed tile.
void applyKnockBack(Qorv::Hero& hero, const World& world)
{
    if (hero.push.x == 0.f && hero.push.y == 0.f)
        return;
    if (const auto step = slideAlongWalls(world, hero.position, hero.push, hero.realm))
        hero.position = sf::Vector2f(hero.position.x + step->x, hero.position.y + step->y);
}

// A hurt hero starts no thrust, but a Chaos shot has already left by then, since controlStep fires
// it first.
void startAttack(Qorv::Hero& hero, World& world)
{
    if (hero.pose == Qorv::Hurt)
        return;
    // A held key keeps one thrust going; each new one is heard.
    if (!hero.attack.playing)
        world.sounds.push_back(heroSound(Sfx::Thrust));
    hero.walk.stop();
    hero.idle.stop();
    hero.attack.play();
    hero.attackPending = true;
    hero.pose = Qorv::Attack;
}

void walk(Qorv::Hero& hero, const World& world, sf::Vector2f step)
{
    if (const auto through = slideAlongWalls(world, hero.position, step, hero.realm))
        hero.move(*through);
}

} // namespace

void HeroControl::controlStep(std::uint32_t actions, Qorv::Hero& hero, World& world, Hud& hud)
{
    sf::Vector2f step(0.f, 0.f);
    bool attackRequested = false;
    // Taken before the turn keys act, so a step that both turns and walks still moves along the
    // old heading.
    const float s = std::sin(hero.heading), c = std::cos(hero.heading);

    // The realm from before this frame's realm keys decides the attack.
    if ((actions & ActAttack) && hero.realm != Shadow)
    {
        attackRequested = true;
        if (hero.realm == Chaos)
            fireShot(world);
    }
    // The keys are tested in a fixed order and the last one held wins: Chaos and Darkness together
    // give Darkness. Comparing only after all three gives one sound and one announcement at most,
    // and none for the realm the hero is already in.
    const int realmBefore = hero.realm;
    if (actions & ActChaos)
        hero.realm = Chaos;
    if (actions & ActShadow)
        hero.realm = Shadow;
    if (actions & ActDarkness)
        hero.realm = Darkness;
    if (hero.realm != realmBefore)
    {
        world.sounds.push_back(heroSound(realmSounds[hero.realm]));
        hud.announceRealm(hero.realm);
    }
    if (actions & ActTogglePin)
        hud.togglePin();
    if (actions & ActTurnLeft)
        hero.heading = static_cast<float>(hero.heading + TurnStep);
    if (actions & ActTurnRight)
        hero.heading = static_cast<float>(hero.heading - TurnStep);
    if (actions & ActForward)
        step = sf::Vector2f(-s, -c);
    // Backward replaces forward when both are held; they do not cancel out.
    if (actions & ActBackward)
        step = sf::Vector2f(s, c);

    // Knock-back comes first, so walking is tested from the pushed position. It also applies
    // during an attack, which takes the place of walking for that step.
    applyKnockBack(hero, world);
    if (attackRequested)
        startAttack(hero, world);
    else
        walk(hero, world, step);
}

void HeroControl::projectileHitStep(World& world, Qorv::ParticleMgr& effects, Qorv::EnemyMgr& enemies)
{
    std::vector<int> shots;
    std::vector<int> spent;
    shots.reserve(world.velocities.size());
    for (const auto& entry : world.velocities)
        shots.push_back(entry.first);
    for (const int id : shots)
    {
        if (!effects.alive(id))
        {
            spent.push_back(id);
            continue;
        }
        const sf::Vector3f p = effects.positions[id];
        bool struck = false;
        for (const auto& [creatureId, creature] : enemies.creatures)
        {
            (void)creatureId;
            const float dx = p.x - creature->position.x;
            const float dy = p.y - creature->position.y;
            const float dz = p.z - creature->position.z;
            const float d = static_cast<float>(std::sqrt(static_cast<double>(dy * dy + dx * dx + dz * dz)));
            // A hit does not spend the shot: each step within reach costs the creature another
            // 0.1, so three steps take 0.3. A distance equal to the size misses.
            if (creature->size > d)
            {
                creature->health -= 0.1f;
                // One burst a shot and step, however many it touches.
                if (!struck)
                    world.sounds.push_back(placedSound(Sfx::OrbHit, creature->position));
                struck = true;
            }
        }
    }
    // Erasing waits until the shots have all been examined, and drops the velocity together with
    // the effect so that neither outlives the other.
    for (const int id : spent)
    {
        world.velocities.erase(id);
        effects.remove(id);
    }
}

void HeroControl::realmUpkeep(Qorv::Hero& hero)
{
    if (hero.realm == Chaos)
        hero.life[Chaos] = static_cast<float>(hero.life[Chaos] - 0.002);
    // A push of 10 falls to 6, then 3.6, so a blow fades over several steps.
    if (hero.push.x != 0.f || hero.push.y != 0.f)
        hero.push = sf::Vector2f(static_cast<float>(hero.push.x * 0.6), static_cast<float>(hero.push.y * 0.6));
}

bool HeroControl::deathTest(const Qorv::Hero& hero)
{
    return hero.life[0] <= 0.f || hero.life[1] <= 0.f || hero.life[2] <= 0.f;
}
