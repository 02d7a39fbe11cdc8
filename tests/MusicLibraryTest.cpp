// The music tracks and their private temporary files. Every test points TMPDIR
// at a fresh directory of its own, so it can see every file the game leaves.
#include "assets/MusicLibrary.h"
#include "assets/ResourceBytes.h"
#include "platform/TempFile.h"

#include "ErrorOf.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

// Set in a fresh process of this binary that plays the game's part in the
// endings test below: the ending's index, and the pipe to report on.
const char* const EndingVariable = "VELMORA_TEST_ENDING";
const char* const ReadyVariable = "VELMORA_TEST_READY_FD";

// Gives each test an empty directory and points TMPDIR at it, then puts the variable back as it
// was. Tests may change TMPDIR freely, since TearDown() restores the saved value and removes the
// directory by its stored name.
class PrivateTempDir : public testing::Test
{
protected:
    void SetUp() override
    {
        if (std::getenv(EndingVariable))
            return; // the game's part of the endings test: the directory is its parent's
        const char* old = std::getenv("TMPDIR");
        // Unset and set-but-empty are different states, and the text alone could not tell them
        // apart when restoring.
        m_hadTmpdir = old != nullptr;
        if (old)
            m_oldTmpdir = old;
        // Built while TMPDIR still has its old value. mkdtemp() writes the final name over the six
        // X characters, so it needs the string's own buffer.
        std::string pattern = Platform::tempDirectory() + "velmora-music-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        setenv("TMPDIR", dir.c_str(), 1);
    }

    void TearDown() override
    {
        // SetUp() saved nothing in this process, so going on would unset TMPDIR and try to remove
        // a directory with an empty name.
        if (std::getenv(EndingVariable))
            return;
        if (m_hadTmpdir)
            setenv("TMPDIR", m_oldTmpdir.c_str(), 1);
        else
            unsetenv("TMPDIR");
        // With an error code passed in, a failed removal does not throw out of the teardown.
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }

    /// Names of everything in `directory` (the test directory by default).
    std::vector<std::string> entries(const std::string& directory = "") const
    {
        // The order of a directory listing is unspecified, so tests compare the whole list only
        // when they expect a single name.
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(directory.empty() ? dir : directory))
            names.push_back(e.path().filename().string());
        return names;
    }

    // Holds no trailing separator, so tests add "/" themselves. It stays empty in the child
    // process of the endings test.
    std::string dir;

private:
    bool m_hadTmpdir = false;
    std::string m_oldTmpdir;
};

using MusicFiles = PrivateTempDir;
using TempFile = PrivateTempDir;

// A missing file and an empty one both give "", so a test that must tell them apart checks the
// directory listing as well.
std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string resourceBytes(int id)
{
    // The string is built from pointer and size, so zero bytes inside the resource are kept.
    const ResourceBytes bytes = loadResourceBytes(id);
    return std::string(reinterpret_cast<const char*>(bytes.data), bytes.size);
}

std::string nameOf(const std::string& path)
{
    return std::filesystem::path(path).filename().string();
}

// "MIR", upper-case hexadecimal digits, ".TMP": the temporary music file names.
bool isTempName(const std::string& name)
{
    // "MIR.TMP" alone is 7 characters, so a longer name has at least one character between the two
    // parts. The length test comes first because the subtraction of 4 would wrap round on a
    // shorter name.
    if (name.size() <= 7 || name.compare(0, 3, "MIR") != 0 || name.compare(name.size() - 4, 4, ".TMP") != 0)
        return false;
    // The first character that is not a digit must be the dot. For "MIR1A.TMP", 9 characters long,
    // the search from 3 stops at 5, which is 9 - 4; for "MIR1a.TMP" it stops at 4 and the name is
    // refused.
    return name.find_first_not_of("0123456789ABCDEF", 3) == name.size() - 4;
}

// lstat() does not follow links, so a link to a private file fails here. The mask 07777 takes in
// the set-id and sticky bits, so the mode must be exactly 0600.
bool isPrivateRegularFile(const std::string& path)
{
    struct stat st = {};
    return lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 07777) == 0600;
}

// ---------------------------------------------------------------- MusicLibrary

