// Where Linux keeps the settings, their file's mode, and a disk that fills up
// while the file is written.
#include "platform/SettingsStore.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <optional>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

/// Sets or unsets a variable for the test's length.
class ScopedVariable
{
public:
    // A null `value` unsets the variable, while an empty string sets it to nothing; the tests need
    // both, as the two can be treated differently.
    ScopedVariable(const char* name, const std::optional<std::string>& value) : m_name(name)
    {
        // The old value is copied into `m_old` before the change below, since the pointer from
        // `getenv` may not outlast a `setenv` or `unsetenv` of the same name.
        const char* old = std::getenv(name);
        if (old)
            m_old = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedVariable()
    {
        // A variable that did not exist before is unset again, not left behind as an empty one.
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }
    // A copy would put the old value back a second time, perhaps over a later change.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    // Only the pointer is kept, so the name must outlive this object; the tests pass string
    // literals.
    const char* m_name;
    // Empty when the variable was not set at all, which is not the same as set to "".
    std::optional<std::string> m_old;
};

TEST(SettingsFolderPosix, FollowsTheBaseDirectoryRules)
{
    // The home expected when `HOME` is unset or empty. It is copied at once, as `getpwuid` returns
    // storage that a later call may overwrite.
    const std::string passwordHome = getpwuid(getuid())->pw_dir;
    struct Case
    {
        std::optional<std::string> config, home;
        std::string expected;
    };
    // An empty `XDG_CONFIG_HOME` counts as unset, and a slash at the end is not doubled: "/h/" and
    // "/h" both give "/h/.config/velmora/".
    const Case cases[] = {
        {std::string("/x/conf"), std::string("/h"), "/x/conf/velmora/"},
        {std::string("/x/conf/"), std::nullopt, "/x/conf/velmora/"},
        {std::nullopt, std::string("/h"), "/h/.config/velmora/"},
        {std::string(""), std::string("/h/"), "/h/.config/velmora/"},
        {std::string("relative/conf"), std::string("/h"), "/h/.config/velmora/"}, // relative: ignored
        {std::nullopt, std::nullopt, passwordHome + "/.config/velmora/"},
        {std::nullopt, std::string(""), passwordHome + "/.config/velmora/"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.config.value_or("(unset)") + " " + c.home.value_or("(unset)"));
        // Both variables get their old values back at the end of each round, so no case sees the
        // one before it.
        ScopedVariable config("XDG_CONFIG_HOME", c.config);
        ScopedVariable home("HOME", c.home);
        EXPECT_EQ(Platform::settingsFolder(), c.expected);
    }
}

class SettingsStorePosixTest : public TempFolderTest
{
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        use("store");
    }
};

TEST_F(SettingsStorePosixTest, TheFileAndTheFoldersItMakesArePrivate)
{
    const std::string folder = dir + "a/b/";
    std::string error;
    ASSERT_TRUE(Platform::replaceFile(folder, folder + "settings.ini", "muted = 1\n", error)) << error;
    EXPECT_TRUE(isOwnerOnly(folder + "settings.ini"));
    for (const std::string& made : {dir + "a", dir + "a/b"})
    {
        struct stat st = {};
        ASSERT_EQ(stat(made.c_str(), &st), 0);
        // The mask drops the file type bits, which `st_mode` holds beside the permissions.
        EXPECT_EQ(st.st_mode & 0777, 0700u) << made;
    }
    // A pipe at the name is not waited on.
    const std::string pipe = dir + "pipe";
    // A plain open for reading would block here, since nobody has the pipe open for writing, and
    // the test would hang.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    std::string bytes;
    EXPECT_EQ(Platform::readSmallFile(pipe, 100, bytes, error), Platform::ReadResult::NotRegular);
}

