// The music tracks and their private temporary files, on both systems. Every
// test has a fresh temporary folder of its own (TempFolder.h), so it sees
// every file the game leaves. Folder names hold non-ASCII characters, as the
// temporary folders of users named "Jörg" or "日本" do; on Windows SFML's own
// file opening, in the ANSI code page, could not spell the second.
#include "assets/MusicLibrary.h"
#include "platform/TempFile.h"

#include "ErrorOf.h"
#include "TempFolder.h"
#include "TestResources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{

using MusicFiles = TempFolderTest;
using TempFiles = TempFolderTest;

// ---------------------------------------------------------------- MusicLibrary

TEST_F(MusicFiles, TracksStreamFromPrivateCopiesInAFolderOfAnyNameUntilReleased)
{
    // The first name is plain ASCII, the second holds a letter many ANSI code pages have, and the
    // third needs characters most of those pages lack. A path that passes through such a page
    // anywhere fails on at least one of them.
    for (const char* name : {"plain", "J\u00f6rg", "\u65e5\u672c"})
    {
        SCOPED_TRACE(name);
        use(name);
        MusicLibrary music;
        // An empty string from errorOf means neither load threw. This is an assertion because the
        // lookups with at() further down would throw if a track or its copy were missing.
        ASSERT_EQ(errorOf([&] {
                      music.loadTrack(Res::TitleTheme);
                      music.loadTrack(Res::AttemptTheme);
                  }),
                  "");
        ASSERT_EQ(entries().size(), 2u);
        EXPECT_NE(music.tempFiles.at(Res::TitleTheme).path(), music.tempFiles.at(Res::AttemptTheme).path());
        for (int id : {Res::TitleTheme, Res::AttemptTheme})
        {
            SCOPED_TRACE(id);
            // This reference points into the map's own entry, so it is good only until
            // releaseAll() empties tempFiles. The path needed after the release is therefore
            // copied into formerPath.
            const std::string& path = music.tempFiles.at(id).path();
            // dir ends with the separator, so a matching prefix means the file lies inside the
            // folder, not in a neighbour whose name merely begins alike.
            EXPECT_EQ(path.substr(0, dir.size()), dir);
            EXPECT_TRUE(isTempName(nameOf(path))) << path;
            EXPECT_TRUE(isOwnerOnly(path));
            EXPECT_EQ(fileBytes(path), resourceBytes(id));
            const sf::Music& track = music.tracks.at(id);
            EXPECT_TRUE(track.getLoop());
            EXPECT_EQ(track.getChannelCount(), 2u);
            EXPECT_EQ(track.getSampleRate(), 44100u);
            EXPECT_GE(track.getDuration(), sf::seconds(60.f));
        }

        // The release has to work on a track that is still streaming from its copy, so one is set
        // playing first. The folder is empty afterwards only if the file could go in spite of
        // that.
        music.tracks.at(Res::TitleTheme).play();
        EXPECT_EQ(music.tracks.at(Res::TitleTheme).getStatus(), sf::Music::Playing);
        const std::string formerPath = music.tempFiles.at(Res::TitleTheme).path();
        music.releaseAll();
        EXPECT_TRUE(entries().empty());
        EXPECT_TRUE(music.tracks.empty());
        EXPECT_TRUE(music.tempFiles.empty());

        // A later file that happens to get a former name belongs to someone else:
        // releasing again (and the destructor) must leave it alone.
        writeFile(formerPath, "not ours");
        music.releaseAll();
        EXPECT_EQ(fileBytes(formerPath), "not ours");
    }
}

// Loads one track twice and compares what changed: the sf::Music object must stay the same, while
// the file under it must be a new one and the old one gone.
TEST_F(MusicFiles, ReloadingMakesANewCopyAndDeletesTheOldOne)
{
    {
        MusicLibrary music;
        sf::Music& first = music.loadTrack(Res::AttemptTheme);
        // Copied as a string, since the second load replaces the entry this path comes from.
        const std::string firstPath = music.tempFiles.at(Res::AttemptTheme).path();
        sf::Music& second = music.loadTrack(Res::AttemptTheme);
        const std::string secondPath = music.tempFiles.at(Res::AttemptTheme).path();

        // A caller may keep the reference loadTrack() gave it across a reload, because the track
        // is opened again in place and not replaced by another object.
        EXPECT_EQ(&first, &second);
        EXPECT_NE(firstPath, secondPath);
        EXPECT_EQ(entries(), std::vector<std::string>{nameOf(secondPath)});
        EXPECT_EQ(fileBytes(secondPath), resourceBytes(Res::AttemptTheme));
        EXPECT_TRUE(second.getLoop());
        EXPECT_GE(second.getDuration(), sf::seconds(60.f));
        // The first copy is deleted by now, so playing shows that the track really moved over to
        // the second.
        second.play();
        EXPECT_EQ(second.getStatus(), sf::Music::Playing);
    }
    EXPECT_TRUE(entries().empty()); // the destructor released the second copy
}

