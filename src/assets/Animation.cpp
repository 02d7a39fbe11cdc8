/*
 * Turns elapsed time into a fractional frame position and shows it as two stacked sprites, the
 * upper one partly transparent. The constructor sets up frame 0 without playing, so update() moves
 * nothing until play() is called. While playing, update() advances the position and applyFrame()
 * derives both texture rectangles and the fade from it.
 */
#include "assets/Animation.h"

#include "assets/ResourceCache.h"

#include <cmath>

Animation::Animation(const AnimationStrip& strip, ResourceCache& cache)
    : frameWidth(strip.frameWidth), frameHeight(strip.frameHeight), speed(strip.speed), position(0.f), frameCount(0),
      playing(false), oneShot(strip.oneShot), finished(true), firstUpdate(false), lastTime(sf::Time::Zero),
      texture(&cache.getStripTexture(strip.picture))
{
    const int originX = strip.originX == -1 ? frameWidth / 2 : strip.originX;
    const int originY = strip.originY == -1 ? frameHeight / 2 : strip.originY;
    currentSprite.setOrigin(static_cast<float>(originX), static_cast<float>(originY));
    nextSprite.setOrigin(static_cast<float>(originX), static_cast<float>(originY));
    currentSprite.setTexture(*texture, false);
    nextSprite.setTexture(*texture, false);
    // Integer division drops a partial frame at the bottom: a picture 100 high with frames of 32
    // gives 3.
    frameCount = static_cast<int>(texture->getSize().y / static_cast<unsigned>(frameHeight));
    applyFrame();
    firstUpdate = true;
}

bool Animation::update(sf::Time now)
{
    if (firstUpdate)
    {
        lastTime = now;
        firstUpdate = false;
    }
    if (playing)
    {
        const int ms = (now - lastTime).asMilliseconds();
        const float delta = (speed * static_cast<float>(ms)) / 100.0f;
        position += delta;
        bool ended = false;
        if (position >= static_cast<float>(frameCount))
        {
            position = 0.f;
            if (oneShot)
            {
                playing = false;
                finished = true;
                ended = true;
            }
        }
        // A one-shot that has just ended keeps its sprites as last set, although position is
        // already 0.
        if (!ended)
            applyFrame();
    }
    // Recorded while stopped too, so that a later play() does not jump ahead by the time spent
    // stopped.
    lastTime = now;
    return true;
}

void Animation::applyFrame()
{
    float next = std::ceil(position);
    if (next == position)
        next = position + 1.f;
    const float cur = std::floor(position);
    const float frac = next - position;
    if (next >= static_cast<float>(frameCount))
        next = 0.f;
    currentSprite.setTextureRect(
        sf::IntRect(0, static_cast<int>(static_cast<float>(frameHeight) * cur), frameWidth, frameHeight));
    nextSprite.setTextureRect(
        sf::IntRect(0, static_cast<int>(static_cast<float>(frameHeight) * next), frameWidth, frameHeight));
    currentSprite.setColor(sf::Color(255, 255, 255, 255));
    // At position 2.25, frac is 0.75 and alpha 63; at exactly 2, frac is 1 and frame 3 is
    // invisible.
    const int alpha = static_cast<int>((1.f - frac) * 255.f);
    nextSprite.setColor(sf::Color(255, 255, 255, static_cast<sf::Uint8>(alpha & 0xFF)));
}

void Animation::play()
{
    playing = true;
    finished = false;
}

void Animation::stop()
{
    playing = false;
    finished = true;
    position = 0.f;
}
