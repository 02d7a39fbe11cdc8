/*
 * Runs the embedded replay through an AttemptLoop fed by a ReplayPlayer instead of the input, with
 * the state shared with the player's own game (the tracks, escapeQuits and the creature counter)
 * changed before the loop and put back after it.
 */
#include "app/AttractMode.h"

#include "app/AttemptLoop.h"
#include "app/HookedRenderWindow.h"
#include "app/InputState.h"
#include "app/ReplayPlayer.h"
#include "app/RunAudio.h"
#include "app/RunContext.h"
#include "assets/ResourceBytes.h"
#include "creatures/Enemy.h"
#include "resources/ResourceIds.h"

#include <string>
#include <utility>

std::optional<ReplayFile> AttractMode::embedded()
{
    const Platform::EmbeddedBytes bytes = loadResourceBytes(Res::AttractReplay);
    std::string problem;
    return ReplayFile::parse(std::string(reinterpret_cast<const char*>(bytes.data), bytes.size), problem);
}

void AttractMode::play(RunContext& run, Submission submission, bool software, int refreshHz)
{
    std::optional<ReplayFile> file = embedded();
    // Leaves before anything shared is touched, so there is nothing to put back.
    if (!file)
        return;
    ReplayPlayer player(std::move(*file));
    const int creatureIds = Qorv::Enemy::nextEnemyId;
    run.audio.stopTrack(Res::TitleTheme);
    run.audio.playTrack(Res::AttemptTheme);
    // Escape ends the showing like any key, and leaves the game running.
    run.input.escapeQuits = false;
    AttemptLoop loop(run, submission, {}, software, refreshHz);
    loop.player = &player;
    loop.musicShare = MusicShare;
    // A closed window or a finished replay still falls through to the restoring lines below.
    for (int attempt = 1; run.window.isOpen() && player.goesOn(); ++attempt)
        loop.play(attempt);
    run.input.escapeQuits = true;
    Qorv::Enemy::nextEnemyId = creatureIds;
    run.audio.stopTrack(Res::AttemptTheme);
    run.audio.playTrack(Res::TitleTheme);
}