TEST_F(MusicFiles, FailuresThrowAndLeaveNoFileBehind)
{
    // One way for a load to fail: the resource asked for, the folder the temporary folder variable
    // names, and the exact text of the exception.
    struct Case
    {
        const char* what;
        int id;
        std::string folder;
        const char* message;
    };
    const Case cases[] = {
        {"not audio (a shader source)", Res::VertexShader, dir, "Could not open file"},
        {"no such resource", UnlistedResource, dir, "Failed to find resource."},
        {"missing temporary folder", Res::TitleTheme, dir + "missing", "Resource creation failed!"},
        {"temporary folder longer than 2048 characters", Res::TitleTheme, dir + std::string(3000, 'x'),
         "Resource creation failed!"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        setTempFolderVariable(c.folder);
        // No system folder to fall back on either.
        std::ostringstream errors;
        // The fallback is a folder that does not exist. With a usable one the last two cases would
        // load from there and throw nothing. errors is declared first so that it outlives the
        // library.
        MusicLibrary music(std::make_unique<MusicFolder>(errors, dir + "no system folder" + dir.back()));
        EXPECT_EQ(errorOf([&] { music.loadTrack(c.id); }), c.message);
        // Not even an empty entry may stay in the map for a load that failed.
        EXPECT_EQ(music.tempFiles.count(c.id), 0u);
        EXPECT_TRUE(entries().empty());
    }
}

// ---------------------------------------------------------------- TempFile

TEST_F(TempFiles, NewFileHoldsAllTheBytesForItsOwnerOnlyUntilReleased)
{
    std::string data(3 << 20, '\0');
    // Multiplying by 7 varies the bytes within a block, and i / 4096 shifts each block by one:
    // byte 0 is 0, byte 1 is 7, and byte 4096 is 1, as 28672 + 1 keeps only its low eight bits. A
    // neighbouring block written twice or out of order would show.
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<char>(i * 7 + i / 4096);

    Platform::TempFile chosen;
    // create() takes the whole path from the caller and reports a result, while createTempFile()
    // picks a name in the folder and signals failure by an empty path.
    EXPECT_EQ(chosen.create(dir + "MIRCHOSEN.TMP", data.data(), data.size()), Platform::CreateResult::Created);
    EXPECT_EQ(chosen.path(), dir + "MIRCHOSEN.TMP");
    Platform::TempFile first = Platform::createTempFile(dir, data.data(), data.size());
    Platform::TempFile second = Platform::createTempFile(dir, "x", 1);
    ASSERT_NE(first.path(), "");
    ASSERT_NE(second.path(), "");
    EXPECT_NE(first.path(), second.path());
    for (const Platform::TempFile* file : {&chosen, &first})
    {
        SCOPED_TRACE(file->path());
        EXPECT_EQ(file->path().substr(0, dir.size()), dir);
        EXPECT_EQ(fileBytes(file->path()), data);
        EXPECT_TRUE(isOwnerOnly(file->path()));
    }
    EXPECT_TRUE(isTempName(nameOf(first.path()))) << first.path();
    EXPECT_EQ(fileBytes(second.path()), "x");

    // A move hands the file over; only release deletes it, once.
    Platform::TempFile moved = std::move(first);
    // A moved-from TempFile has no path, so releasing it does nothing: all three files are still
    // there two lines on.
    EXPECT_EQ(first.path(), "");
    first.release();
    EXPECT_EQ(entries().size(), 3u);
    // Kept because release() clears the path along with deleting the file.
    const std::string movedPath = moved.path();
    moved.release();
    EXPECT_EQ(moved.path(), "");
    EXPECT_EQ(fileBytes(movedPath), "");
    moved.release();
    // Assigning over a TempFile that owns a file deletes that file first. Here "x" goes and the
    // chosen file changes owner, so of the three only MIRCHOSEN.TMP is left.
    second = std::move(chosen); // the one second held goes
    EXPECT_EQ(entries(), std::vector<std::string>{"MIRCHOSEN.TMP"});
}

TEST_F(TempFiles, ExclusiveCreateNeverTouchesWhatIsAlreadyThere)
{
    const std::string path = dir + "MIRCHOSEN.TMP";
    struct Case
    {
        const char* what;
        // Puts something at the path before create() tries to take it.
        std::function<void()> plant;
        bool isFile;
    };
    const Case cases[] = {
        {"a file", [&] { writeFile(path, "old"); }, true},
        {"a folder", [&] { std::filesystem::create_directory(std::filesystem::u8path(path)); }, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.plant();
        Platform::TempFile file;
        EXPECT_EQ(file.create(path, "new", 3), Platform::CreateResult::Exists);
        // An empty path means the object owns nothing, so neither release() nor its destructor can
        // delete what was there before.
        EXPECT_EQ(file.path(), "");
        EXPECT_EQ(std::filesystem::is_regular_file(std::filesystem::u8path(path)), c.isFile);
        EXPECT_EQ(std::filesystem::is_directory(std::filesystem::u8path(path)), !c.isFile);
        if (c.isFile)
        {
            // "old" and "new" have the same length, so only the bytes tell whether the file was
            // overwritten.
            EXPECT_EQ(fileBytes(path), "old");
        }
        // Frees the path for the next case and for the check that the folder ends up empty;
        // remove() takes an empty folder as well as a file.
        std::filesystem::remove(std::filesystem::u8path(path));
    }
    // A folder that is not there: nothing to create in, and nothing created.
    EXPECT_EQ(Platform::createTempFile(dir + "missing" + dir.back(), "x", 1).path(), "");
    EXPECT_TRUE(entries().empty());
}

} // namespace
