// The folder the music's copies go to: the user's temporary folder while it
// takes a file, else the system's, with one line naming the folder and why.
#include "assets/MusicFolder.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

namespace
{

namespace fs = std::filesystem;

using MusicFolderTest = TempFolderTest;

TEST_F(MusicFolderTest, AnUnusableTemporaryFolderIsNamedWithItsReasonAndTheSystemsIsUsed)
{
    const char sep = dir.back();
    // Ends with the separator, like dir, so that the prefix checks on the copies' paths mean
    // inside this folder.
    const std::string fallback = dir + "system" + sep;
    fs::create_directory(fs::u8path(fallback));
    writeFile(dir + "a file", "");
    const struct
    {
        const char* label;
        std::string folder;
    } cases[] = {
        {"missing", dir + "missing" + sep},
        {"a file", dir + "a file" + sep},
        // Linux refuses it by its length; Windows names no temporary folder past its own limit.
        {"too long", dir + std::string(MusicFolder::MaxFolderLength, 'x') + sep},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        setTempFolderVariable(c.folder);
        // What the platform reports may differ from the value just set, as with the overlong name
        // on Windows, so the message is compared with this and not with c.folder.
        const std::string seen = Platform::tempDirectory();
        std::ostringstream errors;
        MusicFolder music(errors, fallback);
        const Platform::TempFile first = music.create("ogg", 3);
        // The first create() may have to find out that the folder fails; the second must go to the
        // fallback too, without a second message.
        const Platform::TempFile second = music.create("ogg", 3);
        EXPECT_EQ(music.folder, fallback);
        // rfind() with position 0 can match only at the very start, so a result of 0 means the
        // path begins with the fallback.
        EXPECT_EQ(first.path().rfind(fallback, 0), 0u) << first.path();
        EXPECT_EQ(second.path().rfind(fallback, 0), 0u) << second.path();
        const std::string said = errors.str();
        // The reason in the brackets depends on the system, so only the text on either side of it
        // is compared.
        EXPECT_EQ(said.rfind("Velmora: the temporary folder \"" + seen + "\" cannot hold the music (", 0), 0u) << said;
        EXPECT_NE(said.find("); using \"" + fallback + "\" instead\n"), std::string::npos) << said;
        EXPECT_EQ(said.find('\n'), said.size() - 1) << "said once: " << said;
    }
}

TEST_F(MusicFolderTest, AUsableFolderIsUsedSilentlyAndNoFolderAtAllIsSaidOnce)
{
    const char sep = dir.back();
    {
        std::ostringstream errors;
        // This fallback is never created, so a file can only come from the user's own folder.
        MusicFolder music(errors, dir + "system" + sep);
        // The TempFile is a temporary, so its file is deleted at the end of this statement; the
        // last check of the test relies on that.
        EXPECT_FALSE(music.create("ogg", 3).path().empty());
        EXPECT_EQ(music.folder, dir);
        EXPECT_EQ(errors.str(), "");
    }
    setTempFolderVariable(dir + "missing" + sep);
    std::ostringstream errors;
    MusicFolder music(errors, dir + "no system folder" + sep);
    EXPECT_TRUE(music.create("ogg", 3).path().empty());
    // Failing again must still give an empty path but add nothing to errors.
    EXPECT_TRUE(music.create("ogg", 3).path().empty());
    const std::string said = errors.str();
    EXPECT_EQ(said.rfind("Velmora: the temporary folder \"" + dir + "missing" + sep + "\" cannot hold the music (", 0),
              0u)
        << said;
    // When both folders fail, one line names them both, each followed by its own reason in
    // brackets.
    EXPECT_NE(said.find(", nor can \"" + dir + "no system folder" + sep + "\" ("), std::string::npos) << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << "said once: " << said;
    EXPECT_TRUE(entries().empty());
}

} // namespace