TEST_F(MusicFiles, BothTracksStreamFromPrivateCopiesUntilReleased)
{
    MusicLibrary music;
    music.loadTrack(115);
    music.loadTrack(147);

    ASSERT_EQ(entries().size(), 2u);
    EXPECT_NE(music.tempPaths.at(115), music.tempPaths.at(147));
    for (int id : {115, 147})
    {
        SCOPED_TRACE(id);
        const std::string& path = music.tempPaths.at(id);
        EXPECT_EQ(path.substr(0, dir.size() + 1), dir + "/");
        EXPECT_TRUE(isTempName(nameOf(path))) << path;
        EXPECT_TRUE(isPrivateRegularFile(path));
        EXPECT_EQ(fileBytes(path), resourceBytes(id));
        const sf::Music& track = music.tracks.at(id);
        EXPECT_TRUE(track.getLoop());
        EXPECT_EQ(track.getChannelCount(), 2u);
        EXPECT_EQ(track.getSampleRate(), 44100u);
        EXPECT_GE(track.getDuration(), sf::seconds(60.f));
    }

    music.tracks.at(115).play();
    EXPECT_EQ(music.tracks.at(115).getStatus(), sf::Music::Playing);
    // A copy, since the map entry goes with releaseAll() and the name is needed again below.
    const std::string formerPath = music.tempPaths.at(115);
    music.releaseAll();
    EXPECT_TRUE(entries().empty());
    EXPECT_TRUE(music.tracks.empty());
    EXPECT_TRUE(music.tempPaths.empty());

    // A later file that happens to get a former name belongs to someone else:
    // releasing again (and the destructor) must leave it alone.
    std::ofstream(formerPath) << "not ours";
    music.releaseAll();
    EXPECT_EQ(fileBytes(formerPath), "not ours");
}

TEST_F(MusicFiles, ReloadingMakesANewCopyAndDeletesTheOldOne)
{
    {
        MusicLibrary music;
        sf::Music& first = music.loadTrack(147);
        const std::string firstPath = music.tempPaths.at(147);
        sf::Music& second = music.loadTrack(147);
        const std::string secondPath = music.tempPaths.at(147);

        // The address must not change on a reload, so that callers may keep the reference from an
        // earlier one.
        EXPECT_EQ(&first, &second);
        EXPECT_NE(firstPath, secondPath);
        EXPECT_EQ(entries(), std::vector<std::string>{nameOf(secondPath)});
        EXPECT_EQ(fileBytes(secondPath), resourceBytes(147));
        EXPECT_TRUE(second.getLoop());
        EXPECT_GE(second.getDuration(), sf::seconds(60.f));
        second.play();
        EXPECT_EQ(second.getStatus(), sf::Music::Playing);
    }
    EXPECT_TRUE(entries().empty()); // the destructor released the second copy
}

