// The instruments of the two themes. Each call renders one note (or one
// endless layer) and mixes it into a loop; notes that run past the end of the
// loop wrap around to its beginning.
#pragma once

#include "Synth.h"

namespace Music
{

/// One note of a score.
struct Note
{
    long start;     ///< first frame in the loop
    long length;    ///< frames the note is held (tails ring on after it)
    float pitch;    ///< MIDI note number
    float velocity; ///< loudness, 0..1
    float pan;      ///< stereo place, -1 left .. 1 right
};

// ---------------------------------------------------------------- title theme

/// A cast bell with a minor third in its partials; `pitch` is its strike note.
void bell(LoopBuffer& out, const Note& note);
/// A wordless choir voice: detuned voices through vowel formants drifting from "o" to "a".
void choir(LoopBuffer& out, const Note& note, Random& rng);
/// A thin, glassy, breathy melody voice with a late vibrato.
void ghost(LoopBuffer& out, const Note& note, Random& rng);
/// An endless low drone on `pitch` whose filter breathes a few times per loop.
void drone(LoopBuffer& out, float pitch, float level);
/// Endless cold wind: band-passed noise with slow gusts.
void wind(LoopBuffer& out, float level, Random& rng);

// ---------------------------------------------------------------- attempt theme

/// A struck skin drum, from a deep taiko boom to a tom, fading with `decay` seconds.
void drum(LoopBuffer& out, const Note& note, float decay, Random& rng);
/// An iron hit: a chain or a grate struck in the distance.
void clank(LoopBuffer& out, const Note& note, Random& rng);
/// A short bright noise tick, the shaker of the pulse.
void shaker(LoopBuffer& out, const Note& note, Random& rng);
/// A plucked low synth bass with a sub-octave sine.
void bass(LoopBuffer& out, const Note& note, Random& rng);
/// A dark plucked string (Karplus-Strong), the voice of the ostinato.
void pluck(LoopBuffer& out, const Note& note, Random& rng);
/// A dark brass voice whose tone opens as it swells.
void horn(LoopBuffer& out, const Note& note, Random& rng);
/// A bowed string section, sustained or in tremolo at `tremoloHz` (0 for none).
void strings(LoopBuffer& out, const Note& note, float tremoloHz, Random& rng);
/// A noise swell rising in pitch that lands exactly on `note.start + note.length`.
void riser(LoopBuffer& out, const Note& note, Random& rng);

} // namespace Music
