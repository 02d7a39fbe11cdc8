// The music's temporary files on Linux: the longest temporary directory, the
// ways a game ends without running our destructors (signals, crashes, exit()
// from a library, SIGKILL), the sweep that removes what a killed game left,
// links, and a disk that fills up. A game is played by a fresh process of this
// binary (playThenEnd), as the real game is one.
#include "assets/MusicLibrary.h"
#include "platform/TempFile.h"
#include "resources/ResourceIds.h"

#include "ErrorOf.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

using MusicFiles = TempFolderTest;
using TempFiles = TempFolderTest;

// Set in the game's process: the ending's index, and the pipe to report on.
const char* const EndingVariable = "VELMORA_TEST_ENDING";
const char* const ReadyVariable = "VELMORA_TEST_READY_FD";

std::set<std::string> sorted(const std::vector<std::string>& names)
{
    return std::set<std::string>(names.begin(), names.end());
}

TEST_F(MusicFiles, TemporaryDirectoryMayBeUpTo2048CharactersWithItsSeparator)
{
    // Real, writable directories, so only the length rule can refuse one.
    std::string parent = dir.substr(0, dir.size() - 1);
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
        MusicLibrary music;
        EXPECT_EQ(errorOf([&] { music.loadTrack(Res::TitleTheme); }), "");
        EXPECT_EQ(entries(longest).size(), 1u);
    }
    setenv("TMPDIR", tooLong.c_str(), 1);
    std::ostringstream errors;
    MusicLibrary music(std::make_unique<MusicFolder>(errors, dir + "no/system/folder/"));
    EXPECT_EQ(errorOf([&] { music.loadTrack(Res::TitleTheme); }), "Resource creation failed!");
    EXPECT_TRUE(entries(tooLong).empty());
}

// ---------------------------------------------------------------- a game's ends

// Waits up to `seconds` for `fd` to have something to read.
bool readable(int fd, int seconds)
{
    pollfd p = {fd, POLLIN, 0};
    return poll(&p, 1, seconds * 1000) == 1;
}

// Waits for `child` to end; kills it after `seconds` so a hang fails the test instead of blocking it.
int waitFor(pid_t child, int seconds)
{
    int status = 0;
    for (int tick = 0; tick < seconds * 20; ++tick)
    {
        if (waitpid(child, &status, WNOHANG) == child)
            return status;
        usleep(50000);
    }
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    return status;
}

volatile int dividend = 7;
volatile int zeroDivisor = 0;
volatile int quotient = 0;

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winfinite-recursion"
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
    const int fd = memfd_create("velmora-empty", 0);
    void* page = mmap(nullptr, 4096, PROT_READ, MAP_SHARED, fd, 0);
    (void)*static_cast<volatile const int*>(page);
}

struct Ending
{
    const char* name;
    int signal;           ///< the signal that must end the game; 0 for a plain exit
    void (*fromInside)(); ///< what the game does to itself; null when ended from outside
};

// The ways a game ends without running our destructors. The last, SIGKILL,
// gives no chance at all: its files are left for the next game's sweep.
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
    {"SIGKILL from outside", SIGKILL, nullptr},
};
const Ending& killed = endings[std::size(endings) - 1];

