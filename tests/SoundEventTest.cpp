// The sounds a step hands back: game situations on open floor, one step each,
// and the sound events of that step. The step itself plays nothing.
#include "OpenFloor.h"

#include "app/Hud.h"
#include "app/InputState.h"
#include "assets/SoundEvent.h"
#include "creatures/Enemy.h"
#include "creatures/EnemyMgr.h"
#include "hero/ParticleMgr.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace
{

const char* const SfxNames[SfxCount] = {"Thrust",      "TuskHit",       "OrbFired",     "OrbHit",
                                        "CreatureDeath", "GuardianArrives", "GuardianFalls", "Wound",
                                        "ShadowWound",  "LifeLow",       "RealmDarkness", "RealmShadow",
                                        "RealmChaos",   "PieceFound",    "Victory",      "HeroDeath",
                                        "Revival",      "DialogueLine",  "TitleLeft"};

/// "Thrust, TuskHit@(1000,8,1001)": what a list of events says, for the failure messages.
std::string describe(const SoundEvents& events)
{
    std::ostringstream out;
    for (std::size_t i = 0; i < events.size(); ++i)
    {
        const SoundEvent& e = events[i];
        out << (i ? ", " : "") << SfxNames[static_cast<int>(e.effect)];
        if (e.placed)
            out << "@(" << e.position.x << "," << e.position.y << "," << e.position.z << ")";
    }
    return out.str();
}

const float X = 1000.f, Z = 1000.f; // the hero's place
const int StepMs = 2000;            // the time of the step under test

class SoundEventTest;

/// One situation: what is set up before the step, the step's action bits, what is heard.
struct Situation
{
    const char* name;
    std::function<void(SoundEventTest&)> setUp;
    std::uint32_t actions;
    std::function<SoundEvents(SoundEventTest&)> heard;
};

/// The situation's name, for the test's messages.
void PrintTo(const Situation& s, std::ostream* os)
{
    *os << s.name;
}

/// Open floor at (X, Z) after the attempt's first step (its opening line heard).
class SoundEventTest : public OpenFloor, public ::testing::WithParamInterface<Situation>
{
public:
    SoundEventTest() : OpenFloor(X, Z) { attempt->runFrame(0, sf::milliseconds(16)); }
    using OpenFloor::attempt;
    using OpenFloor::enemies;
    using OpenFloor::hero;
    using OpenFloor::putHero;
    using OpenFloor::world;

    /// A creature of `type` standing at (X + dx, 8, Z + dz).
    std::shared_ptr<Qorv::Enemy> put(int type, float dx, float dz)
    {
        return enemies().spawnAt(sf::Vector3f(X + dx, 8.f, Z + dz), type);
    }
    /// The hero's thrust under way and not yet landed.
    void thrusting()
    {
        hero().attackPending = true;
        hero().attack.play();
        hero().attack.finished = true;
        hero().pose = Qorv::Attack;
    }
    /// Where the only creature of `type` stands.
    sf::Vector3f at(int type)
    {
        for (const auto& entry : enemies().creatures)
            if (entry.second->type == type)
                return entry.second->position;
        return sf::Vector3f();
    }
    std::shared_ptr<Qorv::Enemy> last;              ///< the creature a situation put down
    sf::Vector3f lastAt;                             ///< where it stood before the step
};

SoundEvents hero(const std::vector<Sfx>& effects)
{
    SoundEvents events;
    for (const Sfx e : effects)
        events.push_back(heroSound(e));
    return events;
}

TEST_P(SoundEventTest, TheStepHandsBackWhatItWantsHeard)
{
    const Situation& s = GetParam();
    s.setUp(*this);
    const SoundEvents heard = attempt->runFrame(s.actions, sf::milliseconds(StepMs));
    const SoundEvents expected = s.heard(*this);
    EXPECT_EQ(describe(heard), describe(expected));
    EXPECT_TRUE(heard == expected);
    EXPECT_TRUE(world().sounds.empty()) << "the step handed out all it wants heard";
}

using T = SoundEventTest;
auto nothing = [](T&) {};
auto none = [](T&) { return SoundEvents(); };
auto only = [](std::vector<Sfx> effects) { return [effects](T&) { return hero(effects); }; };
/// What the last creature put down sounds like, from where it stood.
auto fromLast = [](Sfx effect) { return [effect](T& t) { return SoundEvents{placedSound(effect, t.lastAt)}; }; };
auto realm = [](int r) { return [r](T& t) { t.hero().realm = r; }; };
/// A creature of `type` at (X + dx, Z) whose life has run out.
auto dying = [](int type, float dx) {
    return [type, dx](T& t) {
        t.last = t.put(type, dx, 0.f);
        t.last->health = 0.f;
        t.lastAt = t.last->position;
    };
};

INSTANTIATE_TEST_SUITE_P(
    Situations, SoundEventTest,
    ::testing::Values(
        Situation{"quiet", nothing, 0, none},
        Situation{"thrust", nothing, ActAttack, only({Sfx::Thrust})},
        Situation{"held_thrust", [](T& t) { t.hero().attack.play(); }, ActAttack, none},
        Situation{"thrust_in_chaos", realm(Chaos), ActAttack, only({Sfx::OrbFired, Sfx::Thrust})},
        Situation{"no_thrust_in_shadow", realm(Shadow), ActAttack, none},
        Situation{"thrust_that_strikes",
                  [](T& t) {
                      t.thrusting();
                      t.last = t.put(Spiderling, 1.f, 0.f);
                      t.lastAt = t.last->position;
                  },
                  0, fromLast(Sfx::TuskHit)},
        Situation{"creature_dies", dying(Spiderling, 30.f), 0, fromLast(Sfx::CreatureDeath)},
        Situation{"orb_strikes",
                  [](T& t) {
                      t.last = t.put(Spiderling, 0.f, -40.f);
                      t.lastAt = t.last->position;
                      Qorv::ParticleMgr& effects = *t.attempt->particles;
                      const int orb = effects.spawn(t.lastAt, Orb, 2000);
                      t.world().velocities[orb] = sf::Vector3f(0.f, 0.1f, -5.f);
                  },
                  0, fromLast(Sfx::OrbHit)},
        Situation{"wound", [](T& t) { t.put(Spiderling, 1.f, 0.f); }, 0, only({Sfx::Wound})},
        Situation{"wound_in_shadow",
                  [](T& t) {
                      t.hero().realm = Shadow;
                      t.put(Spiderling, 1.f, 0.f);
                  },
                  0, only({Sfx::ShadowWound})},
        Situation{"wound_within_a_second_of_the_last",
                  [](T& t) {
                      t.enemies().lastHurtTime = sf::milliseconds(StepMs - 500);
                      t.put(Spiderling, 1.f, 0.f);
                  },
                  0, none},
        Situation{"killing_wound_in_shadow",
                  [](T& t) {
                      t.hero().realm = Shadow;
                      t.hero().life[Shadow] = 0.3f;
                      t.put(Spiderling, 1.f, 0.f);
                  },
                  0, only({Sfx::ShadowWound, Sfx::HeroDeath})},
        Situation{"into_chaos", nothing, ActChaos, only({Sfx::RealmChaos})},
        Situation{"into_shadow", nothing, ActShadow, only({Sfx::RealmShadow})},
        Situation{"into_darkness", realm(Chaos), ActDarkness, only({Sfx::RealmDarkness})},
        Situation{"darkness_again", nothing, ActDarkness, none},
        Situation{"piece_found", [](T& t) { t.put(TuskPiece, 1.f, 0.f); }, 0,
                  only({Sfx::PieceFound, Sfx::DialogueLine})},
        Situation{"third_piece",
                  [](T& t) {
                      t.hero().tuskPieces = 2;
                      t.put(TuskPiece, 1.f, 0.f);
                  },
                  0, only({Sfx::PieceFound, Sfx::Victory, Sfx::DialogueLine})},
        Situation{"guardian_comes_into_view",
                  [](T& t) {
                      t.lastAt = sf::Vector3f(X + 50.f, 16.f, Z);
                      t.world().spawnCandidates[BroodSpider] = t.lastAt;
                  },
                  0, fromLast(Sfx::GuardianArrives)},
        Situation{"guardian_falls", dying(WingedDemon, 60.f), 0, fromLast(Sfx::GuardianFalls)},
        Situation{"life_low_in_chaos", [](T& t) { t.hero().life[Chaos] = 0.2f; }, 0, only({Sfx::LifeLow})},
        Situation{"beast_speaks", [](T& t) { t.put(Beast, 1.f, 0.f); }, 0, only({Sfx::DialogueLine})},
        Situation{"the_same_words_again",
                  [](T& t) {
                      t.attempt->storyStep = 6; // the tutorial told: the Beast's words alone
                      t.put(Beast, 1.f, 0.f);
                      t.attempt->hud->setText(Qorv::EnemyMgr::bondText, 20000);
                      t.attempt->runFrame(0, sf::milliseconds(StepMs - 16));
                      t.putHero(X, Z); // back into the Beast after its push
                  },
                  0, none}),
    [](const ::testing::TestParamInfo<Situation>& info) { return std::string(info.param.name); });

/// Open floor after the first step, for the sounds that run over several steps.
class SoundStepsTest : public OpenFloor
{
protected:
    SoundStepsTest() : OpenFloor(X, Z) {}
    /// The sounds of one step at `ms`.
    std::string step(int ms)
    {
        return describe(attempt->runFrame(0, sf::milliseconds(ms)));
    }
};

TEST_F(SoundStepsTest, TheOpeningLineIsHeardInTheFirstStepAndARevivalBeforeIt)
{
    EXPECT_EQ(step(16), "DialogueLine");
    EXPECT_EQ(step(33), "");
    attempt = game.startAttempt(2);
    world().tiles.assign(World::GridCells, 0);
    enemies().creatures.clear();
    EXPECT_EQ(step(16), "Revival, DialogueLine");
    EXPECT_EQ(step(33), "");
}

TEST_F(SoundStepsTest, LowLifeBeatsSlowlyUntilItRecoversAndTheDeathIsHeardOnce)
{
    step(16);
    hero().life[Darkness] = 0.24f;
    const int beat = Attempt::LowLifeBeatMs;
    EXPECT_EQ(step(1000), "LifeLow");
    EXPECT_EQ(step(1016), "");
    EXPECT_EQ(step(1000 + beat - 16), "");
    EXPECT_EQ(step(1000 + beat), "LifeLow");
    hero().life[Darkness] = 0.25f; // recovered: the warning stops, and starts afresh
    EXPECT_EQ(step(1000 + beat + 16), "");
    hero().life[Shadow] = 0.1f;
    EXPECT_EQ(step(1000 + beat + 32), "LifeLow");
    hero().life[Shadow] = 0.f;
    EXPECT_EQ(step(1000 + 2 * beat + 32), "HeroDeath");
    EXPECT_EQ(step(1000 + 2 * beat + 48), "") << "the death is heard once, and no warning after it";
}

} // namespace