TEST_F(MusicFiles, FailuresThrowAndLeaveNoFileBehind)
{
    struct Case
    {
        const char* what;
        int id;
        std::string tmpdir;
        const char* message;
    };
    const Case cases[] = {
        {"not audio (a shader source)", 111, dir, "Could not open file"},
        {"no such resource", 116, dir, "Failed to find resource."},
        {"missing temporary directory", 115, dir + "/missing", "Resource creation failed!"},
        {"over-long temporary directory", 115, "/" + std::string(3000, 'x'), "Resource creation failed!"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        setenv("TMPDIR", c.tmpdir.c_str(), 1);
        MusicLibrary music;
        EXPECT_EQ(errorOf([&] { music.loadTrack(c.id); }), c.message);
        EXPECT_EQ(music.tempPaths.count(c.id), 0u);
        // This lists the test's own directory and not the row's, which in the last two rows could
        // not be listed at all.
        EXPECT_TRUE(entries().empty());
    }
}

TEST_F(MusicFiles, TemporaryDirectoryMayBeUpTo2048CharactersWithItsSeparator)
{
    // Real, writable directories, so only the length rule can refuse one.
    std::string parent = dir;
    // Each pass adds 201 characters and the loop ends with a length from 1799 to 1999. A start of
    // 30 grows to 1839, which leaves 207 letters for the longest name and 208 for the one too
    // long. The last part can thus be at most 248 characters, within the 255 that Linux file
    // systems commonly allow for one name.
    while (parent.size() + 201 < 2000)
    {
        parent += "/" + std::string(200, 'd');
        ASSERT_EQ(mkdir(parent.c_str(), 0700), 0);
    }
    const std::string longest = parent + "/" + std::string(2047 - parent.size() - 1, 'a');
    const std::string tooLong = parent + "/" + std::string(2048 - parent.size() - 1, 'b');
    ASSERT_EQ(mkdir(longest.c_str(), 0700), 0);
    ASSERT_EQ(mkdir(tooLong.c_str(), 0700), 0);
    ASSERT_EQ(longest.size() + 1, 2048u);

    setenv("TMPDIR", longest.c_str(), 1);
    {
        // The inner block lets this library delete its copy before TMPDIR moves on to the next
        // directory.
        MusicLibrary music;
        EXPECT_EQ(errorOf([&] { music.loadTrack(115); }), "");
        EXPECT_EQ(entries(longest).size(), 1u);
    }
    setenv("TMPDIR", tooLong.c_str(), 1);
    MusicLibrary music;
    EXPECT_EQ(errorOf([&] { music.loadTrack(115); }), "Resource creation failed!");
    EXPECT_TRUE(entries(tooLong).empty());
}

// Waits up to `seconds` for `fd` to have something to read.
bool readable(int fd, int seconds)
{
    pollfd p = {fd, POLLIN, 0};
    // A timeout gives 0 and an error -1, and both count as not readable. A pipe whose writer has
    // closed counts as readable, though a read then returns no bytes.
    return poll(&p, 1, seconds * 1000) == 1;
}

// Waits for `child` to end; kills it after `seconds` so a hang fails the test instead of blocking it.
int waitFor(pid_t child, int seconds)
{
    int status = 0;
    // Twenty ticks of 50 ms make a second, so a limit of 30 allows 600 tries.
    for (int tick = 0; tick < seconds * 20; ++tick)
    {
        if (waitpid(child, &status, WNOHANG) == child)
            return status;
        usleep(50000);
    }
    // The second wait blocks until the killed child is collected. The status then names SIGKILL,
    // which no ending expects, so the hang shows as a failure.
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    return status;
}

// The ways a process ends without running our destructors.
volatile int dividend = 7;
// Being volatile, the values are read at run time, so the compiler cannot work out the division
// beforehand or drop it.
volatile int zeroDivisor = 0;
volatile int quotient = 0;

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winfinite-recursion"
// Each level takes at least 1 KiB of stack. The volatile frame is read after the inner call
// returns, which keeps the compiler from turning the recursion into a loop that never runs out.
int overflowStack(int depth)
{
    volatile char frame[1024];
    frame[0] = static_cast<char>(depth);
    return overflowStack(depth + 1) + frame[0];
}
#pragma GCC diagnostic pop

void writeToForbiddenPage()
{
    void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    *static_cast<volatile int*>(page) = 1;
}

void readPastEndOfMappedFile()
{
    // The new file has length 0. Mapping a page of it succeeds, but touching that page raises
    // SIGBUS, because no part of the file lies behind it.
    const int fd = memfd_create("velmora-empty", 0);
    void* page = mmap(nullptr, 4096, PROT_READ, MAP_SHARED, fd, 0);
    (void)*static_cast<volatile const int*>(page);
}

struct Ending
{
    const char* name;
    int signal;                ///< the signal that must end the child; 0 for a plain exit
    void (*fromInside)();      ///< what the child does to itself; null when killed from outside
};

// The child finds its row by index, which works because parent and child run the same binary. A
// row with signal 0 needs a function of its own: kill() with 0 sends nothing, and the child would
// wait until it is killed for hanging.
const Ending endings[] = {
    {"SIGTERM from outside", SIGTERM, nullptr},
    {"SIGINT from outside", SIGINT, nullptr},
    {"SIGHUP from outside", SIGHUP, nullptr},
    {"SIGQUIT from outside", SIGQUIT, nullptr},
    {"SIGSEGV from outside", SIGSEGV, nullptr},
    {"abort()", SIGABRT, [] { std::abort(); }},
    {"a write to a forbidden page", SIGSEGV, writeToForbiddenPage},
    {"a stack overflow", SIGSEGV, [] { (void)overflowStack(0); }},
    {"a read past the end of a mapped file", SIGBUS, readPastEndOfMappedFile},
    {"an integer division by zero", SIGFPE, [] { quotient = dividend / zeroDivisor; }},
    {"a trap instruction", SIGILL, [] { __builtin_trap(); }},
    {"exit() from a library", 0, [] { std::exit(7); }},
};

// The game's part: the tracks open and playing, then the ending. Reports 'y'
// on `ready` once both copies exist.
[[noreturn]] void playThenEnd(const Ending& ending, int ready)
{
    // An ignored signal stays ignored across exec, and the child would then outlive it. The reset
    // comes before the tracks load, so that it cannot undo a handler installed during loading.
    if (ending.signal != 0)
        std::signal(ending.signal, SIG_DFL);
    // Several endings would otherwise leave a core dump behind on systems that write them.
    const rlimit noCore = {0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    try
    {
        MusicLibrary music;
        music.loadTrack(115);
        music.loadTrack(147);
        music.tracks.at(115).play();
        std::size_t copies = 0;
        for (const auto& e : std::filesystem::directory_iterator(std::getenv("TMPDIR")))
            copies += e.is_regular_file() ? 1 : 0;
        const char state = copies == 2 ? 'y' : 'n';
        // _exit() runs no destructors or exit handlers. The codes 3, 4 and 5 mark an exception, a
        // failed report and a failed exec, and none of them can pass for the 7 that exit() gives.
        if (write(ready, &state, 1) != 1)
            _exit(4);
        if (ending.fromInside)
            ending.fromInside();
        // pause() returns once a handler has run, so it is repeated. The loop never ends by
        // itself, which keeps the library's destructor from running and doing the clean-up under
        // test.
        for (;;)
            pause();
    }
    catch (...)
    {
        _exit(3);
    }
}

TEST_F(MusicFiles, EveryEndWithoutDestructorsDeletesTheCopies)
{
    // True just in the child, which runs this same test from its start. The call does not return,
    // so the child never reaches the loop that starts further children.
    if (const char* index = std::getenv(EndingVariable))
        playThenEnd(endings[std::atoi(index)], std::atoi(std::getenv(ReadyVariable)));
    for (const Ending& ending : endings)
    {
        SCOPED_TRACE(ending.name);
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            // A fresh process of this binary, as the game is one: a forked copy
            // of this one would inherit the state of every test before (the
            // software renderer's threads, gone in the copy, hang its exit()).
            close(ready[0]);
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
            // The pointer difference is the row's index in the table, passed as decimal text.
            setenv(EndingVariable, std::to_string(&ending - endings).c_str(), 1);
            // pipe() sets no close-on-exec flag, so the write end stays open under the same number
            // in the new program.
            setenv(ReadyVariable, std::to_string(ready[1]).c_str(), 1);
            // The filter must spell this test's name exactly. After a rename the child would run
            // no test and report nothing.
            execl("/proc/self/exe", "velmora_tests", "--gtest_filter=MusicFiles.EveryEndWithoutDestructorsDeletesTheCopies",
                  static_cast<char*>(nullptr));
            _exit(5);
        }
        // Without this the parent would hold the pipe open itself, and a child that died early
        // would cost the full 30 seconds instead of showing up as end of file.
        close(ready[1]);
        char state = 0;
        // A timeout leaves the state at 0, and so does a child that ended without writing. Both
        // then fail the check for 'y', as an 'n' does.
        if (readable(ready[0], 30) && read(ready[0], &state, 1) != 1)
            state = 0;
        close(ready[0]);
        EXPECT_EQ(state, 'y') << "the child did not get both tracks loaded";
        // Sent after the report has been read, so the signal finds both copies on disk.
        if (!ending.fromInside)
            kill(child, ending.signal);
        const int status = waitFor(child, 30);

        // The child must die of the signal itself. A handler that cleaned up and then exited
        // normally would fail here.
        if (ending.signal != 0)
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == ending.signal) << "status " << status;
        else
            // The audio library may abort in its own teardown while a track
            // still streams; our hook has deleted the files before that.
            EXPECT_TRUE((WIFEXITED(status) && WEXITSTATUS(status) == 7) ||
                        (WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT))
                << "status " << status;
        EXPECT_TRUE(entries().empty());
        // Clears what a failed ending left, so that it is not counted against the next one.
        for (const std::string& left : entries())
            std::filesystem::remove(dir + "/" + left);
    }
}

