// The mixer: the voice rules as a table of requests, the real mixer on the
// embedded clips (its pool never grows, a clip that fails is named once), and
// the listener's axes against the picture's.
#include "OpenFloor.h"

#include "assets/MusicLibrary.h"
#include "assets/ResourceBytes.h"
#include "assets/SoundEffects.h"
#include "assets/SoundMixer.h"
#include "creatures/EnemyMgr.h"
#include "resources/ResourceIds.h"
#include "world/DrawingSpace.h"

#include <SFML/Audio/Listener.hpp>

#include <algorithm>

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using Outcome = VoicePool::Outcome;

/// One request to a pool of three voices and what it must come to.
struct Request
{
    // The effect's number, the time it is asked for and how long it would sound. Request and
    // length are separate, so a voice started at 120 for 500 is busy until 620.
    int effect, atMs, lengthMs;
    float distance;
    int maxCopies, holdOffMs;
    Outcome outcome;
    // The voice granted, counted from 0, or -1 when the request is held off or dropped.
    int voice;
};

TEST(VoicePoolTest, RequestsStartAreHeldOffStealAndDropOnAPoolThatNeverGrows)
{
    // The rows share one pool and run in time order, so each outcome depends on the rows before
    // it. Voice 2, for example, is taken at 130, then stolen at 140, 150 and 200, and so is busy
    // until 700. Changing or moving one row can change the results of the later ones.
    const Request requests[] = {
        {0, 0, 500, 0.f, 2, 50, Outcome::Started, 0},
        {0, 20, 500, 0.f, 2, 50, Outcome::HeldOff, -1},   // within the hold-off
        {0, 60, 500, 0.f, 2, 50, Outcome::Started, 1},    // the second copy
        {0, 120, 500, 0.f, 2, 50, Outcome::Stolen, 0},    // a third replaces the oldest copy
        {1, 130, 500, 50.f, 1, 0, Outcome::Started, 2},   // the last free voice
        {2, 140, 500, 10.f, 1, 0, Outcome::Stolen, 2},    // all busy: the farthest gives way
        {3, 150, 500, 100.f, 1, 0, Outcome::Dropped, -1}, // farther than every one playing
        {4, 150, 500, 0.f, 1, 0, Outcome::Stolen, 2},     // the hero's own beats the farthest
        {4, 200, 500, 0.f, 1, 0, Outcome::Stolen, 2},     // its only copy restarts
        {3, 700, 500, 100.f, 1, 0, Outcome::Started, 0},  // voices 0 and 1 have ended by now
        {3, 1500, 500, 100.f, 1, 0, Outcome::Started, 0}, // all quiet again: the first voice
    };
    VoicePool pool(3);
    for (const Request& r : requests)
    {
        const VoicePool::Grant grant = pool.request(r.effect, sf::milliseconds(r.atMs), sf::milliseconds(r.lengthMs),
                                                    r.distance, r.maxCopies, sf::milliseconds(r.holdOffMs));
        EXPECT_EQ(grant.outcome, r.outcome) << "effect " << r.effect << " at " << r.atMs << " ms";
        EXPECT_EQ(grant.voice, r.voice) << "effect " << r.effect << " at " << r.atMs << " ms";
        EXPECT_EQ(pool.voices.size(), 3u);
    }
    // The last row started effect 3 at 1500 for 500 ms, so it still sounds at 1900 and would end
    // at 2000.
    EXPECT_TRUE(pool.playing(3, sf::milliseconds(1900)));
    // Silencing at 1600 falls inside that span, so the check after it can pass only if silence
    // ends the voice early.
    pool.silence(sf::milliseconds(1600));
    EXPECT_FALSE(pool.playing(3, sf::milliseconds(1600)));
}

/// The sounds now playing among the mixer's voices.
int playingVoices(const SoundMixer& mixer)
{
    int n = 0;
    // Walks the pool's voices and the extra ones for fading sounds alike, so a stolen sound still
    // counts until its fade is over.
    for (const sf::Sound& voice : mixer.voices)
        n += voice.getStatus() == sf::Sound::Playing ? 1 : 0;
    return n;
}

