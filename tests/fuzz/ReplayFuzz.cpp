// The replay file's reader fed any bytes at all, under AddressSanitizer and
// UndefinedBehaviorSanitizer: it must never crash nor take long, a file it
// refuses gets one line, and a file it takes must hold a run that makes sense
// and, written again by the writer, read back the same. libFuzzer calls this;
// RandomInputs.cpp does where it is missing.
#include "app/ReplayFile.h"
#include "app/ReplayWriter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

namespace
{

/// The parts of a replay file, for RandomInputs.cpp to put together.
const char* const Pieces[] = {"VELMREP\x1a", "\x01", "\x02", "\x03", "\x04", "\x05", "\x7f", "\x05" "0.1.0",
                              "\xff\xff\xff\xff", "\x80", "\xff", "\x3c", "\x01\x01\x01", "\x02\x3c\x80",
                              "\x04\x01\x02\x03\x04\x05\x06\x07\x08"};

/// True when the run read holds together: attempts numbered from 1, runs of at
/// least one step adding up, marks in order within their attempt's steps.
bool makesSense(const ReplayFile& file)
{
    std::int64_t steps = 0;
    for (std::size_t a = 0; a < file.attempts.size(); ++a)
    {
        const ReplayFile::AttemptRecord& attempt = file.attempts[a];
        if (attempt.number != static_cast<int>(a) + 1 || attempt.firstCreatureId < 1)
            return false;
        std::int64_t attemptSteps = 0;
        for (const ReplayFile::Run& run : attempt.runs)
        {
            if (run.steps < 1)
                return false;
            attemptSteps += run.steps;
        }
        if (attemptSteps != attempt.steps)
            return false;
        for (const auto* marks : {&attempt.digests, &attempt.pauses})
        {
            std::int64_t last = 1;
            for (const ReplayFile::Checkpoint& mark : *marks)
            {
                if (mark.step < last || mark.step > attempt.steps)
                    return false;
                last = mark.step;
            }
        }
        steps += attempt.steps;
    }
    return steps == file.steps && steps <= ReplayFile::MaxSteps;
}

/// `file` written again: each attempt's steps with its digests and pauses where they fell.
std::string rewrite(const ReplayFile& file)
{
    ReplayWriter writer(file.header);
    for (const ReplayFile::AttemptRecord& attempt : file.attempts)
    {
        writer.beginAttempt(attempt.number, attempt.firstCreatureId);
        std::size_t digest = 0, pause = 0;
        const auto marksAt = [&](std::int64_t step) {
            for (; digest < attempt.digests.size() && attempt.digests[digest].step == step; ++digest)
                writer.digest(attempt.digests[digest].value);
            for (; pause < attempt.pauses.size() && attempt.pauses[pause].step == step; ++pause)
                writer.pause(static_cast<ReplayFile::PauseCause>(attempt.pauses[pause].value));
        };
        std::int64_t step = 0;
        for (const ReplayFile::Run& run : attempt.runs)
            for (std::int64_t s = 0; s < run.steps; ++s)
            {
                writer.step(run.actions);
                marksAt(++step);
            }
        writer.endAttempt(attempt.end);
    }
    writer.finish();
    return writer.take();
}

} // namespace

extern "C" const char* const* fuzzPieces(std::size_t& count)
{
    count = sizeof Pieces / sizeof Pieces[0];
    return Pieces;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string problem;
    const std::optional<ReplayFile> file = ReplayFile::parse(bytes, problem);
    if (!file)
    {
        if (problem.empty() || problem.find('\n') != std::string::npos)
            std::abort();
        return 0;
    }
    if (!makesSense(*file))
        std::abort();
    const std::string again = rewrite(*file);
    std::string none;
    const std::optional<ReplayFile> reread = ReplayFile::parse(again, none);
    if (!reread || !none.empty() || reread->steps != file->steps || rewrite(*reread) != again)
        std::abort();
    return 0;
}
