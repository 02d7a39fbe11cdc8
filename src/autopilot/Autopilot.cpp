#include "autopilot/Autopilot.h"

#include "app/Attempt.h"
#include "app/HeroControl.h"
#include "app/InputState.h"
#include "assets/Animation.h"
#include "creatures/Enemy.h"
#include "creatures/EnemyMgr.h"
#include "hero/Hero.h"
#include "world/TileRules.h"
#include "world/Turns.h"
#include "world/World.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numeric>
#include <queue>
#include <utility>

namespace
{

const int CellCount = World::GridCells;

// Steering.
const float TurnStep = static_cast<float>(HeroControl::TurnStep);
const float WalkCone = 0.3f;        // the hero walks on while its heading is this close
const int LookAhead = 8;            // route cells the steering may cut across
const float Clearance = 4.f;        // half width of the corridor a straight walk needs
const float OffRoute = 40.f;        // farther than this from every near route cell: plan again
const int StuckFrames = 30;         // walking this long without moving means a corner
const int BackingFrames = 20;       // then step back this long and plan again

// Combat: a chaser closes in to the touch reach; the tusk lands from a frame of
// the thrust's strip on, until the strip ends.
const float TouchReach = Qorv::Enemy::TouchReach;
const float ThrustLands = Qorv::EnemyMgr::ThrustLands;
const float ChaserNear = 40.f;      // no shadow walls with a chaser this close
const float FireRange = 80.f;       // guardians are shot from here on (they wake within 100)
// A guardian appears at the far side of its rune circle once the hero is within 80
// units of that point, looked for every 500 ms. Waiting this far from the circle's
// centre keeps the hero out of the brood spider's web (64 units around it).
const float WakeDistance = 60.f;
const float AimMiss = 3.f;          // units a shot may pass beside the guardian's centre
const float PieceReach = 40.f;      // from here the hero walks straight onto a tusk piece

/// The guardians that rise from lairs, as the catalogue places them.
std::vector<Autopilot::Guardian> lairGuardians()
{
    std::vector<Autopilot::Guardian> guardians;
    for (const CreatureKind& kind : Creatures)
        if (kind.guardian && kind.hasLair())
            guardians.push_back({kind.type, kind.lair.column, kind.lair.row});
    return guardians;
}

const std::vector<Autopilot::Guardian> Guardians = lairGuardians();

int cellOf(sf::Vector2f p)
{
    return World::tileIndex(p.x, p.y);
}

float distance(sf::Vector2f a, sf::Vector2f b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

sf::Vector2f groundOf(const Qorv::Enemy& creature)
{
    return {creature.position.x, creature.position.z};
}

/// The same angle within (-pi, pi].
float wrapAngle(float a)
{
    const float pi = static_cast<float>(Turns::Pi);
    while (a > pi)
        a -= 2.f * pi;
    while (a <= -pi)
        a += 2.f * pi;
    return a;
}

/// The heading that faces from `from` towards `to`; a heading a faces (-sin a, -cos a).
float headingTowards(sf::Vector2f from, sf::Vector2f to)
{
    return std::atan2(-(to.x - from.x), -(to.y - from.y));
}

/// Creatures that walk up to the hero and hurt it.
bool chases(int type)
{
    return creatureKind(type).chases;
}

/// The creature of `type` nearest to `from`, or null.
const Qorv::Enemy* nearestOfType(const Attempt& attempt, int type, sf::Vector2f from)
{
    const Qorv::Enemy* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const auto& entry : attempt.enemies->creatures)
    {
        const Qorv::Enemy& creature = *entry.second;
        const float d = distance(from, groundOf(creature));
        if (creature.type == type && d < bestDistance)
        {
            best = &creature;
            bestDistance = d;
        }
    }
    return best;
}

} // namespace

