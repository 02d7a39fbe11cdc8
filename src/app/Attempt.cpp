/*
 * Builds one life of the hero and drives it step by step. A step applies the action bits first,
 * then advances the story, overlay, effects, creatures and world. Sounds gather in the world's
 * outbox, which is emptied after each half of the step. The end of a step also records what the
 * view reads, so that drawing can blend between the last two records without touching the game.
 */
#include "app/Attempt.h"

#include "app/HeroControl.h"
#include "app/StoryScript.h"
#include "creatures/SpawnScan.h"

#include <iterator>

Attempt::Attempt(ResourceCache& resources, TextCache& texts, sf::Shader& terrain_, sf::Shader& sky_, int attemptCount_,
                 Submission submission_)
    : terrain(terrain_), sky(sky_), attemptCount(attemptCount_), submission(submission_), storyStep(0), linesHeard(0),
      begun(false), deathHeard(false)
{
    // The order matters: the overlay and the world share the hero, and the creatures are handed
    // the effects and the overlay, so those must exist first.
    hero = std::make_shared<Qorv::Hero>(resources, 1.0f);
    particles = std::make_unique<Qorv::ParticleMgr>(resources);
    hud = std::make_unique<Hud>(resources, texts, hero);
    enemies = std::make_unique<Qorv::EnemyMgr>(resources, *particles, *hud);
    world = std::make_unique<World>(resources, texts, *particles);
    world->setHero(hero);
    view.bindModels(world->voxelModels);
    for (Animation* a : {&hero->walk, &hero->idle, &hero->attack, &hero->hurt})
    {
        a->currentSprite.setPosition(292.f, 280.f);
        a->nextSprite.setPosition(292.f, 280.f);
    }
    StoryScript::showOpening(attemptCount, *hud);
    // Both records start equal, so a blended draw before the first step shows the opening state.
    later = viewState();
    earlier = later;
}

Attempt::~Attempt()
{
    // The reverse of creation, so the creatures go before the overlay and effects they were given.
    world.reset();
    enemies.reset();
    hud.reset();
    particles.reset();
    hero.reset();
}

SoundEvents Attempt::control(std::uint32_t actions)
{
    HeroControl::controlStep(actions, *hero, *world, *hud);
    return handOutSounds();
}

SoundEvents Attempt::advance(sf::Time now)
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
    SpawnScan::propose(*world);
    listenForState(now);
    hud->slideStep();
    // Recorded once the whole step has run, the overlay's slide included; the former latest record
    // becomes the start of the blend.
    earlier = std::move(later);
    later = viewState();
    return handOutSounds();
}

SoundEvents Attempt::runFrame(std::uint32_t actions, sf::Time now)
{
    SoundEvents heard = control(actions);
    SoundEvents more = advance(now);
    heard.insert(heard.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    return heard;
}

void Attempt::draw(sf::RenderTarget& target, const std::function<void()>& beforeDrawing, float between)
{
    // A whole step shows the world as it stands, whatever was done to it since.
    if (!(between < 1.f))
    {
        // A NaN fraction also ends up here, because its comparison is false.
        view.render(*world, target, terrain, sky, submission, beforeDrawing);
        hud->draw(target);
        return;
    }
    // With 0.25 the picture stands a quarter of the way from the earlier record to the later, so
    // it trails the game by part of a step.
    const ViewState shown = ViewState::blend(earlier, later, between);
    view.render(*world, shown, target, terrain, sky, submission, beforeDrawing);
    hud->draw(target, shown.boxOffset, shown.mapCorner);
}

ViewState Attempt::viewState() const
{
    return ViewState::after(*world, enemies->creatures, hud->boxOffset, hud->mapCorner());
}

/// The world's outbox of sounds, emptied for the next part of the step.
SoundEvents Attempt::handOutSounds()
{
    // Swapping with an empty list clears the outbox, so no sound is handed out twice.
    SoundEvents heard;
    heard.swap(world->sounds);
    return heard;
}

/// The sounds of what the step changed rather than did: the revival, a new
/// line in the box, the warning of low life and the death.
void Attempt::listenForState(sf::Time now)
{
    SoundEvents& sounds = world->sounds;
    if (!begun && attemptCount >= 2)
        sounds.push_back(heroSound(Sfx::Revival));
    begun = true;
    // Compares counts, so several new lines within one step make a single sound.
    if (hud->linesShown != linesHeard)
        sounds.push_back(heroSound(Sfx::DialogueLine));
    linesHeard = hud->linesShown;
    if (dead())
    {
        // Sounds once per attempt; the return below also silences the low life warning after
        // death.
        if (!deathHeard)
            sounds.push_back(heroSound(Sfx::HeroDeath));
        deathHeard = true;
        return;
    }
    // One realm under 0.25 is enough to warn. The first beat comes at once; after a beat at 10.0
    // s, a step at 11.4 s is silent and one at 11.5 s beats again. Recovery in all three realms
    // clears the timer.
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