TEST(SoundMixerTest, EveryClipDecodesAndABurstOfRequestsNeverNeedsMoreThanThePool)
{
    std::ostringstream errors;
    SoundMixer mixer(errors);
    ASSERT_TRUE(mixer.deviceOpen) << "the tests run on OpenAL's null output";
    EXPECT_EQ(errors.str(), "");
    for (int k = 0; k < SfxCount; ++k)
        EXPECT_TRUE(mixer.decoded[static_cast<std::size_t>(k)]) << k;

    // Every effect from many places, step after step: far more sounds than voices.
    int started = 0;
    // The 30 steps lie 16 ms apart and end at 464 ms. Each one asks for three copies of every
    // effect, at x 0, 10 and 20, with a z that differs per effect.
    for (int step = 0; step < 30; ++step)
    {
        SoundEvents events;
        for (int k = 0; k < SfxCount; ++k)
            for (int copy = 0; copy < 3; ++copy)
                events.push_back(placedSound(static_cast<Sfx>(k), sf::Vector3f(10.f * copy, 8.f, 5.f * k)));
        started += mixer.play(events, sf::milliseconds(16 * step));
        // Checked after every step, as a breach in the middle of the burst could be gone again by
        // its end.
        EXPECT_LE(playingVoices(mixer), SoundMixer::VoiceCount + SoundMixer::FadingVoices) << "stolen sounds fade out on voices of their own";
    }
    EXPECT_GT(started, SoundMixer::VoiceCount) << "voices are taken over, not only used once";
    EXPECT_GT(playingVoices(mixer), 0);
    // The time lies after the last step's 464 ms. The count must reach zero with the fading voices
    // included, so stopping the pool's voices alone would not do.
    mixer.stopAll(sf::milliseconds(500));
    EXPECT_EQ(playingVoices(mixer), 0);
}

TEST(SoundMixerTest, AClipThatFailsIsNamedOnceAndStaysSilentWhileTheOthersPlay)
{
    const int broken = Res::SfxThrust, missing = Res::SfxWound;
    // Static, so the pointer handed out by the loader below stays valid however long the mixer
    // holds it.
    static const char garbage[] = "not a sound at all";
    std::ostringstream errors;
    // The loader is called while the mixer is constructed, which is why the error text can be
    // compared before anything has been played.
    SoundMixer mixer(errors, [&](int id) {
        // The two failures differ in kind: here the loader throws, while the other id gets bytes
        // that no decoder accepts. Both must end in the same message and neither may escape the
        // constructor.
        if (id == missing)
            throw std::runtime_error("Failed to find resource.");
        if (id == broken)
            return Platform::EmbeddedBytes{reinterpret_cast<const unsigned char*>(garbage), sizeof garbage};
        return loadResourceBytes(id);
    });
    EXPECT_EQ(errors.str(), "Velmora: the sound effect of resource " + std::to_string(broken) +
                                " does not decode; it stays silent\n"
                                "Velmora: the sound effect of resource " +
                                std::to_string(missing) + " does not decode; it stays silent\n");
    // play returns how many sounds it started, so two silent effects give 0, and a silent one
    // beside a working one gives 1 below.
    EXPECT_EQ(mixer.play({heroSound(Sfx::Thrust), heroSound(Sfx::Wound)}, sf::Time::Zero), 0);
    EXPECT_EQ(mixer.play({heroSound(Sfx::Thrust), heroSound(Sfx::RealmChaos)}, sf::milliseconds(500)), 1);
    EXPECT_EQ(errors.str().find("Velmora", 200), std::string::npos) << "playing adds no more lines";
}

