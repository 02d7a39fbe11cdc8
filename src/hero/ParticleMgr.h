// The short-lived animated effects of one attempt.
#pragma once

#include "assets/Animation.h"

#include <SFML/System/Time.hpp>
#include <SFML/System/Vector3.hpp>

#include <cstdint>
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
    /// True while effect `id` exists and has its animation.
    bool alive(int id) const;
    /// The object-grid mark of effect `id`: the low 16 bits of the id, never 0 ("no mark").
    static std::uint32_t markOf(int id) { return static_cast<std::uint32_t>(id) & MarkMask; }
    /// The live effect whose mark is `mark`, or 0 when there is none (or `mark` is 0).
    int idOfMark(std::uint32_t mark) const;

    /// The bits of an id that its object-grid mark keeps.
    static constexpr std::uint32_t MarkMask = 0xFFFFu;

    ResourceCache& cache;                                  ///< source of the strips
    int nextId;                                            ///< id of the next effect; only grows, never a multiple of 65536
    std::map<int, std::unique_ptr<Animation>> animations;  ///< effect id -> animation
    std::map<int, sf::Vector3f> positions;                 ///< effect id -> world position
    std::map<int, int> lifetimes;                          ///< effect id -> milliseconds left
    sf::Time lastUpdate;                                   ///< time stamp of the previous update

private:
    std::vector<int> m_expired; // reused every update
};

} // namespace Qorv
