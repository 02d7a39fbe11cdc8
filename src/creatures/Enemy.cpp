/*
 * Runs one creature for one frame: it takes its looks from its catalogue row, moves by its type's
 * behaviour and answers whether it still lives. The constructor leaves the position at zero and
 * stays out of the creature grid; the maker then sets the position, and the first update registers
 * it there and, for a managed brood spider, builds the web. After that, update branches on the
 * type into chasing, swaying the web, circling the swarm or throwing bats and wisps. Health is
 * tested here but lowered by EnemyMgr on contact, after the creature's update, so a death shows at
 * the next one.
 */
#include "creatures/Enemy.h"

#include "assets/ResourceCache.h"
#include "creatures/EnemyMgr.h"
#include "hero/Hero.h"
#include "world/World.h"

#include <cmath>
#include <set>
#include <utility>

namespace Qorv
{

int Enemy::nextEnemyId = 1;

namespace
{

/// The looping strip of creature type `type`, about its frame's centre until
/// the creature sets its origin.
AnimationStrip stripOf(int type)
{
    const CreatureKind& kind = creatureKind(type);
    AnimationStrip strip;
    strip.picture = kind.strip;
    strip.frameWidth = kind.frameW;
    strip.frameHeight = kind.frameH;
    strip.speed = kind.speed;
    return strip;
}

/// The brood spider's web makes spiderlings half the size of any other.
const float WebSpiderlingSize = 5.0f;

// Works on ground x and z; the hero's position is two-dimensional, so its y is passed as the z.
double groundDistance(float ax, float az, float bx, float bz)
{
    const double dx = static_cast<double>(ax) - bx, dz = static_cast<double>(az) - bz;
    return std::sqrt(dx * dx + dz * dz);
}

/// The cell pair used by the web: truncated, without the 8-bit wrap of the map.
std::pair<int, int> webCell(double x, double z)
{
    return {static_cast<int>(x * World::CellsPerUnit), static_cast<int>(z * World::CellsPerUnit)};
}

/// Where the web's ring samples stop: 63 angles a ring, 0.0 to 6.2, short of the whole turn.
constexpr double WebRingEnd = 6.26;

/// Calls visit(k, a) for the web's ring samples: rings 1..4, angles 0.0, 0.1, ... below WebRingEnd.
template <typename Visit>
void forEachRingSample(Visit visit)
{
    // WebRingEnd falls between the last sample near 6.2 and the next near 6.3, so rounding in the
    // summed 0.1 steps cannot change the count. Both web methods walk these 252 samples in the
    // same order, which lets the n-th accepted sample stand for the n-th spiderling.
    for (int k = 1; k <= 4; ++k)
        for (double a = 0.0; a < WebRingEnd; a += 0.1)
            visit(k, a);
}

} // namespace

// Ids rise with each creature made, and EnemyMgr's pass relies on that order. The grid entry is
// put off through needsPlacement because shared_from_this works only once a shared_ptr owns the
// creature, which is not yet so in a constructor.
Enemy::Enemy(ResourceCache& cache, int type_, EnemyMgr* manager_, float size_)
    : id(nextEnemyId++), size(size_), manager(manager_), position(0.f, 0.f, 0.f), health(1.0f), type(type_),
      lastThrowTime(sf::Time::Zero), needsPlacement(true)
{
    const CreatureKind& kind = creatureKind(type);
    animation = std::make_unique<Animation>(stripOf(type), cache);
    for (sf::Sprite* sprite : {&animation->currentSprite, &animation->nextSprite})
    {
        sprite->setOrigin(kind.originX, kind.originY);
        sprite->setScale(2.f, 2.f);
    }
    animation->play();
    if (type == ShadeSwarm)
    {
        swarm.reserve(64);
        for (int k = 0; k < 64; ++k)
        {
            auto shade = std::make_unique<Animation>(stripOf(Shade), cache);
            for (sf::Sprite* sprite : {&shade->currentSprite, &shade->nextSprite})
            {
                sprite->setOrigin(creatureKind(Shade).originX, creatureKind(Shade).originY);
                sprite->setScale(2.f, 2.f);
            }
            swarm.push_back(std::move(shade));
        }
        swarmOffsets.assign(swarm.size(), sf::Vector2f(0.f, 0.f));
    }
}

// A cell holds one entry, so the last creature to register there replaces the one before.
void Enemy::registerAt(World& world)
{
    world.creatureGrid[static_cast<std::size_t>(World::tileIndex(position.x, position.z))] = shared_from_this();
}

void Enemy::moveTo(sf::Vector3f p, World& world)
{
    if (p == position)
        return;
    position = p;
    registerAt(world);
}

bool Enemy::update(sf::Time now, Hero& hero, World& world)
{
    if (needsPlacement)
    {
        needsPlacement = false;
        registerAt(world);
        if (type == BroodSpider && manager)
            buildWeb(*manager->resources);
    }
    // Runs ahead of the dormant check, so a sleeping guardian stays animated.
    animation->update(now);

    // EnemyMgr raises a guardian with the hero at most 80 units away, so it starts awake; beyond
    // 100 it skips its behaviour until the hero returns.
    if (isGuardian(type) && groundDistance(hero.position.x, hero.position.y, position.x, position.z) > 100.0)
    {
        registerAt(world); // dormant: it only keeps its cell
        return true;
    }
    // Health is not asked here: a piece leaves only when EnemyMgr lists it for removal on the
    // hero's touch.
    if (type == TuskPiece)
    {
        registerAt(world);
        return true;
    }
    switch (type)
    {
    case BroodSpider:
        if (manager)
            moveWeb(now);
        break;
    case ShadeSwarm:
        if (!swarm.empty())
            placeSwarm(now);
        break;
    case WingedDemon:
        throwCreatures(now, hero);
        break;
    default:
        if (creatureKind(type).chases)
            chase(now, world);
        break;
    }
    // Exactly 0 counts as dead, which two thrusts of 0.5 reach from the starting 1.
    return health > 0.f;
}

// Steps a fixed length a call, however much time has passed. At distance 20 the factor is 1/20,
// which moves it one unit; at distance 4 it is 0.1/4, which moves it a tenth.
void Enemy::chase(sf::Time now, World& world)
{
    const float dx = world.heroAsPlaced.position.x - position.x;
    const float dz = world.heroAsPlaced.position.y - position.z;
    const float d = std::sqrt(dx * dx + dz * dz);
    sf::Vector3f next = position;
    // At distance zero there is no direction to take and the division would give no usable number.
    if (d != 0.f)
    {
        const double factor = (d > TouchReach ? 1.0 : 0.1) / d;
        next.x = static_cast<float>(position.x + dx * factor);
        next.z = static_cast<float>(position.z + dz * factor);
    }
    // Flight height swings between 0 and 20, and the id shifts the phase so that bats do not bob
    // in step.
    if (type == Bat || type == LoneBat)
    {
        const float ms = static_cast<float>(now.asMilliseconds());
        next.y = std::cos(static_cast<float>(id) * 0.3f + ms / 200.f) * 10.f + 10.f;
    }
    moveTo(next, world);
}

// The set starts with the spider's own cell, which keeps that one free, and samples sharing a cell
// yield a single spiderling.
void Enemy::buildWeb(ResourceCache& cache)
{
    std::set<std::pair<int, int>> cells{webCell(position.x, position.z)};
    forEachRingSample([&](int k, double a) {
        const double r = 16.0 * k;
        const sf::Vector3f p(static_cast<float>(position.x + std::cos(a) * r), 8.0f,
                             static_cast<float>(position.z + std::sin(a) * r));
        if (!cells.insert(webCell(p.x, p.z)).second)
            return;
        auto spiderling = std::make_shared<Enemy>(cache, Spiderling, nullptr, WebSpiderlingSize);
        spiderling->position = p;
        // The manager's map owns the spiderling; the spider keeps only a weak link, so a killed
        // one is not held alive by the web.
        manager->creatures[spiderling->id] = spiderling;
        spiderlings.push_back(spiderling);
    });
}

// Repeats buildWeb's walk with the angles swung by up to 0.05 radians. The swing can change how
// many samples find a fresh cell, hence the bound on i. Heights sway around 8 by the ring number,
// so ring 4 moves between 4 and 12.
void Enemy::moveWeb(sf::Time now)
{
    const int ms = now.asMilliseconds();
    const double phase = std::cos(ms / 200.0) * 0.05;
    const double wave = ms / 200.0;
    std::set<std::pair<int, int>> cells{webCell(position.x, position.z)};
    std::size_t i = 0;
    forEachRingSample([&](int k, double a) {
        const double r = 16.0 * k;
        const double angle = a + phase;
        const sf::Vector3f p(static_cast<float>(position.x + std::cos(angle) * r),
                             static_cast<float>(std::cos(a * 3 + wave) * k + 8.0),
                             static_cast<float>(position.z + std::sin(angle) * r));
        if (!cells.insert(webCell(p.x, p.z)).second || i >= spiderlings.size())
            return;
        if (std::shared_ptr<Enemy> spiderling = spiderlings[i].lock())
            spiderling->position = p;
        // Counts a dead spiderling's slot too, so the others keep their places in the web.
        ++i;
    });
}

// Each shade swings up to 16 pixels around its own point of an 8 by 8 grid; the one with i = 2, j
// = 1 circles (20, 12). It writes 64 entries, which relies on the constructor having sized
// swarmOffsets.
void Enemy::placeSwarm(sf::Time now)
{
    const double t = now.asMilliseconds() / 2000.0;
    std::size_t idx = 0;
    for (int j = 0; j < 8; ++j)
    {
        const int u = 4 + 8 * j;
        for (int i = 0; i < 8; ++i)
        {
            const int w = 4 + 8 * i;
            const float n = static_cast<float>(i + j);
            swarmOffsets[idx] = sf::Vector2f(static_cast<float>(std::cos((n * 3.f + t) * 4) * 16 + w),
                                             static_cast<float>(std::sin((n * 4.f + t) * 3) * 16 + u));
            ++idx;
        }
    }
}

// The bat appears 40 units from the demon along the hero's heading, the wisp at the same offset
// with x and z swapped: at heading 0 the bat is 40 further in z, the wisp 40 further in x. spawnAt
// ignores the catalogue's spawn intervals, so the pause tested here sets the pace.
void Enemy::throwCreatures(sf::Time now, const Hero& hero)
{
    if ((now - lastThrowTime).asMilliseconds() <= 1000)
        return;
    if (manager)
    {
        const float s = std::sin(hero.heading) * 40.f;
        const float c = std::cos(hero.heading) * 40.f;
        manager->spawnAt(sf::Vector3f(position.x + s, position.y, position.z + c), Bat);
        manager->spawnAt(sf::Vector3f(position.x + c, position.y, position.z + s), Wisp);
    }
    lastThrowTime = now;
}

} // namespace Qorv
