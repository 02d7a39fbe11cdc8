// The game's two pieces of music, each one seamless loop.
#pragma once

#include "Synth.h"

namespace Music
{

/// The title theme: slow D minor, a drone, a wordless choir, tolling bells and
/// a thin haunting melody. 16 bars at 56 beats per minute.
LoopBuffer composeTitleTheme();

/// The attempt theme: E minor with a Phrygian shadow, a pumping low pulse,
/// drums, an iron clank, a plucked ostinato and a dark horn line. 32 bars at
/// 108 beats per minute.
LoopBuffer composeAttemptTheme();

} // namespace Music
