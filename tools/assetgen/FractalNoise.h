// Octaves of smooth value noise summed into one natural-looking field.
#pragma once

namespace Art
{

/// Sum of `octaves` layers of smooth noise, each twice as fine and half as
/// strong as the one before, normalised to 0..1 (values cluster around 0.5).
/// With period > 0 the first octave repeats every `period` lattice cells and
/// the field tiles seamlessly over that span.
float fractalNoise(float x, float y, int seed, int octaves, int period = 0);

} // namespace Art