// ---------------------------------------------------------------- TempFile

TEST_F(TempFile, DirectoryIsTmpdirWhenSetElseTmp)
{
    struct Case
    {
        const char* tmpdir; // null: unset
        const char* expected;
    };
    // An empty value counts as unset, and a separator is added just where the value lacks one.
    const Case cases[] = {
        {nullptr, "/tmp/"}, {"", "/tmp/"}, {"/var/cache/x", "/var/cache/x/"}, {"/var/cache/x/", "/var/cache/x/"},
    };
    for (const Case& c : cases)
    {
        if (c.tmpdir)
            setenv("TMPDIR", c.tmpdir, 1);
        else
            unsetenv("TMPDIR");
        EXPECT_EQ(Platform::tempDirectory(), c.expected) << (c.tmpdir ? c.tmpdir : "(unset)");
    }
}

TEST_F(TempFile, NewFileHoldsAllTheBytesForItsOwnerOnly)
{
    std::string data(3 << 20, '\0');
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<char>(i * 7 + i / 4096);
    // With a mask of 0 nothing is taken away from the requested mode, so the 0600 checked below
    // must come from the creating call itself.
    const mode_t oldMask = umask(0); // privacy must not depend on the caller's umask

    const std::string chosen = dir + "/MIRCHOSEN.TMP";
    const Platform::CreateResult result = Platform::createExclusiveFile(chosen, data.data(), data.size());
    const std::string first = Platform::createTempFile(dir + "/", data.data(), data.size());
    const std::string second = Platform::createTempFile(dir + "/", "x", 1);
    // Put back before the first assertion, since a failed ASSERT leaves the test at once.
    umask(oldMask);

    EXPECT_EQ(result, Platform::CreateResult::Created);
    EXPECT_EQ(fileBytes(chosen), data);
    EXPECT_TRUE(isPrivateRegularFile(chosen));
    ASSERT_NE(first, "");
    ASSERT_NE(second, "");
    EXPECT_NE(first, second);
    EXPECT_EQ(first.substr(0, dir.size() + 1), dir + "/");
    EXPECT_TRUE(isTempName(nameOf(first))) << first;
    EXPECT_EQ(fileBytes(first), data);
    EXPECT_TRUE(isPrivateRegularFile(first));
    EXPECT_EQ(fileBytes(second), "x");
    EXPECT_TRUE(Platform::deleteFile(first));
    // The second call finds nothing to delete and says so. The chosen file and the one-byte file
    // remain, hence the two entries.
    EXPECT_FALSE(Platform::deleteFile(first));
    EXPECT_EQ(entries().size(), 2u);
}