std::uint32_t Autopilot::decide(const Attempt& attempt)
{
    if (!m_planner)
        start(attempt);
    measureFrame(attempt);
    const Qorv::Hero& hero = *attempt.hero;
    if (hero.tuskPieces >= 3)
        return standGuard(attempt);
    if (const Qorv::Enemy* piece = nearestOfType(attempt, TuskPiece, hero.position))
    {
        task = Task::Collect;
        return collect(attempt, *piece);
    }

    // A guardian that was spawned and is gone has left its piece, found already.
    const bool* spawned = attempt.enemies->spawnedOnce;
    while (target < static_cast<int>(order.size()) && spawned[order[target].type] &&
           !nearestOfType(attempt, order[target].type, hero.position))
        ++target;
    if (target >= static_cast<int>(order.size()))
        return standGuard(attempt);

    const Guardian& next = order[target];
    const Qorv::Enemy* guardian = nearestOfType(attempt, next.type, hero.position);
    if (guardian && distance(hero.position, groundOf(*guardian)) <= FireRange)
    {
        task = Task::Fire;
        return fire(attempt, *guardian);
    }
    task = Task::Travel;
    return travel(attempt, RoutePlanner::cellAt(next.column, next.row), guardian != nullptr);
}

void Autopilot::measureFrame(const Attempt& attempt)
{
    // The length of a frame decides how far the thrust's strip gets in one.
    const int frameMs = (attempt.world->now - m_lastNow).asMilliseconds();
    if (frameMs > 0)
        m_frameMs = 0.8f * m_frameMs + 0.2f * static_cast<float>(frameMs);
    m_lastNow = attempt.world->now;
}

void Autopilot::start(const Attempt& attempt)
{
    const Qorv::Hero& hero = *attempt.hero;
    const Qorv::Enemy* beast = nearestOfType(attempt, Beast, hero.position);
    const sf::Vector2f away(-1.0e6f, -1.0e6f);
    std::vector<int> circles;
    for (const Guardian& guardian : Guardians)
        circles.push_back(RoutePlanner::cellAt(guardian.column, guardian.row));
    m_planner.emplace(*attempt.world, beast ? groundOf(*beast) : away, circles);
    m_onRoute.assign(CellCount, false);
    m_lastPosition = hero.position;
    chooseOrder(cellOf(hero.position));
}

void Autopilot::chooseOrder(int fromCell)
{
    // Route costs from the start and from each guardian to every cell.
    std::vector<std::vector<double>> costs;
    costs.push_back(m_planner->costsFrom(fromCell));
    for (const Guardian& guardian : Guardians)
        costs.push_back(m_planner->costsFrom(RoutePlanner::cellAt(guardian.column, guardian.row)));

    std::vector<int> visit(Guardians.size());
    std::iota(visit.begin(), visit.end(), 0);
    std::vector<int> bestVisit = visit;
    double bestTotal = std::numeric_limits<double>::max();
    do
    {
        double total = 0.0;
        int from = 0; // index into costs: 0 the start, 1 + k guardian k
        for (const int k : visit)
        {
            const double leg = costs[from][RoutePlanner::cellAt(Guardians[k].column, Guardians[k].row)];
            total += leg < 0.0 ? 1.0e9 : leg;
            from = 1 + k;
        }
        if (total < bestTotal)
        {
            bestTotal = total;
            bestVisit = visit;
        }
    } while (std::next_permutation(visit.begin(), visit.end()));

    order.clear();
    for (const int k : bestVisit)
        order.push_back(Guardians[k]);
}

std::uint32_t Autopilot::standGuard(const Attempt& attempt)
{
    // The game goes on after the victory; creatures still come now and then.
    task = Task::Done;
    std::uint32_t bits = 0;
    if (meetChasers(attempt, bits))
        return bits;
    return realmKeys(*attempt.hero, Darkness);
}

std::uint32_t Autopilot::travel(const Attempt& attempt, int circleCell, bool guardianUp)
{
    std::uint32_t bits = 0;
    if (meetChasers(attempt, bits))
        return bits;
    // Near the rune circle, wait in view of it for its guardian to appear.
    const Qorv::Hero& hero = *attempt.hero;
    const sf::Vector2f circle = RoutePlanner::centreOf(circleCell);
    const bool nearCircle = distance(hero.position, circle) <= WakeDistance && lineIsClear(hero.position, circle);
    if (!guardianUp && nearCircle)
        return walkTowards(hero, circle, false) | realmKeys(hero, Darkness);
    return followRoute(attempt, circleCell);
}

std::uint32_t Autopilot::fire(const Attempt& attempt, const Qorv::Enemy& guardian)
{
    // The shots fly straight from the hero and pass walls; each one that
    // passes the guardian takes a little of its health in every frame.
    const Qorv::Hero& hero = *attempt.hero;
    const sf::Vector2f at = groundOf(guardian);
    const float error = wrapAngle(headingTowards(hero.position, at) - hero.heading);
    std::uint32_t bits = walkTowards(hero, at, false);
    if (hero.realm == Chaos)
        return bits | ActChaos | ActAttack;
    const float tolerance = std::min(0.05f, AimMiss / std::max(1.f, distance(hero.position, at)));
    if (std::fabs(error) <= tolerance)
        bits |= ActChaos; // the shots start next frame, from the realm Chaos
    return bits;
}

