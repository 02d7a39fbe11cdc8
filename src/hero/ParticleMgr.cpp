#include "hero/ParticleMgr.h"

#include "resources/ResourceIds.h"

namespace Qorv
{
namespace
{

/// How one effect kind looks: its square frames, how it plays, where its
/// origin sits (-1: the frame's centre).
struct EffectLook
{
    int kind;
    int picture;
    int frameSize;
    float speed;
    bool oneShot;
    int originX;
    int originY;
};

constexpr EffectLook EffectLooks[] = {
    {Orb, Res::Orb, 32, 1.0f, false, -1, -1},
    {Dissolve, Res::Dissolve, 64, 2.0f, true, 32, 32},
    {Splash, Res::Splash, 32, 2.0f, true, -1, -1},
    {Bubble, Res::Bubble, 64, 1.0f, true, 28, 32},
};

/// An unknown kind shows a bat.
constexpr EffectLook FallbackLook = {0, Res::Bat, 32, 1.0f, false, -1, -1};

/// The strip of effect `kind`.
AnimationStrip effectStrip(int kind)
{
    const EffectLook* look = &FallbackLook;
    for (const EffectLook& candidate : EffectLooks)
        if (candidate.kind == kind)
            look = &candidate;
    AnimationStrip strip;
    strip.picture = look->picture;
    strip.frameWidth = strip.frameHeight = look->frameSize;
    strip.speed = look->speed;
    strip.oneShot = look->oneShot;
    strip.originX = look->originX;
    strip.originY = look->originY;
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
        // With 16 ms updates a lifetime of 500 has 4 left after 31 of them and goes at the 32nd,
        // when it reaches -12.
        if (left <= 0)
            m_expired.push_back(id);
    }
    // Removal waits until the loop is over, because erasing the current entry inside it would
    // invalidate the iterator the loop advances.
    for (const int id : m_expired)
        remove(id);
    lastUpdate = now;
}

void ParticleMgr::remove(int id)
{
    // All three maps lose the id together, so no lifetime or position outlasts its animation.
    animations.erase(id);
    lifetimes.erase(id);
    positions.erase(id);
}

} // namespace Qorv