// The game's part: the tracks open and playing, then the ending. Reports 'y'
// on `ready` once both copies exist.
[[noreturn]] void playThenEnd(const Ending& ending, int ready)
{
    if (ending.signal != 0 && ending.signal != SIGKILL)
        std::signal(ending.signal, SIG_DFL);
    const rlimit noCore = {0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    try
    {
        MusicLibrary music;
        music.loadTrack(Res::TitleTheme);
        music.loadTrack(Res::AttemptTheme);
        music.tracks.at(Res::TitleTheme).play();
        const char state = music.tempFiles.size() == 2 ? 'y' : 'n';
        if (write(ready, &state, 1) != 1)
            _exit(4);
        if (ending.fromInside)
            ending.fromInside();
        for (;;)
            pause();
    }
    catch (...)
    {
        _exit(3);
    }
}

/// A game in a fresh process of this binary, in the test's folder, with both tracks loaded.
struct Game
{
    pid_t pid = -1;
    bool ready = false; ///< both copies were made
};

Game startGame(const Ending& ending)
{
    Game game;
    int ready[2];
    if (pipe(ready) != 0)
        return game;
    game.pid = fork();
    if (game.pid == 0)
    {
        // A fresh process of this binary, as the game is one: a forked copy
        // of this one would inherit the state of every test before (the
        // software renderer's threads, gone in the copy, hang its exit()).
        close(ready[0]);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        setenv(ChildVariable, "1", 1);
        setenv(EndingVariable, std::to_string(&ending - endings).c_str(), 1);
        setenv(ReadyVariable, std::to_string(ready[1]).c_str(), 1);
        execl("/proc/self/exe", "velmora_tests", "--gtest_filter=MusicFiles.EveryEndWithoutDestructorsButSigkillDeletesTheCopies",
              static_cast<char*>(nullptr));
        _exit(5);
    }
    close(ready[1]);
    char state = 0;
    if (game.pid > 0 && readable(ready[0], 30) && read(ready[0], &state, 1) != 1)
        state = 0;
    close(ready[0]);
    game.ready = state == 'y';
    return game;
}

TEST_F(MusicFiles, EveryEndWithoutDestructorsButSigkillDeletesTheCopies)
{
    if (const char* index = std::getenv(EndingVariable))
        playThenEnd(endings[std::atoi(index)], std::atoi(std::getenv(ReadyVariable)));
    for (const Ending& ending : endings)
    {
        SCOPED_TRACE(ending.name);
        const Game game = startGame(ending);
        ASSERT_GT(game.pid, 0);
        EXPECT_TRUE(game.ready) << "the game did not get both tracks loaded";
        if (!ending.fromInside)
            kill(game.pid, ending.signal);
        const int status = waitFor(game.pid, 30);

        if (ending.signal != 0)
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == ending.signal) << "status " << status;
        else
            // The audio library may abort in its own teardown while a track
            // still streams; our hook has deleted the files before that.
            EXPECT_TRUE((WIFEXITED(status) && WEXITSTATUS(status) == 7) ||
                        (WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT))
                << "status " << status;
        EXPECT_EQ(entries().size(), &ending == &killed ? 2u : 0u);
        for (const std::string& left : entries())
            std::filesystem::remove(dir + left);
    }
}

TEST_F(MusicFiles, TheNextGameDeletesWhatAKilledGameLeftAndRunningGamesKeepTheirs)
{
    const Game gone = startGame(killed);
    const Game running = startGame(killed);
    ASSERT_TRUE(gone.ready && running.ready);
    const std::set<std::string> both = sorted(entries());
    kill(gone.pid, SIGKILL);
    waitFor(gone.pid, 30);
    ASSERT_EQ(sorted(entries()), both); // nothing deleted the killed game's pair

    {
        MusicLibrary next;
        next.loadTrack(Res::TitleTheme);
        next.loadTrack(Res::AttemptTheme);
        next.tracks.at(Res::AttemptTheme).play();
        EXPECT_EQ(next.tracks.at(Res::AttemptTheme).getStatus(), sf::Music::Playing);

        // Left: the running game's pair and the new pair; the killed game's pair went.
        const std::set<std::string> now = sorted(entries());
        ASSERT_EQ(now.size(), 4u);
        std::vector<std::string> kept;
        std::set_intersection(both.begin(), both.end(), now.begin(), now.end(), std::back_inserter(kept));
        EXPECT_EQ(kept.size(), 2u);
        for (int id : {Res::TitleTheme, Res::AttemptTheme})
        {
            EXPECT_EQ(now.count(nameOf(next.tempFiles.at(id).path())), 1u);
            EXPECT_EQ(fileBytes(next.tempFiles.at(id).path()), resourceBytes(id));
        }
        for (const std::string& name : kept)
            EXPECT_TRUE(fileBytes(dir + name) == resourceBytes(Res::TitleTheme) || fileBytes(dir + name) == resourceBytes(Res::AttemptTheme));
    }
    EXPECT_EQ(entries().size(), 2u); // the running game's pair
    kill(running.pid, SIGTERM);
    waitFor(running.pid, 30);
    EXPECT_TRUE(entries().empty());
}

// ---------------------------------------------------------------- the sweep

