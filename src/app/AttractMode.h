// The game playing itself behind the title while nobody plays.
#pragma once

#include "app/ReplayFile.h"
#include "world/DrawItem.h"

#include <optional>

struct RunContext;

/// Plays the replay embedded in the game (the autopilot's whole game, made by
/// tools/make-attract-replay.sh) in the window with the attempts' music
/// quieter, until any key, button or mouse button is let go, the replay ends,
/// it goes otherwise than recorded or the window closes. Its header is not
/// held against this build: a change of the pictures or shaders leaves the
/// steps as they were, and a change of the steps ends the showing at its first
/// digest (a unit test says when to make it again). The title's music is
/// stopped meanwhile and started again after. The run's creature counter is put back
/// as it was, so the player's game is the same with or without it.
class AttractMode
{
public:
    static constexpr float MusicShare = 0.5f; ///< the attempts' music at this share of the player's volume

    /// The embedded replay, or nothing when it cannot be read.
    static std::optional<ReplayFile> embedded();
    /// Plays it on `run`, drawn the way `submission` says, paced as the attempts
    /// are (`software`: on a rasteriser on the CPU; `refreshHz`: the display's rate).
    static void play(RunContext& run, Submission submission, bool software, int refreshHz);
};
