/*
 * Boils an attempt down to one number by folding its values, one after another, into a running
 * FNV-1a hash. Each value starts from the hash the one before it left, so the order of the calls
 * is part of the result: moving, adding or dropping one gives other digests for the same state.
 * The attempt is only read, and its hero, enemies, particles and hud must exist, as they are
 * dereferenced unchecked.
 */
#include "app/StateDigest.h"

#include "app/Attempt.h"
#include "app/Fnv1a.h"

#include <string>

namespace
{

/// Hashes values one after another, each by its bytes.
struct Hasher
{
    std::uint64_t hash = Fnv1a::Start;

    void add(float v) { hash = Fnv1a::add(hash, &v, sizeof v); }
    void add(int v) { hash = Fnv1a::add(hash, &v, sizeof v); }
    void add(bool v) { add(v ? 1 : 0); }
    void add(sf::Vector2f v)
    {
        add(v.x);
        add(v.y);
    }
    void add(const sf::Vector3f& v)
    {
        add(v.x);
        add(v.y);
        add(v.z);
    }
    void add(const sf::String& text)
    {
        const std::basic_string<sf::Uint32> points = text.toUtf32();
        // The length goes in before the characters, so a text cannot run into the value hashed
        // after it; an empty text still adds its zero.
        add(static_cast<int>(points.size()));
        hash = Fnv1a::add(hash, points.data(), points.size() * sizeof(sf::Uint32));
    }
};

} // namespace

std::uint64_t StateDigest::of(const Attempt& attempt)
{
    Hasher h;
    const Qorv::Hero& hero = *attempt.hero;
    h.add(hero.position);
    h.add(hero.heading);
    h.add(hero.pose);
    h.add(hero.realm);
    for (const float life : hero.life)
        h.add(life);
    h.add(hero.attackPending);
    h.add(hero.push);
    h.add(hero.tuskPieces);
    for (const Animation* a : {&hero.walk, &hero.idle, &hero.attack, &hero.hurt})
    {
        h.add(a->position);
        h.add(a->playing);
    }
    for (const auto& [id, creature] : attempt.enemies->creatures)
    {
        h.add(id);
        h.add(creature->type);
        h.add(creature->position);
        h.add(creature->health);
    }
    const Qorv::ParticleMgr& effects = *attempt.particles;
    h.add(effects.nextId);
    for (const auto& [id, place] : effects.positions)
    {
        h.add(id);
        h.add(place);
    }
    for (const auto& [id, left] : effects.lifetimes)
        h.add(left);
    const Hud& hud = *attempt.hud;
    h.add(hud.text.getString());
    h.add(hud.pinned);
    h.add(hud.timeLeftMs);
    h.add(hud.boxOffset);
    h.add(hud.linesShown);
    h.add(attempt.storyStep);
    return h.hash;
}