/// A mixer under which the title theme plays at half volume, the effects at
/// their default level.
class MusicLevelTest : public ::testing::Test
{
protected:
    MusicLevelTest()
    {
        music.loadTrack(Res::TitleTheme);
        levels.musicVolume = 50;
    }

    // Declared before the mixer, because members are built in this order and the mixer's
    // constructor already writes to this stream.
    std::ostringstream errors;
    SoundMixer mixer{errors};
    MusicLibrary music;
    AudioLevels levels;
};

TEST_F(MusicLevelTest, LevelsSetTheEffectsTheMusicAndTheMuteAndBigMomentsDuckTheMusic)
{
    levels.effectsVolume = 40;
    // The third argument tells whether dialogue is open, and the last is the time by which ducks
    // and fades are judged.
    mixer.apply(levels, music, false, sf::Time::Zero);
    // The listener's volume carries the mute alone. The effects level must not show up here, as it
    // would turn the music down too.
    EXPECT_EQ(sf::Listener::getGlobalVolume(), 100.f);
    EXPECT_FLOAT_EQ(music.tracks[Res::TitleTheme].getVolume(), 50.f);
    // play is given no levels, so the 40 expected below has to come from the apply before it.
    mixer.play({heroSound(Sfx::Thrust)}, sf::Time::Zero);
    const float thrust = soundEffect(Sfx::Thrust).volume;
    EXPECT_FLOAT_EQ(mixer.voices[0].getVolume(), thrust * 40.f * SoundMixer::MixGain);

    levels.effectsVolume = 100; // a change reaches the sounds already playing
    mixer.apply(levels, music, true, sf::Time::Zero);
    EXPECT_FLOAT_EQ(mixer.voices[0].getVolume(), thrust * 100.f * SoundMixer::MixGain);
    EXPECT_FLOAT_EQ(music.tracks[Res::TitleTheme].getVolume(), 50.f * SoundMixer::DuckedMusic) << "dialogue open";

    mixer.play({heroSound(Sfx::PieceFound)}, sf::milliseconds(100));
    // Dialogue is closed now, so the duck can only come from the piece found 100 ms earlier. It
    // has to run out by itself before the 5 s check.
    mixer.apply(levels, music, false, sf::milliseconds(200));
    EXPECT_FLOAT_EQ(music.tracks[Res::TitleTheme].getVolume(), 50.f * SoundMixer::DuckedMusic) << "a piece found";
    mixer.apply(levels, music, false, sf::seconds(5));
    EXPECT_FLOAT_EQ(music.tracks[Res::TitleTheme].getVolume(), 50.f) << "the moment has passed";

    levels.muted = true;
    mixer.apply(levels, music, false, sf::seconds(5));
    EXPECT_EQ(sf::Listener::getGlobalVolume(), 0.f);
    levels.muted = false;
    mixer.apply(levels, music, false, sf::seconds(5));
    EXPECT_EQ(sf::Listener::getGlobalVolume(), 100.f);
}

