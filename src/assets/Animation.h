// A vertical frame strip played as two cross-fading sprites.
#pragma once

#include "assets/AnimationStrip.h"

#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Time.hpp>

class ResourceCache;

/// Plays a strip of frames stacked vertically: `currentSprite` shows the frame
/// under the fractional `position`, `nextSprite` fades the following frame in
/// over it. The owner positions, scales and draws both sprites. The sprites
/// show the cache's texture of the strip, shared by every animation of it.
class Animation
{
public:
    /// Builds the animation `strip` describes, on the cache's texture of its
    /// picture: the cache must outlive the animation.
    Animation(const AnimationStrip& strip, ResourceCache& cache);

    /// Advances to the time stamp `now`; the first call only records the time.
    bool update(sf::Time now);
    /// Sets both sprites' rectangles and colours from `position`.
    void applyFrame();
    /// Starts (or resumes) playback without rewinding.
    void play();
    /// Stops playback and rewinds to frame 0.
    void stop();

    int frameWidth;          ///< frame width in texture pixels
    int frameHeight;         ///< frame height in texture pixels
    float speed;             ///< frames advanced per 100 ms
    float position;          ///< fractional frame position, 0 <= position < frameCount
    int frameCount;          ///< picture height / frameHeight
    bool playing;            ///< update advances position
    bool oneShot;            ///< stop at the end of the strip instead of wrapping
    bool finished;           ///< not running (after construction or a finished one-shot run)
    bool firstUpdate;        ///< the next update only records the time
    sf::Time lastTime;       ///< time stamp of the previous update
    const sf::Texture* texture; ///< the cache's sharp texture of the strip
    sf::Sprite currentSprite; ///< the frame under position, opaque
    sf::Sprite nextSprite;   ///< the following frame, fading in
};
