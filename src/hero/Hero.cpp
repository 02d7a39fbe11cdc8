#include "hero/Hero.h"

namespace Qorv
{

Hero::Hero(ResourceCache& cache, float initialLife)
    : life{initialLife, initialLife, initialLife},
      walk(123, 32, 64, 2.0f, false, -1, -1, cache),
      idle(139, 32, 64, 2.0f, false, -1, -1, cache),
      attack(145, 32, 64, 2.0f, true, -1, -1, cache),
      hurt(151, 32, 64, 0.5f, true, -1, -1, cache),
      position(0.f, 0.f), heading(0.f), pose(Idle), realm(0), attackPending(false), push(0.f, 0.f),
      tuskPieces(0)
{
    for (Animation* a : {&walk, &idle, &attack, &hurt})
    {
        a->currentSprite.setOrigin(0.5f, 0.5f);
        a->nextSprite.setOrigin(0.5f, 0.5f);
        a->currentSprite.setScale(3.0f, 2.0f);
        a->nextSprite.setScale(3.0f, 2.0f);
    }
    position = sf::Vector2f(134.f, 8000.f);
}

void Hero::move(sf::Vector2f step)
{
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
    position.x += step.x;
    position.y += step.y;
}

Animation& Hero::poseAnimation()
{
    switch (pose)
    {
    case Walk:
        return walk;
    case Attack:
        return attack;
    case Hurt:
        return hurt;
    default:
        return idle;
    }
}

} // namespace Qorv