// Compares the music's volume with a curve that falls in a straight line from full to DipDepth
// over DipInMs, then climbs back over DipOutMs. The two halfway points catch a dip that jumps
// instead of sliding.
TEST_F(MusicLevelTest, AWoundOrAWarningBeatDipsTheMusicBrieflyAndOtherSoundsLeaveIt)
{
    const float deep = SoundMixer::DipDepth;
    const struct
    {
        int ms;
        // The part of the music's set level that is left: 1 is untouched, so 50 stays 50.
        float share;
    } dip[] = {{0, 1.f},
               {SoundMixer::DipInMs / 2, (1.f + deep) / 2.f},
               {SoundMixer::DipInMs, deep},
               {SoundMixer::DipInMs + SoundMixer::DipOutMs / 2, (1.f + deep) / 2.f},
               {SoundMixer::DipInMs + SoundMixer::DipOutMs, 1.f}};
    int second = 0;
    for (const Sfx warning : {Sfx::Wound, Sfx::ShadowWound, Sfx::LifeLow})
    {
        SCOPED_TRACE(static_cast<int>(warning));
        // The warnings start at 2, 4 and 6 s, which keeps each dip clear of the one before. The
        // sounds that must not dip follow at 8 s.
        const sf::Time start = sf::seconds(static_cast<float>(second += 2));
        ASSERT_EQ(mixer.play({heroSound(warning)}, start), 1);
        for (const auto& at : dip)
        {
            mixer.apply(levels, music, false, start + sf::milliseconds(at.ms));
            EXPECT_NEAR(music.tracks[Res::TitleTheme].getVolume(), 50.f * at.share, 0.01f) << at.ms << " ms";
        }
    }
    const sf::Time start = sf::seconds(static_cast<float>(second + 2));
    mixer.play({heroSound(Sfx::Thrust), heroSound(Sfx::RealmChaos)}, start);
    // Looks at the moment when a dip would be deepest, so even a wrongly started one could not be
    // missed.
    mixer.apply(levels, music, false, start + sf::milliseconds(SoundMixer::DipInMs));
    EXPECT_FLOAT_EQ(music.tracks[Res::TitleTheme].getVolume(), 50.f) << "not a warning";
}

TEST(SoundMixerTest, TheLimiterHoldsThePileUpOfADeathUnderItsCeilingAndLetsGoAfter)
{
    std::ostringstream errors;
    SoundMixer mixer(errors);
    MusicLibrary music;
    const AudioLevels levels;
    mixer.play({heroSound(Sfx::Thrust)}, sf::Time::Zero);
    EXPECT_EQ(mixer.limiterGain, 1.f) << "one sound alone is never held back";

    // The death step and the revival's first: the most the game starts at once, and more.
    const sf::Time death = sf::seconds(5);
    const SoundEvents pile{heroSound(Sfx::Wound), heroSound(Sfx::HeroDeath), heroSound(Sfx::Revival),
                           heroSound(Sfx::DialogueLine), heroSound(Sfx::Victory), heroSound(Sfx::GuardianFalls)};
    // Six different effects, so neither the copy limit nor the hold-off of any one effect gets in
    // the way. All must start, or the pile would be smaller than meant.
    ASSERT_EQ(mixer.play(pile, death), 6);
    // effectsPeak is the level before the limiter, which is why the loop below multiplies it by
    // limiterGain. Without a peak above the ceiling the rest would prove nothing.
    ASSERT_GT(mixer.effectsPeak(death), SoundMixer::EffectsCeiling) << "it would pile up past the ceiling";
    // The gain is already down when play returns, before any apply, so the pile's first moment is
    // held back as well.
    EXPECT_LT(mixer.limiterGain, 1.f);
    for (int ms = 0; ms <= 600; ms += 17)
    {
        const sf::Time now = death + sf::milliseconds(ms);
        mixer.apply(levels, music, false, now);
        // The factor 1.0001 allows for float rounding when the gain brings the peak exactly to the
        // ceiling.
        EXPECT_LE(mixer.effectsPeak(now) * mixer.limiterGain, SoundMixer::EffectsCeiling * 1.0001f) << ms << " ms";
    }
    for (const SoundEvent& event : pile)
        for (const sf::Sound& voice : mixer.voices)
        {
            // A voice does not say which effect it plays, so it is recognised by the address of
            // its clip's buffer.
            if (voice.getBuffer() != &mixer.clips[static_cast<std::size_t>(event.effect)])
                continue;
            EXPECT_FLOAT_EQ(voice.getVolume(),
                            soundEffect(event.effect).volume * 100.f * SoundMixer::MixGain * mixer.limiterGain)
                << "every sound held back alike";
        }

    mixer.apply(levels, music, false, death + sf::seconds(4));
    EXPECT_EQ(mixer.limiterGain, 1.f) << "let go once the pile-up is over";
}

