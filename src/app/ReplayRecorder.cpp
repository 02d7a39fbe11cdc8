/*
 * Records a run by passing its steps, pauses and digests to a ReplayWriter and copying the
 * finished bytes to the open files. beginAttempt comes before the attempt is made, stepped after
 * each of its steps, endAttempt once at its end; the destructor adds the closing record. write()
 * empties the writer each time, so the files receive the same pieces in the same order, and a file
 * that failed stays out for good.
 */
#include "app/ReplayRecorder.h"

#include "app/Attempt.h"
#include "app/Fnv1a.h"
#include "app/StateDigest.h"
#include "app/StepClock.h"
#include "assets/ResourceBytes.h"
#include "creatures/Enemy.h"
#include "platform/SettingsStore.h"
#include "resources/ResourceIds.h"

ReplayFile::Header ReplayRecorder::thisGame()
{
    ReplayFile::Header header;
    header.gameVersion = VELMORA_VERSION;
    std::uint64_t hash = Fnv1a::Start;
    for (const int id : Res::All)
    {
        // The title's own replay is made on the game it plays on: it cannot name itself.
        if (id == Res::AttractReplay)
            continue;
        const Platform::EmbeddedBytes bytes = loadResourceBytes(id);
        // The id goes in beside the bytes, so two resources trading contents change the hash.
        hash = Fnv1a::add(hash, &id, sizeof id);
        hash = Fnv1a::add(hash, bytes.data, bytes.size);
    }
    header.resourceHash = hash;
    header.stepMicroseconds = static_cast<std::uint32_t>(StepClock::StepMicroseconds);
    return header;
}

std::string ReplayRecorder::runFileName(int age)
{
    return "run-" + std::to_string(age) + ".velmora-replay";
}

std::string ReplayRecorder::nextRunFile(const std::string& folder, std::ostream& errors)
{
    std::string error;
    if (folder.empty())
        error = "the system names no folder for it";
    else if (!Platform::makeFolder(folder, error))
        error = "cannot make " + folder + ": " + error;
    if (!error.empty())
    {
        errors << "velmora: this run is not recorded: " << error << "\n";
        return "";
    }
    // Oldest first: run-2 becomes run-3, then run-1 becomes run-2. The other way round, run-1
    // would be carried on to run-3.
    for (int age = KeptRuns - 1; age >= 1; --age)
        Platform::renameFile(folder + runFileName(age), folder + runFileName(age + 1));
    // The folder is joined as it stands, so it must end in a separator.
    return folder + runFileName(1);
}

ReplayRecorder::ReplayRecorder(const std::vector<std::string>& paths, std::ostream& errors)
    : m_writer(thisGame()), m_errors(errors)
{
    for (const std::string& path : paths)
    {
        if (path.empty())
            continue;
        std::string error;
        if (std::FILE* file = Platform::createFile(path, error))
        {
            // Both lists grow together: write() finds a file's path by its index.
            m_files.push_back(file);
            m_paths.push_back(path);
        }
        else
            errors << "velmora: cannot record into " << path << ": " << error << "\n";
    }
    write();
}

ReplayRecorder::~ReplayRecorder()
{
    m_writer.finish();
    write();
    for (std::FILE* file : m_files)
        if (file)
            std::fclose(file);
}

void ReplayRecorder::beginAttempt(int number)
{
    m_writer.beginAttempt(number, Qorv::Enemy::nextEnemyId);
}

void ReplayRecorder::stepped(std::uint32_t actions, const Attempt& attempt)
{
    m_writer.step(actions);
    if (m_writer.attemptSteps % ReplayFile::DigestSteps == 0)
    {
        m_writer.digest(StateDigest::of(attempt));
        write();
    }
}

void ReplayRecorder::paused(ReplayFile::PauseCause cause)
{
    m_writer.pause(cause);
    write();
}

void ReplayRecorder::endAttempt(const Attempt& attempt, bool died)
{
    // An attempt that ends on a digest step already has its digest from stepped; one without steps
    // gets none.
    if (m_writer.attemptSteps > 0 && m_writer.attemptSteps % ReplayFile::DigestSteps != 0)
        m_writer.digest(StateDigest::of(attempt));
    m_writer.endAttempt(died ? ReplayFile::EndReason::Died : ReplayFile::EndReason::Closed);
    write();
}

/// Hands the bytes ready to every file; one that fails is closed and said once.
void ReplayRecorder::write()
{
    const std::string bytes = m_writer.take();
    for (std::size_t i = 0; i < m_files.size(); ++i)
    {
        // A reference, so setting it to null below marks the slot; erasing it would put m_files
        // out of step with m_paths.
        std::FILE*& file = m_files[i];
        if (!file)
            continue;
        if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() || std::fflush(file) != 0)
        {
            m_errors << "velmora: cannot record into " << m_paths[i] << " any more; the game goes on without it\n";
            std::fclose(file);
            file = nullptr;
        }
    }
}
