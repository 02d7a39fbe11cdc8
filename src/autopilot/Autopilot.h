// A player made of code: it reads an attempt and answers with action bits.
#pragma once

#include <SFML/System/Time.hpp>
#include "autopilot/RoutePlanner.h"

#include <SFML/System/Vector2.hpp>

#include <cstdint>
#include <optional>
#include <vector>

class Animation;
class Attempt;
class World;
namespace Qorv
{
class Enemy;
class Hero;
} // namespace Qorv

/// Plays an attempt to the victory: it walks to each guardian in turn, kills
/// it with a short burst of Chaos shots, picks up its tusk piece, and meets
/// the creatures that chase it with well-timed tusk thrusts. It only reads
/// the attempt; its one output is the action bits of the frame.
class Autopilot
{
public:
    /// Action bits for the coming frame of `attempt`.
    std::uint32_t decide(const Attempt& attempt);

    /// What the autopilot is busy with.
    enum class Task
    {
        Travel,  ///< walking towards the current guardian's room
        Fire,    ///< shooting the current guardian in Chaos
        Collect, ///< walking onto the tusk piece
        Done     ///< all three pieces found
    };

    Task task = Task::Travel; ///< the current task
    int target = 0;           ///< index into `order` of the current guardian

    /// A guardian and the map cell of its rune circle.
    struct Guardian
    {
        int type;   ///< EnemyType
        int column; ///< map column of its spawn tile
        int row;    ///< map row of its spawn tile
    };
    std::vector<Guardian> order; ///< the guardians in the order they are visited

private:
    void start(const Attempt& attempt);
    void chooseOrder(int fromCell);
    std::uint32_t standGuard(const Attempt& attempt);
    void measureFrame(const Attempt& attempt);
    std::uint32_t travel(const Attempt& attempt, int circleCell, bool guardianUp);
    std::uint32_t fire(const Attempt& attempt, const Qorv::Enemy& guardian);
    std::uint32_t collect(const Attempt& attempt, const Qorv::Enemy& piece);
    bool meetChasers(const Attempt& attempt, std::uint32_t& bits) const;
    float nearestChaser(const Attempt& attempt) const;
    sf::Vector2f thrustDistances(const Animation& thrust) const;
    std::uint32_t followRoute(const Attempt& attempt, int goalCell);
    void trackRoute(const Attempt& attempt, int goalCell);
    bool lineIsClear(sf::Vector2f from, sf::Vector2f to) const;
    bool unstick(const Qorv::Hero& hero, std::uint32_t& bits);
    std::uint32_t walkTowards(const Qorv::Hero& hero, sf::Vector2f point, bool walk) const;
    std::uint32_t realmKeys(const Qorv::Hero& hero, int wantedRealm) const;

    std::optional<RoutePlanner> m_planner; // made at the first decision
    std::vector<int> m_route;              // cells of the current route
    std::vector<bool> m_onRoute;           // cells of m_route, by cell index
    int m_routeGoal = -1;                  // goal cell of m_route
    int m_routeIndex = 0;                  // route position of the hero
    sf::Vector2f m_lastPosition;           // hero position at the previous decision
    bool m_walking = false;                // the previous decision walked along the route
    int m_stillFrames = 0;                 // decisions of walking without moving
    int m_backingFrames = 0;               // decisions left of backing out of a corner
    sf::Time m_lastNow;                    // the attempt's time at the previous decision
    float m_frameMs = 16.f;                // running mean of the frame length
};