TEST(SoundMixerTest, AStolenSoundFadesOutOnAVoiceOfItsOwnWhileTheNewOnePlays)
{
    std::ostringstream errors;
    SoundMixer mixer(errors);
    MusicLibrary music;
    const AudioLevels levels;
    const int copies = soundEffect(Sfx::Thrust).maxCopies;
    // Asks for one thrust more than may sound at once, 70 ms apart to get past the hold-off. With
    // three copies allowed, the one at 210 ms steals from the one at 0.
    for (int k = 0; k <= copies; ++k)
        ASSERT_EQ(mixer.play({heroSound(Sfx::Thrust)}, sf::milliseconds(70 * k)), 1);
    const sf::Time stolen = sf::milliseconds(70 * copies);
    const sf::Sound& oldest = mixer.voices[0];
    // The first voice beyond the pool's own. The new copy starts here, so the stolen one can go on
    // fading where it is instead of being cut off.
    const sf::Sound& newest = mixer.voices[SoundMixer::VoiceCount];
    ASSERT_EQ(oldest.getStatus(), sf::Sound::Playing) << "still fading";
    EXPECT_EQ(newest.getStatus(), sf::Sound::Playing) << "the new copy on a fading voice";
    EXPECT_EQ(newest.getBuffer(), &mixer.clips[static_cast<std::size_t>(Sfx::Thrust)]);
    const float full = soundEffect(Sfx::Thrust).volume * 100.f * SoundMixer::MixGain;
    mixer.apply(levels, music, false, stolen + sf::milliseconds(SoundMixer::StealFadeMs / 2));
    // Half of the fade's time leaves half of the volume, so the fade is linear. The limiter's gain
    // applies to it as to the new copy.
    EXPECT_NEAR(oldest.getVolume(), full * mixer.limiterGain / 2.f, 0.01f);
    EXPECT_FLOAT_EQ(newest.getVolume(), full * mixer.limiterGain);
    mixer.apply(levels, music, false, stolen + sf::milliseconds(SoundMixer::StealFadeMs));
    EXPECT_EQ(oldest.getStatus(), sf::Sound::Stopped) << "free once faded";
    EXPECT_EQ(newest.getStatus(), sf::Sound::Playing);
}

TEST(SoundMixerTest, TheHerosSoundsSitAtTheListenerAndACreaturesWhereItIs)
{
    std::ostringstream errors;
    SoundMixer mixer(errors);
    // The listener's place is on the ground: the second number is the world's z, not its height.
    mixer.listen(sf::Vector2f(100.f, 200.f), 0.f);
    const sf::Vector3f at(130.f, 12.f, 150.f);
    ASSERT_EQ(mixer.play({heroSound(Sfx::Wound), placedSound(Sfx::TuskHit, at)}, sf::Time::Zero), 2);
    EXPECT_TRUE(mixer.voices[0].isRelativeToListener());
    // Relative to the listener, the origin is the listener's own place, so the hero's sounds stay
    // centred wherever the hero goes.
    EXPECT_EQ(mixer.voices[0].getPosition(), sf::Vector3f(0.f, 0.f, 0.f));
    EXPECT_FALSE(mixer.voices[1].isRelativeToListener());
    EXPECT_EQ(mixer.voices[1].getPosition(), at);
    // From (100, 200) to x 130 and z 150 is 30 and 50, about 58.3. The height of 12 is left out.
    EXPECT_FLOAT_EQ(mixer.pool.voices[1].distance, std::hypot(30.f, 50.f)) << "on the ground, from the hero";
    // Thrusts after each other's hold-off: the copies play at once, each at a pitch of its own.
    for (int k = 0; k < 3; ++k)
        mixer.play({heroSound(Sfx::Thrust)}, sf::milliseconds(2000 + 70 * k));
    std::vector<float> pitches;
    for (const sf::Sound& voice : mixer.voices)
        if (voice.getBuffer() == &mixer.clips[static_cast<std::size_t>(Sfx::Thrust)])
            pitches.push_back(voice.getPitch());
    ASSERT_EQ(pitches.size(), 3u);
    // PitchSpread is the full width of the range, so a pitch may stray by half of it to either
    // side of 1.
    for (const float pitch : pitches)
        EXPECT_NEAR(pitch, 1.f, SoundMixer::PitchSpread / 2.f);
    EXPECT_TRUE(pitches[0] != pitches[1] && pitches[1] != pitches[2]) << "the frequent ones vary";
}