std::uint32_t Autopilot::collect(const Attempt& attempt, const Qorv::Enemy& piece)
{
    std::uint32_t bits = 0;
    if (meetChasers(attempt, bits))
        return bits;
    const Qorv::Hero& hero = *attempt.hero;
    const sf::Vector2f at = groundOf(piece);
    if (distance(hero.position, at) < PieceReach && lineIsClear(hero.position, at))
        return walkTowards(hero, at, true) | realmKeys(hero, Darkness);
    return followRoute(attempt, cellOf(at));
}

float Autopilot::nearestChaser(const Attempt& attempt) const
{
    float nearest = std::numeric_limits<float>::max();
    for (const auto& entry : attempt.enemies->creatures)
        if (chases(entry.second->type))
            nearest = std::min(nearest, distance(attempt.hero->position, groundOf(*entry.second)));
    return nearest;
}

sf::Vector2f Autopilot::thrustDistances(const Animation& thrust) const
{
    // A thrust started now makes the hero stand, so a chaser at distance d
    // touches after ceil(d - reach) of its steps, that many frames of the strip
    // less one played. The thrust lands in every frame whose strip position
    // lies past the landing frame and before the strip's end: two of them in a row kill
    // any chaser. Where frames are too long for two, one has to do.
    const float perFrame = thrust.speed * m_frameMs / 100.f;
    const float first = std::floor(ThrustLands / perFrame) + 1.f;
    const float last = std::ceil(static_cast<float>(thrust.frameCount) / perFrame) - 1.f;
    float from = TouchReach + first, to = TouchReach + last;
    if (to - from < 1.f)
        to += 1.f;
    if (to - from > 2.f)
    {
        const float middle = (from + to) / 2.f;
        from = middle - 1.f;
        to = middle + 1.f;
    }
    return {from, to};
}

bool Autopilot::meetChasers(const Attempt& attempt, std::uint32_t& bits) const
{
    const Qorv::Hero& hero = *attempt.hero;
    // A thrust in progress is held, so that every frame of its reach has an
    // attack pending; the hero cannot walk meanwhile anyway.
    if (hero.attack.playing && hero.realm == Darkness)
    {
        bits = ActAttack;
        return true;
    }
    const float nearest = nearestChaser(attempt);
    const sf::Vector2f window = thrustDistances(hero.attack);
    if (nearest > window.y)
        return false;
    if (hero.realm != Darkness)
    {
        // No thrust in Shadow; in Chaos it would fire shots too, and a hurt
        // there costs the Chaos life. Halfway through a shadow wall the only
        // thing to do is to get out.
        if (hero.realm == Shadow && m_planner->shadowWall(cellOf(hero.position)))
            return false;
        bits = ActDarkness;
        return true;
    }
    // No thrust starts in the hurt pose, which only ends with a frame of standing.
    bits = 0;
    if (hero.pose == Qorv::Hurt)
        return true;
    // A chaser closer than the window (met at a bad moment, or back after a
    // knock) will hurt the hero once anyway. A thrust still pending from
    // before lands on its touch; otherwise one started now is out while the
    // hurt's one-second grace still lasts.
    const bool armed = hero.attackPending && hero.attack.finished;
    if (nearest > window.x || !armed)
        bits = ActAttack;
    return true;
}

