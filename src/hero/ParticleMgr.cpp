#include "hero/ParticleMgr.h"

namespace Qorv
{
namespace
{

std::unique_ptr<Animation> makeEffectAnimation(int kind, ResourceCache& cache)
{
    switch (kind)
    {
    case Orb:
        return std::make_unique<Animation>(146, 32, 32, 1.0f, false, -1, -1, cache);
    case Dissolve:
        return std::make_unique<Animation>(148, 64, 64, 2.0f, true, 32, 32, cache);
    case Splash:
        return std::make_unique<Animation>(149, 32, 32, 2.0f, true, -1, -1, cache);
    case Bubble:
        return std::make_unique<Animation>(150, 64, 64, 1.0f, true, 28, 32, cache);
    default:
        return std::make_unique<Animation>(124, 32, 32, 1.0f, false, -1, -1, cache);
    }
}

} // namespace

ParticleMgr::ParticleMgr(ResourceCache& cache_) : cache(cache_), nextId(0), lastUpdate(sf::Time::Zero)
{
}

int ParticleMgr::spawn(sf::Vector3f position, int kind, int lifetimeMs)
{
    std::unique_ptr<Animation>& slot = animations[nextId];
    slot = makeEffectAnimation(kind, cache);
    slot->play();
    positions[nextId] = position;
    lifetimes[nextId] = lifetimeMs;
    return nextId++;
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
