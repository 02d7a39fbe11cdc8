// Replay files: what the writer puts down reads back the same, a damaged file
// is refused with what is wrong, the recorded runs in the state folder, and a
// whole recorded game of the autopilot played again with every digest the same.
#include "TempFolder.h"
#include "TestGame.h"

#include "app/AttractMode.h"
#include "app/InputState.h"
#include "app/ReplayFile.h"
#include "app/ReplayPlayer.h"
#include "app/ReplayRecorder.h"
#include "app/ReplayWriter.h"
#include "app/StepClock.h"
#include "autopilot/Autopilot.h"
#include "creatures/Enemy.h"
#include "creatures/EnemyMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>

namespace
{

using Pause = ReplayFile::PauseCause;
using End = ReplayFile::EndReason;

ReplayFile::Header testHeader()
{
    ReplayFile::Header header;
    header.gameVersion = "9.8.7";
    header.resourceHash = 0x0123456789abcdefull;
    header.stepMicroseconds = 16667;
    return header;
}

/// A run of two attempts: the first dies after 130 steps, the second is closed
/// after 5, with pauses and digests between their steps.
std::string twoAttempts()
{
    ReplayWriter writer(testHeader());
    writer.beginAttempt(1, 7);
    for (int s = 1; s <= 130; ++s)
    {
        writer.step(s <= 100 ? 0x80u : 0x80u | 0x20u);
        if (s == 3)
            writer.pause(Pause::FocusLost);
        if (s % 60 == 0)
            writer.digest(1000u + static_cast<unsigned>(s));
    }
    writer.digest(0xfeedfacecafebeefull);
    writer.endAttempt(End::Died);
    writer.beginAttempt(2, 300);
    for (int s = 1; s <= 5; ++s)
        writer.step(s == 5 ? ActAttack : 0u);
    writer.pause(Pause::Asked);
    writer.endAttempt(End::Closed);
    writer.finish();
    return writer.take();
}

TEST(ReplayFile, ReadsBackWhatTheWriterPutDownWithEqualStepsMerged)
{
    const std::string bytes = twoAttempts();
    std::string problem;
    const std::optional<ReplayFile> file = ReplayFile::parse(bytes, problem);
    ASSERT_TRUE(file) << problem;
    EXPECT_EQ(file->header.gameVersion, "9.8.7");
    EXPECT_EQ(file->header.resourceHash, 0x0123456789abcdefull);
    EXPECT_EQ(file->header.stepMicroseconds, 16667u);
    EXPECT_EQ(file->steps, 135);
    ASSERT_EQ(file->attempts.size(), 2u);

    const ReplayFile::AttemptRecord& first = file->attempts[0];
    EXPECT_EQ(first.number, 1);
    EXPECT_EQ(first.firstCreatureId, 7);
    EXPECT_EQ(first.steps, 130);
    EXPECT_EQ(first.end, End::Died);
    // The pause and the digests split the runs of equal bits where they fall.
    ASSERT_EQ(first.runs.size(), 5u);
    const std::int64_t runSteps[] = {3, 57, 40, 20, 10};
    const std::uint32_t runBits[] = {0x80, 0x80, 0x80, 0xa0, 0xa0};
    for (std::size_t r = 0; r < 5; ++r)
    {
        EXPECT_EQ(first.runs[r].steps, runSteps[r]) << r;
        EXPECT_EQ(first.runs[r].actions, runBits[r]) << r;
    }
    ASSERT_EQ(first.pauses.size(), 1u);
    EXPECT_EQ(first.pauses[0].step, 3);
    EXPECT_EQ(first.pauses[0].value, static_cast<std::uint64_t>(Pause::FocusLost));
    ASSERT_EQ(first.digests.size(), 3u);
    EXPECT_EQ(first.digests[0].step, 60);
    EXPECT_EQ(first.digests[0].value, 1060u);
    EXPECT_EQ(first.digests[1].step, 120);
    EXPECT_EQ(first.digests[2].step, 130);
    EXPECT_EQ(first.digests[2].value, 0xfeedfacecafebeefull);

    const ReplayFile::AttemptRecord& second = file->attempts[1];
    EXPECT_EQ(second.number, 2);
    EXPECT_EQ(second.firstCreatureId, 300);
    EXPECT_EQ(second.end, End::Closed);
    ASSERT_EQ(second.runs.size(), 2u);
    EXPECT_EQ(second.runs[1].actions, static_cast<std::uint32_t>(ActAttack));
    ASSERT_EQ(second.pauses.size(), 1u);
    EXPECT_EQ(second.pauses[0].step, 5);
    EXPECT_TRUE(second.digests.empty());
}

TEST(ReplayFile, ADamagedFileIsRefusedWithWhatIsWrongAndWhere)
{
    const std::string good = twoAttempts();
    const std::string header = ReplayWriter(testHeader()).take();
    const std::size_t firstRecord = header.size();
    std::string otherFormat = good;
    otherFormat[8] = 2;
    std::string garbled = good;
    garbled[firstRecord + 6] ^= 0x10; // a bit of the first run's step count or bits
    std::string unknownRecord = good;
    unknownRecord.insert(firstRecord + 3, 1, '\x42');
    std::string longVersion = header;
    longVersion[10] = 40;
    // The cases from here on are hand-made records after a good header.
    struct Case
    {
        const char* what;
        std::string bytes;
        std::string problem;
    };
    const Case cases[] = {
        {"empty", "", "not a replay file"},
        {"another file", "[audio]\nmuted = 1\n", "not a replay file"},
        {"cut in the header", good.substr(0, 14), "cut off after 14 bytes"},
        {"cut in a record", good.substr(0, firstRecord + 4), "cut off after"},
        {"cut between records", good.substr(0, good.size() - 11), "no end record"},
        {"a later format", otherFormat, "format version 2, this game reads version 1"},
        {"a garbled byte", garbled, "damaged: its checksum differs"},
        {"an unknown record", unknownRecord, "an unknown record 66 at byte"},
        {"bytes after the end", good + "xy", "2 bytes after the end"},
        {"a long version text", longVersion, "a game version of 40 bytes"},
        {"steps outside an attempt", header + std::string("\x02\x01\x00\x00\x00\x00", 6),
         "a record outside any attempt at byte " + std::to_string(firstRecord)},
        {"a run of a billion billion steps",
         header + std::string("\x01\x01\x01\x02", 4) + std::string(9, '\xff') + std::string("\x01\0\0\0\0", 5),
         "more than 5184000 steps"},
        {"a run of no steps", header + std::string("\x01\x01\x01\x02\x00\0\0\0\0", 9), "a run of no steps"},
        {"attempt 2 first", header + std::string("\x01\x02\x01", 3), "attempt 2 where 1 was due"},
        {"an overlong number", header + std::string("\x01", 1) + std::string(11, '\x80'), "a number too long"},
        {"too large", std::string(ReplayFile::MaxBytes + 1, 'V'), "larger than 16 MiB"},
    };
    for (const Case& c : cases)
    {
        std::string problem;
        EXPECT_FALSE(ReplayFile::parse(c.bytes, problem)) << c.what;
        EXPECT_NE(problem.find(c.problem), std::string::npos) << c.what << ": " << problem;
        EXPECT_EQ(problem.find('\n'), std::string::npos) << c.what;
    }
}

TEST(ReplayFile, PlaysOnlyOnTheGameThatRecordedIt)
{
    std::string problem;
    const std::optional<ReplayFile> file = ReplayFile::parse(twoAttempts(), problem);
    ASSERT_TRUE(file) << problem;
    EXPECT_EQ(file->mismatch(testHeader()), "");
    ReplayFile::Header newer = testHeader();
    newer.gameVersion = "9.9.0";
    EXPECT_EQ(file->mismatch(newer), "recorded by Velmora 9.8.7, this is Velmora 9.9.0");
    ReplayFile::Header otherData = testHeader();
    otherData.resourceHash ^= 1;
    EXPECT_NE(file->mismatch(otherData).find("other game data"), std::string::npos);
}

class ReplayRunsTest : public TempFolderTest
{
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        use("replays");
    }
};

