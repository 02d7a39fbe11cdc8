#include "app/AttemptLoop.h"

#include "app/Attempt.h"
#include "app/HookedRenderWindow.h"
#include "app/InputState.h"
#include "app/PauseScreen.h"
#include "app/PlayerChoices.h"
#include "app/Presenter.h"
#include "app/RunAssets.h"
#include "app/RunAudio.h"
#include "app/RunContext.h"
#include "app/StepClock.h"
#include "app/StepLog.h"

AttemptLoop::AttemptLoop(RunContext& run, Submission submission, const Pilot& pilot)
    : m_run(run), m_submission(submission), m_pilot(pilot)
{
}

void AttemptLoop::play(int attemptCount)
{
    const std::unique_ptr<Attempt> attempt = m_run.assets.startAttempt(attemptCount, m_submission);
    // Step n of the attempt is stamped n/60 s: the game is the same
    // sequence of steps whatever the display and the drawing cost.
    StepClock steps(m_run.clock.getElapsedTime());
    bool dead = false;
    while (m_run.window.isOpen() && !dead)
    {
        const int due = steps.awaitDue(m_run.clock);
        for (int i = 1; i <= due && m_run.window.isOpen() && !dead; ++i)
        {
            const StepEnd end = step(*attempt, steps, i, due);
            dead = end.dead;
            if (end.paused)
                break;
        }
    }
    if (m_run.window.isOpen())
        m_run.presenter.showWaiting();
    m_run.log.endAttempt(steps);
}

/// Step i of the `due` steps taken together.
AttemptLoop::StepEnd AttemptLoop::step(Attempt& attempt, StepClock& steps, int i, int due)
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
    const bool pausing = input.pauseAsked();
    // What the keys did is heard before the picture is drawn, which a CPU
    // rasteriser takes longer than a step over.
    hear(attempt, attempt.control(m_pilot ? m_pilot(attempt, input.actions) : input.actions));
    const SoundEvents stepped = attempt.advance(StepClock::stepTime(steps.stepsRun - due + i));
    // Only the last step due is drawn.
    const bool draws = i == due || pausing;
    if (draws)
    {
        attempt.draw(m_run.presenter.canvas(), m_run.presenter.beforeDrawing());
        m_run.presenter.drawn(pausing);
    }
    hear(attempt, stepped);
    const bool dead = attempt.dead();
    if (pausing)
        steps.giveBack(due - i);
    m_run.log.step(steps, attempt.attemptCount, draws);
    if (!pausing || dead || !m_run.window.isOpen())
        return StepEnd{dead, false};
    PauseScreen::show(m_run);
    steps.resume(m_run.clock.getElapsedTime());
    return StepEnd{dead, true};
}

/// Plays `events` from where the hero stands, at the player's levels.
void AttemptLoop::hear(const Attempt& attempt, const SoundEvents& events)
{
    m_run.audio.listen(*attempt.hero);
    m_run.audio.hear(events, m_run.choices.settings.audio, attempt.hud->open(), m_run.clock.getElapsedTime());
}
