/*
 * Feeds a recorded run back into the game and compares what comes out. An attempt goes through
 * beginAttempt, then nextActions and stepped in turn for each step, then endAttempt; playHeadless
 * drives that cycle itself. The cursors into the recording (attempt, run, digest) move with these
 * calls, so skipping or doubling one shifts everything after it. The first mismatch is kept as
 * text in m_difference, which goesOn and report read.
 */
#include "app/ReplayPlayer.h"

#include "app/Attempt.h"
#include "app/RunAssets.h"
#include "app/StateDigest.h"
#include "app/StepClock.h"
#include "creatures/Enemy.h"

#include <utility>

ReplayPlayer::ReplayPlayer(ReplayFile file) : m_file(std::move(file))
{
}

const ReplayFile::AttemptRecord* ReplayPlayer::current() const
{
    return m_attempt < m_file.attempts.size() ? &m_file.attempts[m_attempt] : nullptr;
}

bool ReplayPlayer::beginAttempt(int number)
{
    // The first call stays on index 0; later ones move on, whatever ended the attempt before.
    if (m_started)
        ++m_attempt;
    m_started = true;
    const ReplayFile::AttemptRecord* attempt = current();
    if (!goesOn())
        return false;
    // A replay stopped or found different has returned above with m_finished still false, so
    // report can tell it from one played out.
    if (!attempt || attempt->number != number)
    {
        m_finished = true;
        return false;
    }
    // The counter runs on across a run's attempts; each attempt starts where the recording's did.
    Qorv::Enemy::nextEnemyId = attempt->firstCreatureId;
    m_run = 0;
    m_runStep = 0;
    m_step = 0;
    m_digest = 0;
    return true;
}

std::uint32_t ReplayPlayer::nextActions()
{
    const ReplayFile::AttemptRecord* attempt = current();
    if (!attempt || m_run >= attempt->runs.size())
        return 0;
    const ReplayFile::Run& run = attempt->runs[m_run];
    const std::uint32_t actions = run.actions;
    // With runs of 3 and 2 steps, the third call still returns the first run's bits but moves on,
    // so the fourth starts the second run.
    if (++m_runStep == run.steps)
    {
        ++m_run;
        m_runStep = 0;
    }
    return actions;
}

bool ReplayPlayer::stepped(const Attempt& attempt)
{
    // Dereferenced unchecked: call this only after beginAttempt has returned true.
    const ReplayFile::AttemptRecord& record = *current();
    ++m_step;
    ++stepsPlayed;
    if (m_digest < record.digests.size() && record.digests[m_digest].step == m_step)
    {
        if (StateDigest::of(attempt) != record.digests[m_digest].value)
            m_difference = "the game differs from the recording at step " + std::to_string(m_step) +
                           " of attempt " + std::to_string(record.number) + " (step " + std::to_string(stepsPlayed) +
                           " of the run)";
        else
            ++checkpointsMatched;
        ++m_digest;
    }
    return m_step < record.steps && m_difference.empty() && !m_stopped;
}

bool ReplayPlayer::endAttempt(bool died)
{
    const ReplayFile::AttemptRecord* record = current();
    if (!record || !m_difference.empty() || m_stopped)
        return false;
    const bool recordedDeath = record->end == ReplayFile::EndReason::Died;
    // With a recorded death at step 500, dying at 480 or living through 500 is a difference;
    // leaving alive at 480 is not.
    const bool playedOut = m_step == record->steps;
    // An attempt left before its end without a death is the window closed, not a difference.
    if (died ? !playedOut || !recordedDeath : playedOut && recordedDeath)
        m_difference = std::string("the hero ") + (died ? "died" : "lived") + " at step " + std::to_string(m_step) +
                       " of attempt " + std::to_string(record->number) + ", where the recording's " +
                       (recordedDeath ? "died at step " : "lived to step ") + std::to_string(record->steps);
    return goesOn();
}

bool ReplayPlayer::goesOn() const
{
    return m_difference.empty() && !m_stopped && !m_finished;
}

void ReplayPlayer::playHeadless(RunAssets& assets)
{
    for (int number = 1; beginAttempt(number); ++number)
    {
        // Made after beginAttempt has set the creature counter, so its creatures take the recorded
        // ids.
        const std::unique_ptr<Attempt> attempt = assets.startAttempt(number, Submission::Exact);
        bool more = current()->steps > 0;
        for (std::int64_t step = 1; more && !attempt->dead(); ++step)
        {
            attempt->runFrame(nextActions(), StepClock::stepTime(step));
            more = stepped(*attempt);
        }
        // The result can be dropped: beginAttempt asks goesOn before the next attempt.
        endAttempt(attempt->dead());
    }
}

int ReplayPlayer::report(const std::string& path, std::ostream& out) const
{
    if (!m_difference.empty())
    {
        out << "replay " << path << ": " << m_difference << "; " << checkpointsMatched << " checkpoints matched before\n";
        return Differs;
    }
    out << "replay " << path << ": " << stepsPlayed << " steps";
    // Ended by a key, a button or the window's closing before its end.
    if (!m_finished)
        out << " of " << m_file.steps << " (stopped)";
    out << ", " << checkpointsMatched << " checkpoints matched\n";
    return Matched;
}