TEST_F(TempFile, ExclusiveCreateNeverTouchesWhatIsAlreadyThere)
{
    const std::string path = dir + "/MIRCHOSEN.TMP";
    const std::string victim = dir + "/victim";
    struct Case
    {
        const char* what;
        bool victimExists;
        std::function<void()> plant;
    };
    const Case cases[] = {
        {"a file", false, [&] { std::ofstream(path) << "old"; }},
        {"a link to a file", true, [&] { ASSERT_EQ(symlink(victim.c_str(), path.c_str()), 0); }},
        {"a dangling link", false, [&] { ASSERT_EQ(symlink(victim.c_str(), path.c_str()), 0); }},
        {"a directory", false, [&] { ASSERT_EQ(mkdir(path.c_str(), 0700), 0); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Removing a link takes the link and not its target, so the victim is removed separately.
        // Every row then starts with both names free.
        std::filesystem::remove_all(path);
        std::filesystem::remove(victim);
        if (c.victimExists)
            std::ofstream(victim) << "old";
        c.plant();
        struct stat before = {};
        // An ASSERT inside a plant function leaves just that function, so this check is what stops
        // the test if planting failed.
        ASSERT_EQ(lstat(path.c_str(), &before), 0);

        EXPECT_EQ(Platform::createExclusiveFile(path, "new", 3), Platform::CreateResult::Exists);

        struct stat after = {};
        ASSERT_EQ(lstat(path.c_str(), &after), 0);
        // The same inode and mode show that the entry was neither replaced nor given new
        // permissions.
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
        if (S_ISREG(after.st_mode))
        {
            EXPECT_EQ(fileBytes(path), "old");
        }
        // Creating through the dangling link would make the victim appear, so its absence matters
        // as much as its contents do in the linked row.
        EXPECT_EQ(std::filesystem::exists(victim), c.victimExists);
        if (c.victimExists)
        {
            EXPECT_EQ(fileBytes(victim), "old");
        }
    }
}

TEST_F(TempFile, FileThatCannotBeFullyWrittenIsRemoved)
{
    // A file size limit makes the kernel accept only part of the bytes and then
    // refuse the rest, the way a full disk would.
    rlimit saved = {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Of the 5000 bytes 1000 fit. Just the soft limit is lowered, because an ordinary process
    // could not raise the hard one again.
    small.rlim_cur = 1000;
    const std::string data(5000, 'x');
    // By default SIGXFSZ ends the process. Ignored, it lets the write fail with an error that the
    // code under test can handle.
    void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const Platform::CreateResult chosen = Platform::createExclusiveFile(dir + "/MIRCHOSEN.TMP", data.data(), data.size());
    const std::string random = Platform::createTempFile(dir + "/", data.data(), data.size());
    // Both settings hold for the whole process, so they are restored before any check can leave
    // the test or write output.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(chosen, Platform::CreateResult::Failed);
    EXPECT_EQ(random, "");
    EXPECT_TRUE(entries().empty());
}

} // namespace