std::uint32_t Autopilot::followRoute(const Attempt& attempt, int goalCell)
{
    const Qorv::Hero& hero = *attempt.hero;
    std::uint32_t bits = 0;
    trackRoute(attempt, goalCell);
    if (m_route.empty() || unstick(hero, bits))
        return bits;

    // The farthest of the next few route cells that a straight walk reaches.
    const int last = static_cast<int>(m_route.size()) - 1;
    int aim = std::min(m_routeIndex + 1, last);
    for (int j = std::min(m_routeIndex + LookAhead, last); j > m_routeIndex + 1; --j)
        if (lineIsClear(hero.position, RoutePlanner::centreOf(m_route[j])))
        {
            aim = j;
            break;
        }

    // Shadow only while a shadow wall is under or just ahead of the hero.
    bool shadowAhead = false;
    for (int j = m_routeIndex; j <= std::min(m_routeIndex + 2, last); ++j)
        shadowAhead = shadowAhead || m_planner->shadowWall(m_route[j]);

    // A chaser is met in Darkness, where it costs a third: wait for it before a shadow wall.
    const bool inShadowWall = m_planner->shadowWall(cellOf(hero.position));
    if (shadowAhead && !inShadowWall && nearestChaser(attempt) <= ChaserNear)
    {
        m_walking = false;
        return walkTowards(hero, RoutePlanner::centreOf(m_route[aim]), false) | realmKeys(hero, Darkness);
    }
    const int realm = (shadowAhead || inShadowWall) ? Shadow : Darkness;
    bits = walkTowards(hero, RoutePlanner::centreOf(m_route[aim]), true) | realmKeys(hero, realm);
    m_walking = (bits & ActForward) != 0;
    return bits;
}

void Autopilot::trackRoute(const Attempt& attempt, int goalCell)
{
    const sf::Vector2f position = attempt.hero->position;
    if (m_routeGoal == goalCell && !m_route.empty())
    {
        // The hero's place on the route: the nearest of the route cells around the last one.
        const int last = static_cast<int>(m_route.size()) - 1;
        int best = -1;
        float bestDistance = std::numeric_limits<float>::max();
        for (int j = std::max(0, m_routeIndex - 2); j <= std::min(last, m_routeIndex + 2 * LookAhead); ++j)
        {
            const float d = distance(position, RoutePlanner::centreOf(m_route[j]));
            if (d <= bestDistance)
            {
                best = j;
                bestDistance = d;
            }
        }
        if (bestDistance <= OffRoute)
        {
            m_routeIndex = best;
            return;
        }
    }
    for (const int cell : m_route)
        m_onRoute[cell] = false;
    m_route = m_planner->route(cellOf(position), goalCell);
    for (const int cell : m_route)
        m_onRoute[cell] = true;
    m_routeGoal = goalCell;
    m_routeIndex = 0;
}

bool Autopilot::lineIsClear(sf::Vector2f from, sf::Vector2f to) const
{
    const float length = distance(from, to);
    if (length < 1.f)
        return true;
    const sf::Vector2f along((to.x - from.x) / length, (to.y - from.y) / length);
    const sf::Vector2f side(-along.y, along.x);
    for (float t = 0.f;; t = std::min(t + 2.f, length))
    {
        for (const float offset : {-Clearance, 0.f, Clearance})
        {
            const int cell = cellOf(from + along * t + side * offset);
            if (!m_planner->walkable(cell) && !(m_planner->shadowWall(cell) && m_onRoute[cell]))
                return false;
        }
        if (t >= length)
            return true;
    }
}

bool Autopilot::unstick(const Qorv::Hero& hero, std::uint32_t& bits)
{
    if (m_backingFrames > 0)
    {
        --m_backingFrames;
        bits = ActBackward;
        return true;
    }
    const bool moved = distance(hero.position, m_lastPosition) > 0.05f;
    m_lastPosition = hero.position;
    m_stillFrames = (m_walking && !moved && hero.attack.finished && hero.hurt.finished) ? m_stillFrames + 1 : 0;
    if (m_stillFrames < StuckFrames)
        return false;
    // Walked into a corner: step back and plan again from wherever that ends.
    m_stillFrames = 0;
    m_backingFrames = BackingFrames;
    m_routeGoal = -1;
    m_walking = false;
    bits = ActBackward;
    return true;
}

std::uint32_t Autopilot::walkTowards(const Qorv::Hero& hero, sf::Vector2f point, bool walk) const
{
    const float error = wrapAngle(headingTowards(hero.position, point) - hero.heading);
    std::uint32_t bits = 0;
    if (error > TurnStep / 2.f)
        bits |= ActTurnLeft;
    else if (error < -TurnStep / 2.f)
        bits |= ActTurnRight;
    if (walk && std::fabs(error) < WalkCone)
        bits |= ActForward;
    return bits;
}

std::uint32_t Autopilot::realmKeys(const Qorv::Hero& hero, int wantedRealm) const
{
    if (hero.realm == wantedRealm)
        return 0;
    switch (wantedRealm)
    {
    case Shadow:
        return ActShadow;
    case Chaos:
        return ActChaos;
    default:
        return ActDarkness;
    }
}
