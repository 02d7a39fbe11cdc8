// What an animation is made of: which picture, how it is cut, how it plays.
#pragma once

/// The description an Animation is built from. Fill it by field name, e.g.
///     AnimationStrip strip;
///     strip.picture = Res::Orb;
///     strip.frameWidth = strip.frameHeight = 32;
/// Fields left alone keep the values below: a loop about the frame's centre.
struct AnimationStrip
{
    int picture = 0;      ///< resource id of the strip, its frames stacked from the top
    int frameWidth = 0;   ///< frame width in texture pixels
    int frameHeight = 0;  ///< frame height in texture pixels
    float speed = 1.0f;   ///< frames advanced per 100 ms
    bool oneShot = false; ///< stop at the end of the strip instead of wrapping
    int originX = -1;     ///< sprite origin in frame pixels; -1 means half the frame width
    int originY = -1;     ///< sprite origin in frame pixels; -1 means half the frame height
};
