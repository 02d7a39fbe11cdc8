// Turns smooth supersampled drawings into crisp small frames: the game shows
// its sprites unfiltered and stretched, so hard edges read better than soft.
#pragma once

#include "Canvas.h"

namespace Art
{

/// Averages factor x factor blocks of `big` (premultiplied) into the current
/// window of `small`. With `hardEdges`, a pixel becomes fully opaque when at
/// least half of its block is covered and transparent otherwise.
void downsample(const Canvas& big, Canvas& small, int factor, bool hardEdges);

/// Lightens opaque pixels whose neighbour at (dx, dy) is transparent: a rim
/// light from that direction.
void rimLight(Canvas& canvas, int dx, int dy, sf::Color light, float amount);

/// Replaces the colour of every pixel by a ramp of its brightness from `dark`
/// to `bright`, keeping alpha.
void recolourByBrightness(Canvas& canvas, sf::Color dark, sf::Color bright);

} // namespace Art
