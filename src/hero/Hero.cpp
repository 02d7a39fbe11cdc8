/*
 * Builds the hero's four animations and switches between standing and walking as movement steps
 * arrive. The integer pose ties it together: move sets it to Idle or Walk, other code can write it
 * directly, and poseAnimation turns it into the animation to draw.
 */
#include "hero/Hero.h"

#include "resources/ResourceIds.h"

namespace Qorv
{
namespace
{

/// The strip of `pose`: 32 x 64 frames at 2 frames per 100 ms; the thrust and
/// the flinch play once, the flinch at a quarter of the speed.
AnimationStrip poseStrip(Pose pose)
{
    AnimationStrip strip;
    strip.frameWidth = 32;
    strip.frameHeight = 64;
    strip.speed = 2.0f;
    switch (pose)
    {
    case Idle:
        strip.picture = Res::HeroIdle;
        break;
    case Walk:
        strip.picture = Res::HeroWalk;
        break;
    case Attack:
        strip.picture = Res::HeroAttack;
        strip.oneShot = true;
        break;
    case Hurt:
        strip.picture = Res::HeroHurt;
        strip.speed = 0.5f;
        strip.oneShot = true;
        break;
    }
    return strip;
}

} // namespace

Hero::Hero(ResourceCache& cache, float initialLife)
    : life{initialLife, initialLife, initialLife},
      walk(poseStrip(Walk), cache),
      idle(poseStrip(Idle), cache),
      attack(poseStrip(Attack), cache),
      hurt(poseStrip(Hurt), cache),
      position(0.f, 0.f), heading(0.f), pose(Idle), realm(0), attackPending(false), push(0.f, 0.f),
      tuskPieces(0)
{
    // Both sprites of an animation get the same origin and scale, so they stay aligned with each
    // other.
    for (Animation* a : {&walk, &idle, &attack, &hurt})
    {
        a->currentSprite.setOrigin(0.5f, 0.5f);
        a->nextSprite.setOrigin(0.5f, 0.5f);
        a->currentSprite.setScale(3.0f, 2.0f);
        a->nextSprite.setScale(3.0f, 2.0f);
    }
    position = StartPosition;
}

void Hero::move(sf::Vector2f step)
{
    // Returning here leaves the pose untouched too; the first call after both one-shots finish,
    // even with a zero step, replaces Attack or Hurt.
    if (!attack.finished || !hurt.finished)
        return;
    if (step.x == 0.f && step.y == 0.f)
    {
        walk.stop();
        idle.play();
        pose = Idle;
    }
    else
    {
        walk.play();
        idle.stop();
        pose = Walk;
    }
    // The step is added in world axes, without being turned by heading.
    position.x += step.x;
    position.y += step.y;
}

const Animation& Hero::poseAnimation() const
{
    switch (pose)
    {
    case Walk:
        return walk;
    case Attack:
        return attack;
    case Hurt:
        return hurt;
    // Idle and any value outside the enum end here, so the reference is always valid.
    default:
        return idle;
    }
}

} // namespace Qorv