TEST_F(TempFiles, SweepDeletesOnlyUnheldRegularFilesOfThisUserWithOurNames)
{
    const std::string stale = "MIR0123456789AB.TMP";
    const std::string victim = dir + "victim";
    writeFile(victim, "victim");
    struct Case
    {
        const char* what;
        std::string name;
        std::function<void(const std::string&)> plant;
        bool deleted;
        bool needsRoot = false;
    };
    int heldFd = -1;
    const auto file = [](const std::string& path) { writeFile(path, "left"); };
    const std::vector<Case> cases = {
        {"a stale file of ours", stale, file, true},
        {"an empty stale file of ours", "MIRFFFFFFFFFFFF.TMP", [](const std::string& path) { writeFile(path, ""); }, true},
        {"lower-case digits", "MIR0123456789ab.TMP", file, false},
        {"11 digits", "MIR0123456789A.TMP", file, false},
        {"13 digits", "MIR0123456789ABC.TMP", file, false},
        {"not hexadecimal", "MIR0123456789AG.TMP", file, false},
        {"lower-case extension", "MIR0123456789AB.tmp", file, false},
        {"another prefix", "XMIR0123456789A.TMP", file, false},
        {"another file", "notes.txt", file, false},
        {"a link to a file", "MIR000000000001.TMP",
         [&](const std::string& path) { ASSERT_EQ(symlink(victim.c_str(), path.c_str()), 0); }, false},
        {"a dangling link", "MIR000000000002.TMP",
         [&](const std::string& path) { ASSERT_EQ(symlink((dir + "nothing").c_str(), path.c_str()), 0); }, false},
        {"a directory", "MIR000000000003.TMP", [](const std::string& path) { ASSERT_EQ(mkdir(path.c_str(), 0700), 0); },
         false},
        {"a named pipe", "MIR000000000004.TMP", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
         false},
        {"a file of another user", "MIR000000000005.TMP",
         [](const std::string& path) {
             writeFile(path, "theirs");
             const passwd* nobody = getpwnam("nobody");
             ASSERT_NE(nobody, nullptr);
             ASSERT_EQ(chown(path.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
         },
         false, true},
        {"a file held by a running game", "MIR000000000006.TMP",
         [&](const std::string& path) {
             // Another open of the file, as another game's is: locks of one
             // process conflict between its open files as between processes.
             heldFd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
             ASSERT_GE(heldFd, 0);
             ASSERT_EQ(flock(heldFd, LOCK_EX), 0);
         },
         false},
    };
    const bool root = geteuid() == 0; // only root can give a file away
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (root || !c.needsRoot)
            c.plant(dir + c.name);
    }
    ASSERT_EQ(mkdir((dir + "sub").c_str(), 0700), 0);
    writeFile(dir + "sub/" + stale, "left");

    Platform::sweepTempFiles(dir);

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        struct stat st = {};
        if (root || !c.needsRoot)
        {
            EXPECT_EQ(lstat((dir + c.name).c_str(), &st) != 0, c.deleted);
        }
    }
    EXPECT_EQ(fileBytes(victim), "victim");
    EXPECT_EQ(fileBytes(dir + "sub/" + stale), "left"); // only the folder itself is swept
    close(heldFd);
    if (!root)
        std::cout << "not root: the case of another user's file was left out\n";
}

TEST_F(TempFiles, ExclusiveCreateFollowsNoLink)
{
    const std::string path = dir + "MIRCHOSEN.TMP";
    const std::string victim = dir + "victim";
    for (bool victimExists : {true, false})
    {
        SCOPED_TRACE(victimExists ? "a link to a file" : "a dangling link");
        std::filesystem::remove(path);
        std::filesystem::remove(victim);
        if (victimExists)
            writeFile(victim, "old");
        ASSERT_EQ(symlink(victim.c_str(), path.c_str()), 0);
        struct stat before = {};
        ASSERT_EQ(lstat(path.c_str(), &before), 0);

        Platform::TempFile file;
        EXPECT_EQ(file.create(path, "new", 3), Platform::CreateResult::Exists);

        struct stat after = {};
        ASSERT_EQ(lstat(path.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_TRUE(S_ISLNK(after.st_mode));
        EXPECT_EQ(std::filesystem::exists(victim), victimExists);
        if (victimExists)
        {
            EXPECT_EQ(fileBytes(victim), "old");
        }
    }
}

TEST_F(TempFiles, DirectoryIsTmpdirWhenSetElseTmp)
{
    struct Case
    {
        const char* tmpdir; // null: unset
        const char* expected;
    };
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

TEST_F(TempFiles, FileThatCannotBeFullyWrittenIsRemoved)
{
    // A file size limit makes the kernel accept only part of the bytes and then
    // refuse the rest, the way a full disk would.
    rlimit saved = {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 1000;
    const std::string data(5000, 'x');
    void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    Platform::TempFile chosen;
    const Platform::CreateResult result = chosen.create(dir + "MIRCHOSEN.TMP", data.data(), data.size());
    const Platform::TempFile random = Platform::createTempFile(dir, data.data(), data.size());
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(result, Platform::CreateResult::Failed);
    EXPECT_EQ(chosen.path(), "");
    EXPECT_EQ(random.path(), "");
    EXPECT_TRUE(entries().empty());
}

} // namespace
