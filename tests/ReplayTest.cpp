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
#include <functional>
#include <memory>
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

/// Chooses each step's action bits (given the attempt and its step, from 1),
/// or none to end the attempt before that step.
using Steering = std::function<std::optional<std::uint32_t>(const Attempt&, int)>;

/// A run recorded, played again with every digest the same, then changed so
/// that it plays otherwise, which the player must say.
struct RunCase
{
    const char* name;
    std::vector<std::function<Steering()>> attempts; ///< a fresh steering for each attempt
    std::vector<ReplayFile::EndReason> ends; ///< how each attempt ends
    /// Changes `file` (recorded with `steps` an attempt) to play otherwise; returns what the player must then say.
    std::function<std::string(ReplayFile& file, const std::vector<std::int64_t>& steps)> change;
    /// The recording kept where VELMORA_KEEP_REPLAY says (tests/e2e/windows/wine_replay.sh plays it on the other build).
    bool kept = false;
};

/// Creatures made between two attempts of a run by whatever else runs meanwhile.
constexpr int CreaturesBetween = 5;

/// Ends the attempt after `limit` steps, with a failure: the plan did not come to its end.
bool beyond(int step, int limit, const char* what)
{
    if (step <= limit)
        return false;
    ADD_FAILURE() << what;
    return true;
}

const RunCase RunCases[] = {
    {"TheAutopilotsWholeGame",
     {[] {
         auto pilot = std::make_shared<Autopilot>();
         auto left = std::make_shared<int>(90); // steps played on past the victory's text
         return Steering([pilot, left](const Attempt& attempt, int step) -> std::optional<std::uint32_t> {
             if ((shownText(attempt) == Qorv::EnemyMgr::victoryText && --*left == 0) ||
                 beyond(step, 20000, "no victory"))
                 return std::nullopt;
             return pilot->decide(attempt);
         });
     }},
     {End::Closed},
     // The bits of one run of steps changed half-way: the first digest after its first step tells.
     [](ReplayFile& file, const std::vector<std::int64_t>& steps) {
         std::int64_t at = 0; // the steps before the changed run
         for (ReplayFile::Run& run : file.attempts[0].runs)
         {
             if (at + run.steps >= steps[0] / 2)
             {
                 run.actions ^= ActTurnLeft;
                 break;
             }
             at += run.steps;
         }
         const std::int64_t checkpoint = (at / ReplayFile::DigestSteps + 1) * ReplayFile::DigestSteps;
         return "differs from the recording at step " + std::to_string(checkpoint) + " of attempt 1 (step " +
                std::to_string(checkpoint) + " of the run); " + std::to_string(at / ReplayFile::DigestSteps) +
                " checkpoints matched before";
     },
     true},
    {"ADeathAndTheNextAttempt",
     // Chaos drains its life until the hero dies; the next attempt walks on.
     {[] {
          return Steering([](const Attempt&, int step) -> std::optional<std::uint32_t> {
              if (beyond(step, 5000, "Chaos never drained the life"))
                  return std::nullopt;
              return step == 1 ? ActChaos : 0u;
          });
      },
      [] {
          return Steering([](const Attempt&, int step) -> std::optional<std::uint32_t> {
              if (step > 130)
                  return std::nullopt;
              return ActForward;
          });
      }},
     {End::Died, End::Closed},
     // Recorded to die later than it does: the death comes unrecorded.
     [](ReplayFile& file, const std::vector<std::int64_t>& steps) {
         ReplayFile::AttemptRecord& first = file.attempts[0];
         first.runs.back().steps += 10;
         first.steps += 10;
         first.digests.pop_back();
         return "the hero died at step " + std::to_string(steps[0]) + " of attempt 1";
     }},
};

class RecordedRunTest : public ReplayRunsTest, public testing::WithParamInterface<RunCase>
{
};

/// Records the run `plans` steer into `path` with the game's recorder; returns each attempt's steps.
std::vector<std::int64_t> recordRun(const std::string& path, const std::vector<std::function<Steering()>>& plans)
{
    TestGame& game = TestGame::shared();
    std::ostringstream errors;
    std::vector<std::int64_t> steps;
    {
        ReplayRecorder recorder({path}, errors);
        // Earlier tests and attempts moved the counter on: the recording says where it stood.
        for (std::size_t a = 0; a < plans.size(); ++a)
        {
            Qorv::Enemy::nextEnemyId += CreaturesBetween;
            const int number = static_cast<int>(a) + 1;
            recorder.beginAttempt(number);
            const std::unique_ptr<Attempt> attempt = game.startAttempt(number);
            const Steering steer = plans[a]();
            int step = 1;
            for (std::optional<std::uint32_t> bits; !attempt->dead() && (bits = steer(*attempt, step)); ++step)
            {
                attempt->runFrame(*bits, StepClock::stepTime(step));
                recorder.stepped(*bits, *attempt);
            }
            recorder.endAttempt(*attempt, attempt->dead());
            steps.push_back(step - 1);
        }
    }
    EXPECT_EQ(errors.str(), "");
    return steps;
}

TEST_P(RecordedRunTest, PlaysAgainWithEveryDigestTheSame)
{
    const RunCase& run = GetParam();
    const std::string path = dir + "run.velmora-replay";
    const std::vector<std::int64_t> steps = recordRun(path, run.attempts);
    if (const char* keep = std::getenv("VELMORA_KEEP_REPLAY"); keep && run.kept)
        writeFile(keep, fileBytes(path));

    std::string problem;
    std::optional<ReplayFile> file = ReplayFile::read(path, problem);
    ASSERT_TRUE(file) << problem;
    EXPECT_EQ(file->mismatch(ReplayRecorder::thisGame()), "");
    ASSERT_EQ(file->attempts.size(), run.attempts.size());
    std::int64_t all = 0;
    int digests = 0;
    for (std::size_t a = 0; a < steps.size(); ++a)
    {
        const ReplayFile::AttemptRecord& attempt = file->attempts[a];
        EXPECT_EQ(attempt.steps, steps[a]) << "attempt " << a + 1;
        EXPECT_EQ(attempt.end, run.ends[a]) << "attempt " << a + 1;
        const int taken = static_cast<int>((steps[a] + ReplayFile::DigestSteps - 1) / ReplayFile::DigestSteps);
        EXPECT_EQ(attempt.digests.size(), static_cast<std::size_t>(taken)) << "attempt " << a + 1;
        // The counter moved on by the others and, in the attempt before, by the Beast at least.
        if (a > 0)
        {
            EXPECT_GT(attempt.firstCreatureId, file->attempts[a - 1].firstCreatureId + CreaturesBetween);
        }
        all += steps[a];
        digests += taken;
    }
    EXPECT_EQ(file->steps, all);

    Qorv::Enemy::nextEnemyId = 1000; // wherever it stands, the replay sets it
    ReplayPlayer player(*file);
    player.playHeadless(TestGame::shared());
    std::ostringstream line;
    EXPECT_EQ(player.report("run", line), ReplayPlayer::Matched);
    EXPECT_EQ(line.str(), "replay run: " + std::to_string(all) + " steps, " + std::to_string(digests) +
                              " checkpoints matched\n");

    const std::string said = run.change(*file, steps);
    ReplayPlayer differing(*file);
    differing.playHeadless(TestGame::shared());
    std::ostringstream differs;
    EXPECT_EQ(differing.report("x", differs), ReplayPlayer::Differs);
    EXPECT_NE(differs.str().find(said), std::string::npos) << differs.str();
}

INSTANTIATE_TEST_SUITE_P(Runs, RecordedRunTest, testing::ValuesIn(RunCases),
                         [](const testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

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
