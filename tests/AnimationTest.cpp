/*
 * Checks how an animation turns time into a position along its strip, and that position into two
 * overlaid frames. Some tests set the position by hand and apply it; the others play the animation
 * and feed it absolute time stamps, where the first update only sets the starting time. The strips
 * come from real pictures through the cache, so the expected frame counts depend on those
 * pictures' sizes.
 */
#include "assets/Animation.h"
#include "assets/ResourceCache.h"
#include "resources/ResourceIds.h"

#include <gtest/gtest.h>

namespace
{

sf::Time ms(int m)
{
    return sf::milliseconds(m);
}

/// A looping strip of `picture` in `width` x `height` frames, `speed` frames per 100 ms.
AnimationStrip loop(int picture, int width, int height, float speed)
{
    // Fields not set here keep the strip's defaults, among them the origin and the one-shot flag.
    AnimationStrip strip;
    strip.picture = picture;
    strip.frameWidth = width;
    strip.frameHeight = height;
    strip.speed = speed;
    return strip;
}

/// The same strip played once.
AnimationStrip once(int picture, int width, int height, float speed)
{
    AnimationStrip strip = loop(picture, width, height, speed);
    strip.oneShot = true;
    return strip;
}

// A position with the frame tops and the alpha it must give; tops are in pixels down the strip.
struct FrameCase
{
    float position;
    int currentTop;
    int nextTop;
    int nextAlpha;
};

TEST(Animation, CrossFadeFollowsThePosition)
{
    ResourceCache cache;
    Animation walk(loop(Res::HeroWalk, 32, 64, 2.0f), cache); // 9 frames
    // The whole part of the position picks the frame and the fraction sets the next frame's alpha,
    // cut to an integer. For 2.5 the top is 2 * 64 = 128 and the alpha 0.5 * 255 = 127.5, so 127;
    // for 3.999 it is 254.7, so 254.
    const FrameCase cases[] = {
        {0.0f, 0, 64, 0},
        {2.0f, 128, 192, 0},
        {2.5f, 128, 192, 127},
        {8.5f, 512, 0, 127}, // the last frame blends into frame 0
        {3.999f, 192, 256, 254},
    };
    for (const FrameCase& c : cases)
    {
        SCOPED_TRACE(c.position);
        walk.position = c.position;
        walk.applyFrame();
        EXPECT_EQ(walk.currentSprite.getTextureRect(), sf::IntRect(0, c.currentTop, 32, 64));
        EXPECT_EQ(walk.nextSprite.getTextureRect(), sf::IntRect(0, c.nextTop, 32, 64));
        EXPECT_EQ(walk.currentSprite.getColor(), sf::Color(255, 255, 255, 255));
        EXPECT_EQ(walk.nextSprite.getColor().a, c.nextAlpha);
    }
}

TEST(Animation, SingleFrameStripShowsFrameZeroTwice)
{
    ResourceCache cache;
    Animation beast(loop(Res::Beast, 320, 205, 0.8f), cache);
    EXPECT_EQ(beast.frameCount, 1);
    // With one frame, the frame after frame 0 is frame 0 again, so both sprites show the same
    // rectangle at any fraction.
    for (float p : {0.0f, 0.4f, 0.99f})
    {
        beast.position = p;
        beast.applyFrame();
        EXPECT_EQ(beast.currentSprite.getTextureRect(), sf::IntRect(0, 0, 320, 205));
        EXPECT_EQ(beast.nextSprite.getTextureRect(), sf::IntRect(0, 0, 320, 205));
    }
}

TEST(Animation, LoopWrapsToExactlyZero)
{
    ResourceCache cache;
    Animation idle(loop(Res::HeroIdle, 32, 64, 2.0f), cache); // 2 frames
    idle.play();
    idle.update(ms(1000)); // the first update only records the time
    EXPECT_EQ(idle.position, 0.f);
    // Each 16 ms at 2 frames per 100 ms adds 0.32. The seventh step would reach 2.24, past the 2
    // frames, and must give 0, not the remainder 0.24.
    const float expected[] = {0.32f, 0.64f, 0.96f, 1.28f, 1.6f, 1.92f, 0.0f};
    for (int k = 0; k < 7; ++k)
    {
        idle.update(ms(1000 + 16 * (k + 1)));
        EXPECT_NEAR(idle.position, expected[k], 1e-5f) << "update " << k + 1;
    }
    // The loop above allows a tolerance; this one demands the exact value.
    EXPECT_EQ(idle.position, 0.0f);
    EXPECT_TRUE(idle.playing);

    // However large the step, a loop restarts at exactly 0.
    idle.update(ms(900000));
    EXPECT_EQ(idle.position, 0.0f);
}

TEST(Animation, TruncatedMillisecondsAndStoppedTimeKeeping)
{
    ResourceCache cache;
    Animation orb(loop(Res::Orb, 32, 32, 1.0f), cache);
    orb.update(sf::microseconds(0));
    orb.update(sf::microseconds(16999)); // stopped: time is recorded, nothing moves
    EXPECT_EQ(orb.position, 0.f);
    orb.play();
    // The difference between stamps is cut, not each stamp: 33998 - 16999 = 16999 us gives 16 ms.
    // Cutting the stamps first would give 33 - 16 = 17 ms and a position of 0.17.
    orb.update(sf::microseconds(16999 + 16999)); // 16 whole ms
    EXPECT_FLOAT_EQ(orb.position, 0.16f);
}

TEST(Animation, OneShotEndsWithoutTouchingTheSprites)
{
    ResourceCache cache;
    Animation thrust(once(Res::HeroAttack, 32, 64, 2.0f), cache); // 5 frames
    thrust.play();
    thrust.update(ms(0));
    thrust.update(ms(240)); // position 4.8
    ASSERT_FLOAT_EQ(thrust.position, 4.8f);
    // Taken before the ending update, to show that the last picture stays on the sprites after the
    // position has gone back to 0.
    const sf::IntRect lastCurrent = thrust.currentSprite.getTextureRect();
    const sf::Color lastNext = thrust.nextSprite.getColor();
    // 256 ms would be position 5.12, past the 5 frames, so this update ends the strip.
    thrust.update(ms(256));
    EXPECT_EQ(thrust.position, 0.f);
    EXPECT_FALSE(thrust.playing);
    EXPECT_TRUE(thrust.finished);
    EXPECT_EQ(thrust.currentSprite.getTextureRect(), lastCurrent);
    EXPECT_EQ(thrust.nextSprite.getColor(), lastNext);
}

TEST(Animation, PlayKeepsThePositionStopRewinds)
{
    ResourceCache cache;
    Animation walk(loop(Res::HeroWalk, 32, 64, 2.0f), cache);
    // An animation that has never been played already counts as finished.
    EXPECT_TRUE(walk.finished);
    EXPECT_FALSE(walk.playing);
    walk.play();
    walk.update(ms(0));
    walk.update(ms(100));
    ASSERT_FLOAT_EQ(walk.position, 2.0f);
    // Calling play again while playing must not restart the strip.
    walk.play();
    EXPECT_FLOAT_EQ(walk.position, 2.0f);
    walk.stop();
    EXPECT_EQ(walk.position, 0.f);
    EXPECT_TRUE(walk.finished);
    EXPECT_FALSE(walk.playing);
}

TEST(Animation, SharesTheCachesSharpTextureAndOrigin)
{
    ResourceCache cache;
    Animation splash(once(Res::Splash, 32, 32, 2.0f), cache);
    Animation secondSplash(once(Res::Splash, 32, 32, 2.0f), cache);
    AnimationStrip bubbleStrip = once(Res::Bubble, 64, 64, 1.0f);
    // An explicit origin must be used as given; the splash strip sets none and is expected to get
    // the middle of its 32 x 32 frame, (16, 16).
    bubbleStrip.originX = 28;
    bubbleStrip.originY = 32;
    Animation bubble(bubbleStrip, cache);
    const sf::Texture* strip = &cache.getStripTexture(Res::Splash);
    EXPECT_EQ(splash.texture, strip);
    // Two animations of one picture must point at the same texture object, so addresses are
    // compared, not contents.
    for (const sf::Sprite* sprite : {&splash.currentSprite, &splash.nextSprite, &secondSplash.currentSprite})
        EXPECT_EQ(sprite->getTexture(), strip);
    EXPECT_FALSE(strip->isSmooth());
    EXPECT_NE(bubble.texture, strip);
    // The smooth texture of the same picture is another one, left smooth.
    EXPECT_NE(&cache.getTexture(Res::Splash), strip);
    EXPECT_TRUE(cache.getTexture(Res::Splash).isSmooth());
    EXPECT_EQ(splash.currentSprite.getOrigin(), sf::Vector2f(16.f, 16.f));
    EXPECT_EQ(bubble.nextSprite.getOrigin(), sf::Vector2f(28.f, 32.f));
    EXPECT_EQ(splash.frameCount, 3);
    EXPECT_EQ(bubble.frameCount, 2);
}

} // namespace