TEST_F(SettingsStorePosixTest, ALinkToTheFileStaysALink)
{
    // As a dotfiles manager leaves it: the settings a link into another folder.
    const std::string kept = dir + "dotfiles/";
    ASSERT_EQ(mkdir(kept.c_str(), 0700), 0);
    writeFile(kept + "settings.ini", "muted = 0\n");
    const std::string folder = dir + "velmora/";
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    ASSERT_EQ(symlink((kept + "settings.ini").c_str(), (folder + "settings.ini").c_str()), 0);
    std::string error;
    ASSERT_TRUE(Platform::replaceFile(folder, folder + "settings.ini", "muted = 1\n", error)) << error;
    struct stat st = {};
    // `lstat` describes the link itself; `stat` would follow it and could not tell a link from a
    // file put in its place.
    ASSERT_EQ(lstat((folder + "settings.ini").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(fileBytes(kept + "settings.ini"), "muted = 1\n");
    EXPECT_EQ(entries(kept), std::vector<std::string>{"settings.ini"});
}

TEST_F(SettingsStorePosixTest, ALinkToAFileNotMadeYetStaysALinkAndTheFileIsMade)
{
    const std::string kept = dir + "dotfiles/";
    ASSERT_EQ(mkdir(kept.c_str(), 0700), 0);
    const std::string folder = dir + "velmora/";
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    const std::string link = folder + "settings.ini";
    // Absolute, relative, and through a second link.
    const struct
    {
        const char* label;
        // A relative target is resolved from the link's own folder, so "../dotfiles/" leads from
        // velmora/ to its neighbour.
        std::string target;
    } cases[] = {
        {"absolute", kept + "settings.ini"},
        {"relative", "../dotfiles/settings.ini"},
        {"a link to a link", kept + "settings-link"},
    };
    // Dangles until the file is made. The third case goes from velmora/settings.ini to
    // dotfiles/settings-link and from there to dotfiles/settings.ini.
    ASSERT_EQ(symlink("settings.ini", (kept + "settings-link").c_str()), 0);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        // Takes away what the round before made, so that each link starts with no file behind it.
        // In the first round there is nothing to remove, and the failure is ignored.
        unlink((kept + "settings.ini").c_str());
        unlink(link.c_str());
        ASSERT_EQ(symlink(c.target.c_str(), link.c_str()), 0);
        std::string error;
        ASSERT_TRUE(Platform::replaceFile(folder, link, "muted = 1\n", error)) << error;
        struct stat st = {};
        ASSERT_EQ(lstat(link.c_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link became a file";
        EXPECT_EQ(fileBytes(kept + "settings.ini"), "muted = 1\n");
    }
}

TEST_F(SettingsStorePosixTest, AFileOrFolderNobodyMayWriteIsReadOnly)
{
    const std::string folder = dir + "velmora/";
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    const std::string path = folder + "settings.ini";
    EXPECT_FALSE(Platform::isReadOnly(path)) << "a file not made yet";
    writeFile(path, "muted = 1\n");
    // Only write permission counts: 0200 cannot be read, yet is not read-only. A writable file in
    // a 0500 folder is, as no new file can be put beside it.
    const struct
    {
        mode_t file, folder;
        bool readOnly;
    } cases[] = {
        {0600, 0700, false}, {0400, 0700, true}, {0444, 0700, true}, {0600, 0500, true}, {0200, 0700, false},
    };
    for (const auto& c : cases)
    {
        // The modes are printed in decimal: 0600 in 0700 reads "384 in 448".
        SCOPED_TRACE(std::to_string(c.file) + " in " + std::to_string(c.folder));
        ASSERT_EQ(chmod(path.c_str(), c.file), 0);
        ASSERT_EQ(chmod(folder.c_str(), c.folder), 0);
        EXPECT_EQ(Platform::isReadOnly(path), c.readOnly);
    }
    // Deleting the file needs a writable folder, whichever case the table ends with.
    chmod(folder.c_str(), 0700);
}

TEST_F(SettingsStorePosixTest, ADiskThatFillsUpLeavesTheOldFileAndNoNewOne)
{
    const std::string path = dir + "settings.ini";
    writeFile(path, "music_volume = 30\n");
    // The child may write no file beyond 10 bytes, as on a full disk.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0)
    {
        // By default this signal would end the child. Ignored, it lets the write past the limit
        // fail with an error that `replaceFile` can report.
        signal(SIGXFSZ, SIG_IGN);
        // The new text has 38 bytes, so the write is cut after the first 10. The limit holds for
        // the child alone, which is why the test forks.
        const struct rlimit limit = {10, 10};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::string error;
        const bool written = Platform::replaceFile(dir, path, "music_volume = 80\neffects_volume = 80\n", error);
        // `_exit` leaves without running the parent's exit handlers or the fixture's cleanup in
        // the child. Code 0 needs both the failure and an error that names the write.
        _exit(!written && error.find("cannot write") != std::string::npos ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the cut-short write was not reported";
    EXPECT_EQ(fileBytes(path), "music_volume = 30\n");
    EXPECT_EQ(entries(), std::vector<std::string>{"settings.ini"});
}

TEST_F(SettingsStorePosixTest, OnlyADeadGamesNewFileIsTakenAway)
{
    const std::string path = dir + "settings.ini";
    writeFile(path, "music_volume = 30\n");
    writeFile(path + ".new", "music_vol");
    // A running game writing its new file holds the folder's lock.
    const int lock = open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    // An flock belongs to the opened folder, not to the process, so this descriptor can play the
    // other game within the same process.
    ASSERT_GE(lock, 0);
    ASSERT_EQ(flock(lock, LOCK_EX), 0);
    Platform::removeLeftoverNewFile(path);
    EXPECT_EQ(fileBytes(path + ".new"), "music_vol") << "a running game's new file was taken";
    // Closing the only descriptor releases the lock, as the end of a game does; the leftover then
    // belongs to nobody.
    close(lock);
    Platform::removeLeftoverNewFile(path);
    EXPECT_EQ(entries(), std::vector<std::string>{"settings.ini"});
}

TEST_F(SettingsStorePosixTest, ASignalWhileTheNewFileIsWrittenTakesItAway)
{
    const std::string path = dir + "settings.ini";
    writeFile(path, "music_volume = 30\n");
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0)
    {
        // The write passes the file size limit halfway, and the game is told
        // to end right then, as a kill in the middle of a save would.
        signal(SIGXFSZ, [](int) { raise(SIGTERM); });
        const struct rlimit limit = {10, 10};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::string error;
        Platform::replaceFile(dir, path, "music_volume = 80\neffects_volume = 80\n", error);
        // Reached only if the signal did not end the child; the parent then sees a normal exit and
        // fails.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The child must still die of SIGTERM: taking the new file away may not swallow the signal.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "the write was not cut by the signal";
    EXPECT_EQ(fileBytes(path), "music_volume = 30\n");
    EXPECT_EQ(entries(), std::vector<std::string>{"settings.ini"});
}

} // namespace
