// The short-lived animated effects of one attempt.
#pragma once

#include "assets/Animation.h"

#include <SFML/System/Time.hpp>
#include <SFML/System/Vector3.hpp>

#include <map>
#include <memory>
#include <vector>

class ResourceCache;

/// Effect kinds understood by ParticleMgr::spawn; any other value gives a fallback look.
enum ParticleKind
{
    Orb = 2,      ///< the hero's magic shot, the orb of a collected tusk piece
    Dissolve = 3, ///< a banished creature
    Splash = 4,   ///< a creature hit by the tusk
    Bubble = 5    ///< the hero hurt
};

namespace Qorv
{

/// Creates effects, advances their animations and removes them when their
/// lifetime runs out. It neither moves nor draws them.
class ParticleMgr
{
public:
    /// An empty set of effects drawing from `cache`.
    explicit ParticleMgr(ResourceCache& cache);
    virtual ~ParticleMgr() = default;

    ParticleMgr(const ParticleMgr&) = delete;
    ParticleMgr& operator=(const ParticleMgr&) = delete;

    /// Creates an effect of `kind` at `position` living `lifetimeMs`; returns its id.
    int spawn(sf::Vector3f position, int kind, int lifetimeMs);
    /// Advances every effect to `now` and removes those whose lifetime ran out.
    void update(sf::Time now);
    /// Erases effect `id` from all tables (absent ids are skipped).
    void remove(int id);

    ResourceCache& cache;                                  ///< source of the strips
    int nextId;                                            ///< id of the next effect; only grows
    std::map<int, std::unique_ptr<Animation>> animations;  ///< effect id -> animation
    std::map<int, sf::Vector3f> positions;                 ///< effect id -> world position
    std::map<int, int> lifetimes;                          ///< effect id -> milliseconds left
    sf::Time lastUpdate;                                   ///< time stamp of the previous update

private:
    std::vector<int> m_expired; // reused every update
};

} // namespace Qorv
