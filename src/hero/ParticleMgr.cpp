#include "hero/ParticleMgr.h"

#include "resources/ResourceIds.h"

namespace Qorv
{
namespace
{

/// The strip of effect `kind`; an unknown kind shows a bat.
AnimationStrip effectStrip(int kind)
{
    AnimationStrip strip;
    switch (kind)
    {
    case Orb:
        strip.picture = Res::Orb;
        strip.frameWidth = 32;
        strip.frameHeight = 32;
        strip.speed = 1.0f;
        break;
    case Dissolve:
        strip.picture = Res::Dissolve;
        strip.frameWidth = 64;
        strip.frameHeight = 64;
        strip.speed = 2.0f;
        strip.oneShot = true;
        strip.originX = 32;
        strip.originY = 32;
        break;
    case Splash:
        strip.picture = Res::Splash;
        strip.frameWidth = 32;
        strip.frameHeight = 32;
        strip.speed = 2.0f;
        strip.oneShot = true;
        break;
    case Bubble:
        strip.picture = Res::Bubble;
        strip.frameWidth = 64;
        strip.frameHeight = 64;
        strip.speed = 1.0f;
        strip.oneShot = true;
        strip.originX = 28;
        strip.originY = 32;
        break;
    default:
        strip.picture = Res::Bat;
        strip.frameWidth = 32;
        strip.frameHeight = 32;
        strip.speed = 1.0f;
        break;
    }
    return strip;
}

} // namespace

// Ids start at 1 and skip every id whose mark would read as "no mark": an
// effect marked 0 in the object grid would never be drawn.
ParticleMgr::ParticleMgr(ResourceCache& cache_) : cache(cache_), nextId(1), lastUpdate(sf::Time::Zero)
{
}

int ParticleMgr::spawn(sf::Vector3f position, int kind, int lifetimeMs)
{
    const int id = nextId++;
    if (markOf(nextId) == 0)
        ++nextId;
    std::unique_ptr<Animation>& slot = animations[id];
    slot = std::make_unique<Animation>(effectStrip(kind), cache);
    slot->play();
    positions[id] = position;
    lifetimes[id] = lifetimeMs;
    return id;
}

bool ParticleMgr::alive(int id) const
{
    const auto found = animations.find(id);
    return found != animations.end() && found->second;
}

int ParticleMgr::idOfMark(std::uint32_t mark) const
{
    if (mark == 0)
        return 0;
    // Effects live a few seconds, so at most one id of a mark is alive at a time.
    for (long long id = mark; id < nextId; id += static_cast<long long>(MarkMask) + 1)
        if (alive(static_cast<int>(id)))
            return static_cast<int>(id);
    return 0;
}

void ParticleMgr::update(sf::Time now)
{
    const int elapsed = (now - lastUpdate).asMilliseconds();
    m_expired.clear();
    for (auto& [id, animation] : animations)
    {
        if (!animation)
            continue;
        animation->update(now);
        int& left = lifetimes[id];
        left -= elapsed;
        if (left <= 0)
            m_expired.push_back(id);
    }
    for (const int id : m_expired)
        remove(id);
    lastUpdate = now;
}

void ParticleMgr::remove(int id)
{
    animations.erase(id);
    lifetimes.erase(id);
    positions.erase(id);
}

} // namespace Qorv
