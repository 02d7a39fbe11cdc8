/*
 * Sums smoothNoise layers, each with its own seed and a doubled period, then divides by the total
 * amplitude, so octaves must be at least 1.
 */
#include "FractalNoise.h"

#include "Canvas.h"

namespace Art
{

float fractalNoise(float x, float y, int seed, int octaves, int period)
{
    float sum = 0.f, amplitude = 0.5f, total = 0.f;
    for (int o = 0; o < octaves; ++o)
    {
        sum += smoothNoise(x, y, seed + o * 31, period) * amplitude;
        total += amplitude;
        x *= 2.f;
        y *= 2.f;
        period *= 2;
        amplitude *= 0.5f;
    }
    return sum / total;
}

} // namespace Art