TEST_F(ReplayRunsTest, TheStateFolderKeepsTheLastThreeRuns)
{
    const std::string sep(1, dir.back()); // the system's own
    const std::string folder = dir + "state" + sep + "velmora" + sep;
    std::ostringstream errors;
    for (int run = 1; run <= 5; ++run)
    {
        const std::string path = ReplayRecorder::nextRunFile(folder, errors);
        ASSERT_EQ(path, folder + ReplayRecorder::runFileName(1));
        writeFile(path, "run " + std::to_string(run));
    }
    EXPECT_EQ(errors.str(), "");
    EXPECT_EQ(entries(folder).size(), 3u);
    EXPECT_EQ(fileBytes(folder + ReplayRecorder::runFileName(1)), "run 5");
    EXPECT_EQ(fileBytes(folder + ReplayRecorder::runFileName(2)), "run 4");
    EXPECT_EQ(fileBytes(folder + ReplayRecorder::runFileName(3)), "run 3");

    // A folder that cannot be made: one line, and the game goes on unrecorded.
    writeFile(dir + "taken", "a file");
    EXPECT_EQ(ReplayRecorder::nextRunFile(dir + "taken" + sep + "velmora" + sep, errors), "");
    const std::string said = errors.str();
    EXPECT_NE(said.find("this run is not recorded"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1);
}

/// Text the overlay shows.
std::string shownText(const Attempt& attempt)
{
    return attempt.hud->text.getString().toAnsiString();
}

TEST_F(ReplayRunsTest, TheAutopilotsWholeGamePlaysAgainWithEveryDigestTheSame)
{
    TestGame& game = TestGame::shared();
    const std::string path = dir + "autopilot.velmora-replay";
    std::ostringstream errors;
    int steps = 0;
    {
        ReplayRecorder recorder({path}, errors);
        // Earlier tests moved the counter on: the recording says where it stood.
        Qorv::Enemy::nextEnemyId += 17;
        recorder.beginAttempt(1);
        const std::unique_ptr<Attempt> attempt = game.startAttempt(1);
        Autopilot pilot;
        const int afterVictory = 90; // steps played on past the victory's text
        int left = afterVictory;
        while (left > 0)
        {
            ASSERT_LT(steps, 20000) << "no victory";
            const std::uint32_t bits = pilot.decide(*attempt);
            attempt->runFrame(bits, StepClock::stepTime(++steps));
            recorder.stepped(bits, *attempt);
            if (shownText(*attempt) == Qorv::EnemyMgr::victoryText)
                --left;
        }
        recorder.endAttempt(*attempt, attempt->dead());
    }
    EXPECT_EQ(errors.str(), "");
    // Kept for playing on another build (tests/e2e/windows/wine_replay.sh).
    if (const char* keep = std::getenv("VELMORA_KEEP_REPLAY"))
        writeFile(keep, fileBytes(path));

    std::string problem;
    std::optional<ReplayFile> file = ReplayFile::read(path, problem);
    ASSERT_TRUE(file) << problem;
    EXPECT_EQ(file->mismatch(ReplayRecorder::thisGame()), "");
    EXPECT_EQ(file->steps, steps);
    const int digests = steps / ReplayFile::DigestSteps + (steps % ReplayFile::DigestSteps != 0 ? 1 : 0);
    ASSERT_EQ(file->attempts.size(), 1u);
    EXPECT_EQ(file->attempts[0].digests.size(), static_cast<std::size_t>(digests));

    Qorv::Enemy::nextEnemyId = 1000; // wherever it stands, the replay sets it
    ReplayPlayer player(*file);
    player.playHeadless(game);
    std::ostringstream line;
    EXPECT_EQ(player.report("autopilot.velmora-replay", line), ReplayPlayer::Matched);
    EXPECT_EQ(line.str(), "replay autopilot.velmora-replay: " + std::to_string(steps) + " steps, " +
                              std::to_string(digests) + " checkpoints matched\n");

    // The bits of one run of steps changed half-way: the first digest after its first step tells.
    ReplayFile changed = *file;
    std::int64_t at = 0; // the steps before the changed run
    for (ReplayFile::Run& run : changed.attempts[0].runs)
    {
        if (at + run.steps >= steps / 2)
        {
            run.actions ^= ActTurnLeft;
            break;
        }
        at += run.steps;
    }
    ReplayPlayer differing(changed);
    differing.playHeadless(game);
    std::ostringstream said;
    EXPECT_EQ(differing.report("x", said), ReplayPlayer::Differs);
    const std::int64_t checkpoint = (at / ReplayFile::DigestSteps + 1) * ReplayFile::DigestSteps;
    EXPECT_NE(said.str().find("differs from the recording at step " + std::to_string(checkpoint) + " of attempt 1"),
              std::string::npos)
        << said.str();
    EXPECT_EQ(differing.checkpointsMatched, static_cast<int>(at / ReplayFile::DigestSteps));
}

TEST_F(ReplayRunsTest, ADeathAndTheNextAttemptPlayAgainAsRecorded)
{
    // Chaos drains its life until the hero dies; the next attempt walks on.
    TestGame& game = TestGame::shared();
    const std::string path = dir + "death.velmora-replay";
    std::ostringstream errors;
    int died = 0;
    {
        ReplayRecorder recorder({path}, errors);
        recorder.beginAttempt(1);
        std::unique_ptr<Attempt> attempt = game.startAttempt(1);
        for (int step = 1; !attempt->dead(); ++step)
        {
            ASSERT_LT(step, 5000) << "Chaos never drained the life";
            const std::uint32_t bits = step == 1 ? ActChaos : 0u;
            attempt->runFrame(bits, StepClock::stepTime(step));
            recorder.stepped(bits, *attempt);
            died = step;
        }
        recorder.endAttempt(*attempt, true);
        Qorv::Enemy::nextEnemyId += 5; // whatever else made creatures meanwhile
        recorder.beginAttempt(2);
        attempt = game.startAttempt(2);
        for (int step = 1; step <= 130; ++step)
        {
            attempt->runFrame(ActForward, StepClock::stepTime(step));
            recorder.stepped(ActForward, *attempt);
        }
        recorder.endAttempt(*attempt, attempt->dead());
    }
    std::string problem;
    const std::optional<ReplayFile> file = ReplayFile::read(path, problem);
    ASSERT_TRUE(file) << problem;
    ASSERT_EQ(file->attempts.size(), 2u);
    EXPECT_EQ(file->attempts[0].end, ReplayFile::EndReason::Died);
    EXPECT_EQ(file->attempts[0].steps, died);
    EXPECT_EQ(file->attempts[1].end, ReplayFile::EndReason::Closed);
    EXPECT_EQ(file->attempts[1].firstCreatureId, file->attempts[0].firstCreatureId + 5 + 1) << "the Beast took one";

    ReplayPlayer player(*file);
    player.playHeadless(game);
    std::ostringstream line;
    EXPECT_EQ(player.report("death", line), ReplayPlayer::Matched) << line.str();
    EXPECT_EQ(player.stepsPlayed, died + 130);

    // Recorded to die later than it does: the death comes unrecorded.
    ReplayFile later = *file;
    later.attempts[0].runs.back().steps += 10;
    later.attempts[0].steps += 10;
    later.attempts[0].digests.pop_back();
    ReplayPlayer early(later);
    early.playHeadless(game);
    std::ostringstream said;
    EXPECT_EQ(early.report("later", said), ReplayPlayer::Differs);
    EXPECT_NE(said.str().find("the hero died at step " + std::to_string(died) + " of attempt 1"), std::string::npos)
        << said.str();
}

TEST(AttractMode, TheEmbeddedReplayStillPlaysToItsEndWithEveryDigestTheSame)
{
    const char* const remake = "; remake it with tools/make-attract-replay.sh";
    const std::optional<ReplayFile> file = AttractMode::embedded();
    ASSERT_TRUE(file) << "the title's replay does not read" << remake;
    // Its header may name older resources (a shader changed): only the steps must play the same.
    ReplayPlayer player(*file);
    player.playHeadless(TestGame::shared());
    std::ostringstream line;
    EXPECT_EQ(player.report("the title's replay", line), ReplayPlayer::Matched) << line.str() << remake;
    EXPECT_EQ(player.stepsPlayed, file->steps);
    EXPECT_GT(player.checkpointsMatched, 100) << "the autopilot's whole game, not a piece of it";
}

} // namespace
