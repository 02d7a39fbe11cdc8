#include "app/Attempt.h"

#include "app/HeroControl.h"
#include "app/StoryScript.h"

Attempt::Attempt(ResourceCache& resources, TextCache& texts, sf::Shader& terrain_, sf::Shader& sky_, int attemptCount_,
                 Submission submission_)
    : terrain(terrain_), sky(sky_), attemptCount(attemptCount_), submission(submission_), heading(0.f), storyStep(0), linesHeard(0),
      begun(false), deathHeard(false)
{
    hero = std::make_shared<Qorv::Hero>(resources, 1.0f);
    particles = std::make_unique<Qorv::ParticleMgr>(resources);
    hud = std::make_unique<Hud>(resources, texts, hero);
    enemies = std::make_unique<Qorv::EnemyMgr>(resources, *particles, *hud);
    world = std::make_unique<World>(resources, texts, *particles);
    world->setHero(hero);
    for (Animation* a : {&hero->walk, &hero->idle, &hero->attack, &hero->hurt})
    {
        a->currentSprite.setPosition(292.f, 280.f);
        a->nextSprite.setPosition(292.f, 280.f);
    }
    StoryScript::showOpening(attemptCount, *hud);
}

Attempt::~Attempt()
{
    world.reset();
    enemies.reset();
    hud.reset();
    particles.reset();
    hero.reset();
}

void Attempt::control(std::uint32_t actions)
{
    world->sounds.clear();
    HeroControl::controlStep(actions, heading, *hero, *world, *hud);
}

void Attempt::advance(sf::Time now, sf::RenderTarget* target, const std::function<void()>& beforeDrawing)
{
    StoryScript::step(now, attemptCount, storyStep, enemies->beastContactTime, *hud);
    hud->update(now);
    particles->update(now);
    HeroControl::projectileHitStep(*world, *particles, *enemies);
    enemies->update(now, *hero, *world);
    hero->walk.update(now);
    hero->idle.update(now);
    hero->attack.update(now);
    hero->hurt.update(now);
    HeroControl::realmUpkeep(*hero);
    world->place(now);
    listenForState(now);
    if (target)
    {
        world->render(*target, terrain, sky, submission, beforeDrawing);
        hud->draw(*target);
    }
    else
    {
        world->view.build(*world);
    }
}

void Attempt::runFrame(std::uint32_t actions, sf::Time now, sf::RenderTarget* target)
{
    control(actions);
    advance(now, target);
}

/// The sounds of what the step changed rather than did: the revival, a new
/// line in the box, the warning of low life and the death.
void Attempt::listenForState(sf::Time now)
{
    SoundEvents& sounds = world->sounds;
    if (!begun && attemptCount >= 2)
        sounds.push_back(heroSound(Sfx::Revival));
    begun = true;
    if (hud->linesShown != linesHeard)
        sounds.push_back(heroSound(Sfx::DialogueLine));
    linesHeard = hud->linesShown;
    if (dead())
    {
        if (!deathHeard)
            sounds.push_back(heroSound(Sfx::HeroDeath));
        deathHeard = true;
        return;
    }
    const float* life = hero->life;
    if (life[Darkness] >= LowLife && life[Shadow] >= LowLife && life[Chaos] >= LowLife)
        lowLifeBeat.reset();
    else if (!lowLifeBeat || (now - *lowLifeBeat).asMilliseconds() >= LowLifeBeatMs)
    {
        sounds.push_back(heroSound(Sfx::LifeLow));
        lowLifeBeat = now;
    }
}

bool Attempt::dead() const
{
    return HeroControl::deathTest(*hero);
}
