// The player's character: place, heading, realm lives and its four poses.
#pragma once

#include "assets/Animation.h"

#include <SFML/System/Vector2.hpp>

class ResourceCache;

namespace Qorv
{

/// Which of the hero's animations is drawn.
enum Pose
{
    Idle = 0,
    Walk = 1,
    Attack = 2,
    Hurt = 3
};

/// The hero of one attempt. Other steps of the frame write its fields directly;
/// the hero itself only builds its animations and takes one movement step.
class Hero
{
public:
    /// Builds the four animations and sets the start values, every realm life
    /// to `initialLife`.
    Hero(ResourceCache& cache, float initialLife);

    /// Where every attempt's hero starts: map column 4, row 250, in the start room.
    static inline const sf::Vector2f StartPosition{134.f, 8000.f};

    /// One step on the ground plane (step.x along world x, step.y along world z);
    /// ignored while an attack or a hurt is playing. A zero step means standing.
    void move(sf::Vector2f step);

    /// The animation drawn for the current pose.
    const Animation& poseAnimation() const;

    float life[3];          ///< life left in Darkness, Shadow and Chaos
    Animation walk;         ///< walking
    Animation idle;         ///< standing
    Animation attack;       ///< tusk thrust, one-shot
    Animation hurt;         ///< struck by a creature, one-shot
    sf::Vector2f position;  ///< x = world x, y = world z
    float heading;          ///< facing angle in radians
    int pose;               ///< Pose drawn
    int realm;              ///< Realm the hero is in
    bool attackPending;     ///< the current attack has not hit anything yet
    sf::Vector2f push;      ///< knock-back step (x, z)
    int tuskPieces;         ///< tusk pieces collected
};

} // namespace Qorv
