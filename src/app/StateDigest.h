// One number for the state of an attempt, to tell two plays of it apart.
#pragma once

#include <cstdint>

class Attempt;

/// A 64-bit FNV-1a hash of what the steps change in an attempt: the hero
/// (place, heading, pose, realm, lives, attack, knock-back, pieces), every
/// creature (id, type, place, health), every effect (id, place, time left),
/// the overlay's text and countdowns and the story's progress. Numbers are
/// hashed by their bits, so the least difference in a float shows.
class StateDigest
{
public:
    /// The digest of `attempt` as its last step left it.
    static std::uint64_t of(const Attempt& attempt);
};