/// Open floor with one creature ahead of the hero and to one side.
class ListenerAxesTest : public OpenFloor
{
protected:
    ListenerAxesTest() : OpenFloor(1000.f, 1000.f) {}
};

// Puts a creature left and right of the hero at several headings, and requires the side on the
// picture, taken from the built view, to match the side OpenAL hears, worked out from the
// listener's own vectors. One heading alone could hide a swapped or mirrored axis.
TEST_F(ListenerAxesTest, ACreatureOnThePicturesRightIsOnTheListenersRight)
{
    std::ostringstream errors;
    SoundMixer mixer(errors);
    for (const float heading : {0.f, 0.8f, 1.57f, 3.f, -2.2f})
        for (const float side : {-1.f, 1.f})
        {
            const sf::Vector2f ahead = SoundMixer::facing(heading), right = SoundMixer::rightOf(heading);
            hero().heading = heading;
            // The heading is held in two places. Both are set, so the picture and the axes above
            // agree.
            world().heroAsPlaced.heading = heading;
            enemies().creatures.clear();
            // Emptied along with the creatures, so the one from the previous round is not left
            // standing in a cell.
            world().creatureGrid.assign(world().creatureGrid.size(), nullptr);
            // 120 ahead and 40 aside is about 18 degrees off the line of sight: clearly to one
            // side, yet still in the picture. The y of this ground point is the world's z.
            const sf::Vector2f p = sf::Vector2f(1000.f, 1000.f) + ahead * 120.f + right * (side * 40.f);
            const auto creature = enemies().spawnAt(sf::Vector3f(p.x, 8.f, p.y), Spiderling);
            creature->registerAt(world());
            attempt->view.build(world());
            const auto& items = attempt->view.items;
            // The view's items are matched by their animation's address, which picks out this
            // creature from whatever else is drawn.
            const auto drawn = std::find_if(items.begin(), items.end(),
                                            [&](const auto& item) { return item.animation == creature->animation.get(); });
            ASSERT_NE(drawn, items.end()) << "the creature is drawn";
            const float screenX = drawn->at.x;
            const bool onScreenRight = screenX > static_cast<float>(DrawingSpace::Width) / 2.f;
            EXPECT_EQ(onScreenRight, side > 0.f) << "heading " << heading << ", screen x " << screenX;

            // OpenAL's right is the listener's direction crossed with its up vector.
            mixer.listen(hero().position, heading);
            const sf::Vector3f d = sf::Listener::getDirection(), up = sf::Listener::getUpVector();
            // For example, direction (0, 0, -1) with up (0, 1, 0) gives (1, 0, 0), so looking
            // along -z puts +x on the right.
            const sf::Vector3f earRight(d.y * up.z - d.z * up.y, d.z * up.x - d.x * up.z, d.x * up.y - d.y * up.x);
            const sf::Vector3f ear = sf::Listener::getPosition();
            const sf::Vector3f toCreature = creature->position - ear;
            // Only the sign of this product matters: positive means the creature lies on the right
            // ear's side.
            const float heardRight = toCreature.x * earRight.x + toCreature.y * earRight.y + toCreature.z * earRight.z;
            const float heardAhead = toCreature.x * d.x + toCreature.z * d.z;
            EXPECT_EQ(heardRight > 0.f, side > 0.f) << "heading " << heading;
            // If direction and up were both reversed, their cross product would stay the same and
            // the check of sides would still pass. This one would fail.
            EXPECT_GT(heardAhead, 0.f) << "heading " << heading;
        }
}

} // namespace
