// Where creatures may wake: the spawn tiles the player can see.
#pragma once

class World;

/// Walks the samples the view would draw from the hero's pose as placed and,
/// for each creature type, proposes the first spawn tile met for it, at most
/// once every half second a type; the creatures' next step turns proposals
/// into creatures. So creatures crawl out where the player can see them,
/// whether or not a picture is drawn.
class SpawnScan
{
public:
    /// The milliseconds a creature type waits between two proposals.
    static constexpr int ProposalGapMs = 500;

    /// Proposes this step's candidates into `world.spawnCandidates`.
    static void propose(World& world);
    /// The creature type that the spawn tile `model` proposes at the integer
    /// world point (xi, zi): the guardian whose lair it is, or else the tile's creature.
    static int typeAt(int model, int xi, int zi);
};
