#include "app/AttemptLoop.h"

#include "app/Attempt.h"
#include "app/HookedRenderWindow.h"
#include "app/InputState.h"
#include "app/PauseScreen.h"
#include "app/PlayerChoices.h"
#include "app/Presenter.h"
#include "app/ReplayPlayer.h"
#include "app/ReplayRecorder.h"
#include "app/RunAssets.h"
#include "app/RunAudio.h"
#include "app/RunContext.h"
#include "app/StepClock.h"
#include "app/StepLog.h"

#include <SFML/System/Sleep.hpp>

#include <algorithm>
#include <cmath>

AttemptLoop::AttemptLoop(RunContext& run, Submission submission, const Pilot& pilot, bool software, int refreshHz)
    : m_run(run), m_submission(submission), m_pilot(pilot),
      m_pace(run.choices.settings.smoothMotion, software, refreshHz)
{
}

void AttemptLoop::play(int attemptCount)
{
    if (player && !player->beginAttempt(attemptCount))
        return;
    if (recorder)
        recorder->beginAttempt(attemptCount);
    const std::unique_ptr<Attempt> attempt = m_run.assets.startAttempt(attemptCount, m_submission);
    // Step n of the attempt is stamped n/60 s: the game is the same
    // sequence of steps whatever the display and the drawing cost.
    StepClock steps(m_run.clock.getElapsedTime());
    bool dead = false;
    bool over = false;
    while (m_run.window.isOpen() && !dead && !over)
    {
        m_pace.smooth = m_run.choices.settings.smoothMotion;
        const bool between = m_pace.betweenSteps();
        const int due = between ? steps.take(m_run.clock.getElapsedTime()) : steps.awaitDue(m_run.clock);
        bool paused = false;
        for (int i = 1; i <= due && m_run.window.isOpen() && !dead && !paused && !over; ++i)
        {
            const StepEnd end = step(*attempt, steps, i, due, !between);
            dead = end.dead;
            paused = end.paused;
            over = end.over;
        }
        if (!between || paused || dead || over || !m_run.window.isOpen() || steps.stepsRun == 0)
            continue;
        const sf::Time now = m_run.clock.getElapsedTime();
        if (now >= m_pace.nextPicture())
        {
            // Where the swaps wait, the picture stands for the last refresh's
            // time, which moves on evenly, rather than for the moment it is drawn.
            const sf::Time shownAt =
                m_pace.swapsWait() ? std::min(m_pace.refreshAt(m_run.presenter.swapEnded), now) : now;
            const float fraction = steps.between(shownAt);
            picture(*attempt, steps, shownAt, fraction, static_cast<double>(steps.stepsRun - 1) + fraction, false);
        }
        else
            sf::sleep(std::min(steps.nextDue(), m_pace.nextPicture()) - now);
    }
    if (recorder)
        recorder->endAttempt(*attempt, dead);
    if (player)
        player->endAttempt(dead);
    if (m_run.window.isOpen())
        m_run.presenter.showWaiting();
    m_run.log.endAttempt(steps);
}

/// Step i of the `due` steps taken together; `drawsLast`: the last is drawn.
AttemptLoop::StepEnd AttemptLoop::step(Attempt& attempt, StepClock& steps, int i, int due, bool drawsLast)
{
    InputState& input = m_run.input;
    input.update();
    if (input.screenToggle)
    {
        m_run.presenter.showWaiting();
        m_run.choices.switchScreen(m_run.window);
    }
    if (input.muteToggle)
        m_run.choices.toggleMute();
    attempt.hud->muted = m_run.choices.settings.audio.muted;
    // The step that asks for the pause still runs, and its picture is what stays.
    // A replay is watched, not played: a key, a button or a click ends it rather than pausing.
    const bool pausing = !player && input.pauseAsked();
    if (player && (input.released || input.clicked))
        player->stop();
    const std::uint32_t actions =
        player ? player->nextActions() : m_pilot ? m_pilot(attempt, input.actions) : input.actions;
    // What the keys did is heard before the picture is drawn, which a CPU
    // rasteriser takes longer than a step over.
    hear(attempt, attempt.control(actions));
    const SoundEvents stepped = attempt.advance(StepClock::stepTime(steps.stepsRun - due + i));
    const bool draws = (drawsLast && i == due) || pausing;
    m_run.log.step();
    if (draws)
        picture(attempt, steps, steps.takenAt, 1.f, static_cast<double>(steps.stepsRun - due + i), pausing);
    hear(attempt, stepped);
    const bool dead = attempt.dead();
    if (recorder)
        recorder->stepped(actions, attempt);
    const bool over = player && !player->stepped(attempt);
    if (pausing)
        steps.giveBack(due - i);
    if (!pausing || dead || !m_run.window.isOpen())
        return StepEnd{dead, false, over};
    if (recorder)
        recorder->paused(input.focusLost      ? ReplayFile::PauseCause::FocusLost
                         : input.joystickLost ? ReplayFile::PauseCause::PadLost
                                              : ReplayFile::PauseCause::Asked);
    PauseScreen::show(m_run);
    steps.resume(m_run.clock.getElapsedTime());
    return StepEnd{dead, true, over};
}

/// Draws and shows (or, enlarged, leaves to be shown) the picture `between`
/// of the way from the step before the last to the last, drawn for real time
/// `at` and showing game time `shown` (in steps); `keepStill` keeps it as the still.
void AttemptLoop::picture(Attempt& attempt, const StepClock& steps, sf::Time at, float between, double shown,
                          bool keepStill)
{
    const sf::Time start = m_run.clock.getElapsedTime();
    (void)m_run.presenter.putInIfFilled();
    (void)m_run.presenter.takeSwapTime();
    attempt.draw(m_run.presenter.canvas(), m_run.presenter.beforeDrawing(), between);
    m_run.presenter.drawn(keepStill);
    if (m_pace.timesToItsEnd())
        m_run.presenter.finishFilling();
    const sf::Time swap = m_run.presenter.takeSwapTime();
    m_pace.shown(start, m_run.clock.getElapsedTime() - start - swap, swap, m_run.presenter.swapEnded);
    m_run.log.picture(at, steps, attempt.attemptCount, shown);
}

/// Plays `events` from where the hero stands, at the player's levels.
void AttemptLoop::hear(const Attempt& attempt, const SoundEvents& events)
{
    m_run.audio.listen(*attempt.hero);
    AudioLevels levels = m_run.choices.settings.audio;
    levels.musicVolume = static_cast<int>(std::lround(levels.musicVolume * musicShare));
    m_run.audio.hear(events, levels, attempt.hud->open(), m_run.clock.getElapsedTime());
}
