/*
 * Tests how a settings text becomes values and goes back to text, first in memory, then on disk in
 * a temporary folder, and last for the key and button bindings. A SettingsFile keeps state between
 * calls: parse() or load() takes in the lines and returns the settings, and format() or save()
 * writes those lines again with new values, so reading normally comes first. Messages go to a
 * stream the caller passes in. The tests count its lines as well as matching their text, so a
 * message too many fails just as a missing one does.
 */
#include "app/KeyNames.h"
#include "app/SettingsFile.h"
#include "platform/SettingsStore.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;

// Leaves smoothMotion and the controls as PlayerSettings sets them; smooth motion is on there,
// which is why the expected texts hold smooth_motion = 1.
PlayerSettings settingsOf(int music, int effects, bool muted, bool fullScreen)
{
    PlayerSettings s;
    s.audio.musicVolume = music;
    s.audio.effectsVolume = effects;
    s.audio.muted = muted;
    s.fullScreen = fullScreen;
    return s;
}

// Leaves the controls out: they are compared on their own in the controls tests, so a wrong
// binding does not show here.
void expectSettings(const PlayerSettings& got, const PlayerSettings& want)
{
    EXPECT_EQ(got.audio.musicVolume, want.audio.musicVolume);
    EXPECT_EQ(got.audio.effectsVolume, want.audio.effectsVolume);
    EXPECT_EQ(got.audio.muted, want.audio.muted);
    EXPECT_EQ(got.fullScreen, want.fullScreen);
    EXPECT_EQ(got.smoothMotion, want.smoothMotion);
}

PlayerSettings withoutSmoothMotion(PlayerSettings s)
{
    s.smoothMotion = false;
    return s;
}

// Splits at LF only, so a stray carriage return stays in its line. A last LF adds no empty line
// and an empty text gives none, which makes the size of the result the number of messages written.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

const PlayerSettings Defaults = settingsOf(100, 100, false, false);

struct ParseCase
{
    const char* label;
    std::string text;
    PlayerSettings expected;
    std::vector<std::string> messages; ///< a piece of each message line, in order
};

TEST(SettingsFileParse, EachLineGivesItsValueOrItsDefaultWithOneMessage)
{
    // A value of the wrong kind falls back to the default, but a volume out of range goes to the
    // nearer limit: 150 gives 100 and -3 gives 0. The twenty-digit numbers exceed 64 bits, so
    // overflow has to be settled by sign instead of being refused as no number. Switches are not
    // clamped: 2 gives the default. The binary text is built with its length, 20, because it holds
    // a NUL that would end it after 17 characters; its valid first line is not used either, so
    // music stays at 100.
    const ParseCase cases[] = {
        {"all four", "music_volume = 40\neffects_volume = 70\nmuted = 1\nfull_screen = 1\n",
         settingsOf(40, 70, true, true), {}},
        {"no spaces, CRLF, no last line end", "music_volume=0\r\neffects_volume=100\r\nmuted=0", settingsOf(0, 100, false, false), {}},
        {"tabs, comments, blanks", "# mine\n\n\tmuted\t=\t1 \n; also mine\n", settingsOf(100, 100, true, false), {}},
        {"byte order mark", "\xEF\xBB\xBFmusic_volume = 30\n", settingsOf(30, 100, false, false), {}},
        {"later line wins", "music_volume = 10\nmusic_volume = 20\n", settingsOf(20, 100, false, false), {}},
        {"not a key line", "hello\n= 5\nmuted = 1\n", settingsOf(100, 100, true, false),
         {":1: \"hello\" is not a \"key = value\" line", ":2: \"= 5\" is not"}},
        {"unknown key", "volume = 5\n", Defaults, {":1: unknown key \"volume\"; left as it is"}},
        {"keys are exact", "Music_Volume = 5\n", Defaults, {":1: unknown key \"Music_Volume\""}},
        {"wrong kind", "music_volume = loud\neffects_volume = 5.5\nmuted = yes\nfull_screen =\n", Defaults,
         {":1: music_volume must be a whole number from 0 to 100, not \"loud\"; using 100",
          ":2: effects_volume must be a whole number", ":3: muted must be 0 or 1, not \"yes\"; using 0",
          ":4: full_screen must be 0 or 1, not \"\"; using 0"}},
        {"volumes clamped", "music_volume = 150\neffects_volume = -3\n", settingsOf(100, 0, false, false),
         {":1: music_volume = \"150\" is out of its range 0 to 100; using 100", ":2: effects_volume = \"-3\" is out of its range 0 to 100; using 0"}},
        {"too many digits clamped", "music_volume = 99999999999999999999\neffects_volume = -99999999999999999999\n",
         settingsOf(100, 0, false, false), {"using 100", "using 0"}},
        {"switches refuse other numbers", "muted = 2\nfull_screen = -1\nsmooth_motion = 3\n", Defaults,
         {":1: muted must be 0 or 1, not \"2\"; using 0", ":2: full_screen must be 0 or 1",
          ":3: smooth_motion must be 0 or 1, not \"3\"; using 1"}},
        {"raw steps", "smooth_motion = 0\n", withoutSmoothMotion(Defaults), {}},
        {"a bad line spoils only itself", "music_volume = 50\neffects_volume = x\nmuted = 1\n",
         settingsOf(50, 100, true, false), {":2: effects_volume"}},
        {"long lines quoted short", std::string(300, 'q') + "\n", Defaults, {"qqq...\" is not"}},
        {"binary", std::string("music_volume = 5\n\0\x01\x02", 20), Defaults, {": not a text file"}},
    };
    for (const ParseCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        SettingsFile file("/cfg/");
        std::ostringstream errors;
        expectSettings(file.parse(c.text, errors), c.expected);
        const std::vector<std::string> lines = linesOf(errors.str());
        ASSERT_EQ(lines.size(), c.messages.size()) << errors.str();
        for (std::size_t i = 0; i < lines.size(); ++i)
        {
            EXPECT_EQ(lines[i].rfind("Velmora: /cfg/settings.ini:", 0), 0u) << lines[i];
            EXPECT_NE(lines[i].find(c.messages[i]), std::string::npos) << lines[i];
        }
    }
}

TEST(SettingsFileParse, RewritingKeepsTheLinesItDoesNotKnowAndFillsInTheKeys)
{
    SettingsFile file("/cfg/");
    std::ostringstream errors;
    file.parse("# my volumes\r\nmusic_volume = 250\nvolume = 3\nnot a line\n\nmuted = maybe\n", errors);
    // Values that gave a message are replaced where they stand: music_volume = 250 and muted =
    // maybe keep their places with the new 40 and 1. The three keys the text lacks are appended at
    // the end. One CRLF stands against five plain LFs, so the whole text comes out with LF.
    EXPECT_EQ(file.format(settingsOf(40, 60, true, true)),
              "# my volumes\nmusic_volume = 40\nvolume = 3\nnot a line\n\nmuted = 1\neffects_volume = 60\nfull_screen = 1\n"
              "smooth_motion = 1\n");

    // The byte order mark stays first; carriage returns before a line's end go.
    SettingsFile marked("/cfg/");
    marked.parse("\xEF\xBB\xBF\xEF\xBB\xBF\n# note\r\r\n", errors);
    EXPECT_EQ(marked.format(Defaults),
              "\xEF\xBB\xBF\xEF\xBB\xBF\n# note\nmusic_volume = 100\neffects_volume = 100\nmuted = 0\nfull_screen = 0\n"
              "smooth_motion = 1\n");

    // What it writes reads back as it was, without a word.
    for (const PlayerSettings& s : {Defaults, settingsOf(0, 0, true, true), settingsOf(10, 90, false, true)})
    {
        SettingsFile empty("/cfg/");
        std::ostringstream none;
        // Parsing an empty text gives no message, unlike load() of an empty file, which reports
        // it.
        empty.parse("", none);
        const std::string text = empty.format(s);
        SettingsFile again("/cfg/");
        expectSettings(again.parse(text, none), s);
        // Formatting what was just read changes nothing, so saving the same settings again neither
        // grows nor reorders the file.
        EXPECT_EQ(again.format(s), text);
        EXPECT_EQ(none.str(), "");
    }
}

TEST(SettingsFileParse, LinesEndAsTheFileEndsThemAndTheRewriteKeepsItsEnding)
{
    // The ending found most often is used for the whole text: in the last case two CRLFs outvote
    // one LF, and the first line is rewritten to match. Where the last line has no ending, as in
    // the second case, it gets one before the missing keys are appended, or muted = 0 and
    // music_volume would run together.
    const struct
    {
        const char* label;
        std::string text;
        PlayerSettings expected;
        std::string rewritten; ///< with the settings read
    } cases[] = {
        {"CR alone", "music_volume = 30\rmuted = 1\r", settingsOf(30, 100, true, false),
         "music_volume = 30\rmuted = 1\reffects_volume = 100\rfull_screen = 0\rsmooth_motion = 1\r"},
        {"CR alone, a blank line, no last end", "# mine\r\rmuted = 0", Defaults,
         "# mine\r\rmuted = 0\rmusic_volume = 100\reffects_volume = 100\rfull_screen = 0\rsmooth_motion = 1\r"},
        {"CRLF", "# mine\r\nmuted = 0\r\n", Defaults,
         "# mine\r\nmuted = 0\r\nmusic_volume = 100\r\neffects_volume = 100\r\nfull_screen = 0\r\nsmooth_motion = 1\r\n"},
        {"LF", "full_screen = 1\n# mine\n", settingsOf(100, 100, false, true),
         "full_screen = 1\n# mine\nmusic_volume = 100\neffects_volume = 100\nmuted = 0\nsmooth_motion = 1\n"},
        {"mostly CRLF", "# a\nb = 1\r\nc = 2\r\n", Defaults,
         "# a\r\nb = 1\r\nc = 2\r\nmusic_volume = 100\r\neffects_volume = 100\r\nmuted = 0\r\nfull_screen = 0\r\n"
         "smooth_motion = 1\r\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        SettingsFile file("/cfg/");
        std::ostringstream errors;
        expectSettings(file.parse(c.text, errors), c.expected);
        EXPECT_EQ(file.format(c.expected), c.rewritten);
        EXPECT_EQ(errors.str().find('\r'), std::string::npos) << "a message carries a raw CR: " << errors.str();
    }
    // A CR-only file's bad line is quoted alone, by its own number.
    SettingsFile file("/cfg/");
    std::ostringstream errors;
    // The three lines are parted by CR alone; if a CR did not count as an ending, the text would
    // be one line and the number 2 could not come out.
    file.parse("muted = 1\rnot a line\rfull_screen = 1\r", errors);
    EXPECT_EQ(errors.str(), "Velmora: /cfg/settings.ini:2: \"not a line\" is not a \"key = value\" line; left as it is\n");
}

/// A fresh folder holding the settings folder "velmora" (not yet made).
class SettingsFileTest : public TempFolderTest
{
protected:
    // dir is read only after the base SetUp() and use() have run. Its last character is the
    // separator and is used again to end the inner folder's name, so the file name can simply be
    // added.
    void SetUp() override
    {
        TempFolderTest::SetUp();
        use("settings");
        folder = dir + "velmora" + dir.back();
        path = folder + SettingsFile::FileName;
    }

    // Stands for one start of the game: each call reads through a new SettingsFile, so nothing
    // remembered by an earlier object helps. An empty result means the load was silent.
    std::string load(PlayerSettings& settings)
    {
        SettingsFile file(folder);
        std::ostringstream errors;
        settings = file.load(errors);
        return errors.str();
    }

    std::string folder, path;
};

TEST_F(SettingsFileTest, AMissingFileOrFolderGivesTheDefaultsSilentlyAndIsMadeOnSave)
{
    PlayerSettings s = settingsOf(1, 2, true, true);
    EXPECT_EQ(load(s), "");
    expectSettings(s, Defaults);

    SettingsFile file(folder);
    std::ostringstream errors;
    file.load(errors);
    ASSERT_TRUE(file.save(settingsOf(30, 40, false, true), errors)) << errors.str();
    // A new file's lines end as the system's editors expect.
    const std::string end = Platform::defaultLineEnd();
    EXPECT_EQ(fileBytes(path), "music_volume = 30" + end + "effects_volume = 40" + end + "muted = 0" + end +
                                   "full_screen = 1" + end + "smooth_motion = 1" + end);
    EXPECT_EQ(entries(folder), std::vector<std::string>{SettingsFile::FileName}) << "the new file was renamed";
    EXPECT_EQ(errors.str(), "");
    EXPECT_EQ(load(s), "");
    expectSettings(s, settingsOf(30, 40, false, true));
}

TEST_F(SettingsFileTest, UnknownLinesSurviveASaveInPlace)
{
    fs::create_directories(fs::u8path(folder));
    writeFile(path, "# hand-made\nfull_screen = 1\ncolour = blue\n");
    SettingsFile file(folder);
    std::ostringstream errors;
    PlayerSettings s = file.load(errors);
    EXPECT_TRUE(s.fullScreen);
    s.audio.musicVolume = 20;
    ASSERT_TRUE(file.save(s, errors));
    s.fullScreen = false;
    ASSERT_TRUE(file.save(s, errors));
    EXPECT_EQ(fileBytes(path), "# hand-made\nfull_screen = 0\ncolour = blue\nmusic_volume = 20\neffects_volume = 100\nmuted = 0\n"
                              "smooth_motion = 1\n");
}

TEST_F(SettingsFileTest, FilesItCannotReadAsTextGiveTheDefaultsAndAreNeverOverwritten)
{
    struct FileCase
    {
        const char* label;
        std::string bytes;
        bool isFolder;
        const char* message;
        bool overwritten;
        PlayerSettings expected;
    };
    // Huge: a key, then junk lines past the cap, then a key that is not read.
    std::string huge = "music_volume = 20\n";
    // Runs at least 100 bytes past the cap, so the muted = 1 added below lies wholly beyond it.
    // The case expects the volume of 20 from before the cap and muted still off.
    while (huge.size() < SettingsFile::MaxBytes + 100)
        huge += "# " + std::string(60, 'x') + "\n";
    huge += "muted = 1\n";
    // Only the empty file may be replaced: it holds nothing to lose, while a save over the huge
    // one would drop the lines that were not read. The binary bytes need their length given, 10,
    // because they end in NULs.
    const FileCase cases[] = {
        {"empty", "", false, ": empty; using the default settings", true, Defaults},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0", 10), false, ": not a text file", false, Defaults},
        {"huge", huge, false, ": larger than 64 KiB", false, settingsOf(20, 100, false, false)},
        {"a folder", "", true, ": not a regular file", false, Defaults},
    };
    for (const FileCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        std::error_code ignored;
        fs::remove_all(fs::u8path(folder), ignored);
        // For the folder case this makes a directory named like the settings file itself; the
        // other cases get just its parent.
        fs::create_directories(fs::u8path(c.isFolder ? path : folder));
        if (!c.isFolder)
            writeFile(path, c.bytes);
        SettingsFile file(folder);
        std::ostringstream errors;
        expectSettings(file.load(errors), c.expected);
        const std::vector<std::string> lines = linesOf(errors.str());
        ASSERT_EQ(lines.size(), 1u) << errors.str();
        EXPECT_EQ(lines[0].find("Velmora: " + path + c.message), 0u) << lines[0];

        EXPECT_EQ(file.save(settingsOf(5, 5, true, true), errors), c.overwritten);
        if (!c.isFolder)
        {
            // The bytes must be unchanged exactly when the save was refused; a folder has none to
            // compare.
            EXPECT_EQ(fileBytes(path) == c.bytes, !c.overwritten);
        }
        // The file's message was its one line: a refused save adds none.
        EXPECT_EQ(linesOf(errors.str()).size(), 1u) << errors.str();
    }
}

TEST_F(SettingsFileTest, AFolderItCannotMakeLeavesTheDefaultsAndSaysOnceThatNothingIsKept)
{
    // A file where the parent folder should be: no system lets a folder be made in it.
    writeFile(dir + "blocked", "");
    SettingsFile file(dir + "blocked" + dir.back() + "velmora" + dir.back());
    std::ostringstream errors;
    expectSettings(file.load(errors), Defaults);
    EXPECT_EQ(errors.str(), "");
    EXPECT_FALSE(file.save(settingsOf(10, 10, false, false), errors));
    // Another volume than before, so this is no mere repeat of the first save; it fails too but
    // adds no line to the stream.
    EXPECT_FALSE(file.save(settingsOf(20, 10, false, false), errors));
    const std::vector<std::string> lines = linesOf(errors.str());
    ASSERT_EQ(lines.size(), 1u) << errors.str();
    EXPECT_EQ(lines[0].find("Velmora: settings won't be kept: "), 0u) << lines[0];

    // An empty folder name gets a message of its own from this new object. The stream already
    // holds the first object's line, hence the search through the whole text.
    SettingsFile nowhere("");
    EXPECT_FALSE(nowhere.save(Defaults, errors));
    EXPECT_NE(errors.str().find("the system names no folder"), std::string::npos);
}

TEST_F(SettingsFileTest, AWriteCutShortLeavesTheOldFileWhole)
{
    // A game that died while writing left half a new file beside the old one.
    fs::create_directories(fs::u8path(folder));
    writeFile(path, "music_volume = 30\n");
    writeFile(path + ".new", "music_vol");
    PlayerSettings s;
    // load() reads the old file, ignores the unfinished one and removes it, all without a message.
    EXPECT_EQ(load(s), "");
    EXPECT_EQ(s.audio.musicVolume, 30);
    // The next start takes it away, as it does a killed game's music files.
    EXPECT_EQ(entries(folder), std::vector<std::string>{SettingsFile::FileName});

    // A save (here over a new file left since) leaves only the settings.
    writeFile(path + ".new", "music_vol");
    SettingsFile file(folder);
    std::ostringstream errors;
    // parse() is used in place of load(), which would remove the .new file before the save could
    // meet it.
    s = file.parse(fileBytes(path), errors);
    s.audio.musicVolume = 60;
    ASSERT_TRUE(file.save(s, errors)) << errors.str();
    EXPECT_EQ(entries(folder), std::vector<std::string>{SettingsFile::FileName});
    EXPECT_EQ(load(s), "");
    EXPECT_EQ(s.audio.musicVolume, 60);
}

TEST_F(SettingsFileTest, ASaveNeverGrowsTheFilePastWhatTheNextStartReads)
{
    fs::create_directories(fs::u8path(folder));
    // The player's comment leaves that many bytes below the limit; the keys
    // appended take 66.
    for (const std::size_t room : {std::size_t(36), std::size_t(200)})
    {
        SCOPED_TRACE(room);
        // Makes a text of exactly MaxBytes - room bytes: the x's, two for the opening mark and
        // space, and one for the line end. The appended keys need more than 36 bytes and fewer
        // than 200, so only the larger room takes them.
        const std::string text = "# " + std::string(SettingsFile::MaxBytes - room - 3, 'x') + "\n";
        writeFile(path, text);
        SettingsFile file(folder);
        std::ostringstream errors;
        file.load(errors);
        ASSERT_EQ(errors.str(), "");
        const bool fits = room > 100;
        EXPECT_EQ(file.save(settingsOf(100, 100, false, true), errors), fits);
        if (fits)
        {
            EXPECT_EQ(errors.str(), "");
            EXPECT_LE(fileBytes(path).size(), SettingsFile::MaxBytes);
        }
        else
        {
            EXPECT_EQ(fileBytes(path), text) << "the file grew past the limit";
            EXPECT_EQ(errors.str(), "Velmora: settings won't be kept: " + path +
                                        " would grow past 64 KiB, more than the game reads back\n");
        }
        // Either way the next start reads it without a word.
        PlayerSettings s;
        EXPECT_EQ(load(s), "");
        // full_screen = 1 is in the file only if the save went through; the untouched comment
        // alone gives the default, off.
        EXPECT_EQ(s.fullScreen, fits);
    }
}

TEST_F(SettingsFileTest, AReadOnlyFileIsReadAndNeverWritten)
{
    fs::create_directories(fs::u8path(folder));
    writeFile(path, "music_volume = 30\n");
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(fs::u8path(path), readOnly);
    SettingsFile file(folder);
    std::ostringstream errors;
    EXPECT_EQ(file.load(errors).audio.musicVolume, 30);
    EXPECT_EQ(errors.str(), "Velmora: " + path + ": read-only; its settings are used but won't be kept\n");
    // On POSIX the folder's permissions decide whether a file can be replaced by renaming, so the
    // read-only mark would not stop that by itself; save() has to refuse.
    EXPECT_FALSE(file.save(settingsOf(30, 100, true, false), errors));
    EXPECT_EQ(linesOf(errors.str()).size(), 1u) << "a refused save adds no line: " << errors.str();
    // Taken before the write permission is given back below, or the last check would see the
    // test's own change.
    const fs::perms left = fs::status(fs::u8path(path)).permissions();
    fs::permissions(fs::u8path(path), fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(fileBytes(path), "music_volume = 30\n");
    EXPECT_EQ(left & fs::perms::owner_write, fs::perms::none) << "the file was made writable";
}

} // namespace

namespace
{

// Three actions and the pin's button are checked after each text. A keys text is the first key, a
// comma and the second, or "none" for an action without keys; -1 is the button of an action
// without one.
struct ControlsCase
{
    const char* label;
    std::string text;
    std::string forward, thrust, pin; ///< keysText of each after reading
    int pinButton;
    std::vector<std::string> messages; ///< a piece of each message line, in order
};

TEST(SettingsFileControls, KeyAndButtonLinesBindTheActionsAndBadOnesGiveTheDefaultWithOneMessage)
{
    const ControlsCase cases[] = {
        {"none: the defaults", "", "W, Up", "Space", "Z", 4, {}},
        {"two keys and a button", "key_forward = I, F2\nbutton_pin = 9\n", "I, F2", "Space", "Z", 9, {}},
        {"none unbinds", "key_pin = none\nbutton_pin = none\n", "W, Up", "Space", "none", -1, {}},
        {"a key another action had moves from its default", "key_thrust = W\n", "Up", "W", "Z", 4, {}},
        {"a button another action had", "button_pin = 0\n", "W, Up", "Space", "Z", 0, {}},
        {"no such key", "key_forward = Foo\n", "W, Up", "Space", "Z", 4,
         {":1: key_forward has no key named \"Foo\"; using W, Up"}},
        {"empty", "key_forward =\n", "W, Up", "Space", "Z", 4, {":1: key_forward names no key"}},
        {"three keys", "key_pin = A, B, C\n", "W, Up", "Space", "Z", 4, {":1: key_pin holds more than 2 keys"}},
        {"one key twice", "key_pin = K, K\n", "W, Up", "Space", "Z", 4, {":1: key_pin names K twice"}},
        {"the quit key", "key_pin = Escape\n", "W, Up", "Space", "Z", 4, {":1: key_pin names Escape, which only quits"}},
        {"a key two lines bind", "key_pin = K\nkey_thrust = K\n", "W, Up", "Space", "K", 4,
         {":2: key_thrust K is already bound to Pin the dialogue box by line 1; using Space"}},
        {"a button two lines bind", "button_pin = 3\nbutton_thrust = 3\n", "W, Up", "Space", "Z", 3,
         {":2: button_thrust button 3 is already bound"}},
        {"buttons out of range", "button_pin = 32\nbutton_thrust = -1\nbutton_chaos = x\n", "W, Up", "Space", "Z", 4,
         {":1: button_pin must be a pad button from 0 to 31", ":2: button_thrust must", ":3: button_chaos must"}},
        {"unknown actions are lines of the player's", "key_jump = J\nbutton_quit = 1\n", "W, Up", "Space", "Z", 4,
         {":1: unknown key \"key_jump\"", ":2: unknown key \"button_quit\""}},
        {"names are exact", "key_forward = w\n", "W, Up", "Space", "Z", 4, {"no key named \"w\""}},
        {"later line wins", "key_forward = I\nkey_forward = O\n", "O", "Space", "Z", 4, {}},
    };
    for (const ControlsCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        SettingsFile file("/cfg/");
        std::ostringstream errors;
        const Bindings got = file.parse(c.text, errors).controls;
        EXPECT_EQ(got.keysText(Control::Forward), c.forward);
        EXPECT_EQ(got.keysText(Control::Thrust), c.thrust);
        EXPECT_EQ(got.keysText(Control::Pin), c.pin);
        EXPECT_EQ(got.button(Control::Pin), c.pinButton);
        const std::vector<std::string> lines = linesOf(errors.str());
        ASSERT_EQ(lines.size(), c.messages.size()) << errors.str();
        for (std::size_t i = 0; i < lines.size(); ++i)
        {
            EXPECT_EQ(lines[i].rfind("Velmora: /cfg/settings.ini:", 0), 0u) << lines[i];
            EXPECT_NE(lines[i].find(c.messages[i]), std::string::npos) << lines[i];
        }
    }
}

TEST(SettingsFileControls, BindingsRoundTripAndOnlyThoseOffTheDefaultsAreWrittenAnew)
{
    // On AZERTY the defaults walk with Z, Q, S, D and pin with W.
    WasdPlaces azerty;
    azerty.forward = sf::Keyboard::Z;
    azerty.left = sf::Keyboard::Q;
    const Bindings placed(azerty);
    EXPECT_EQ(placed.keysText(Control::Forward), "Z, Up");
    EXPECT_EQ(placed.keysText(Control::Left), "Q, Left");
    EXPECT_EQ(placed.keysText(Control::Pin), "W");
    // A letter of another action in a walking place: that action takes the letter displaced.
    WasdPlaces chaosInD;
    chaosInD.right = sf::Keyboard::F;
    const Bindings moved(chaosInD);
    EXPECT_EQ(moved.keysText(Control::Right), "F, Right");
    EXPECT_EQ(moved.keysText(Control::Chaos), "D");

    // The layout's bindings are handed in as this file's defaults, so a text without key lines
    // yields them and format() writes no key lines, although "Z, Up" is not the plain default.
    SettingsFile file("/cfg/", placed);
    std::ostringstream errors;
    PlayerSettings settings = file.parse("music_volume = 40\n", errors);
    EXPECT_TRUE(settings.controls == placed);
    EXPECT_EQ(file.format(settings), "music_volume = 40\neffects_volume = 100\nmuted = 0\nfull_screen = 0\nsmooth_motion = 1\n");

    // Thrust holds Z alone afterwards, without its Space, and the forward walk keeps Up. Both now
    // differ from the defaults, so both lines are written.
    settings.controls.bindKey(Control::Thrust, sf::Keyboard::Z);   // from the forward walk
    settings.controls.bindKey(Control::Mute, sf::Keyboard::Numpad5);
    settings.controls.bindButton(Control::FullScreen, 4);          // from the pin
    // Two Unknown keys mean no key. This has to be written as none, because a line left out would
    // bring the default back at the next reading.
    settings.controls.setKeys(Control::Darkness, {sf::Keyboard::Unknown, sf::Keyboard::Unknown});
    const std::string text = file.format(settings);
    EXPECT_NE(text.find("key_forward = Up\n"), std::string::npos) << text;
    EXPECT_NE(text.find("key_thrust = Z\n"), std::string::npos) << text;
    EXPECT_NE(text.find("key_darkness = none\n"), std::string::npos) << text;
    EXPECT_NE(text.find("button_pin = none\n"), std::string::npos) << text;
    EXPECT_NE(text.find("button_full_screen = 4\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("key_left"), std::string::npos) << "a default is not written";

    // Needs the same defaults as the writer: bindings whose lines were left out, such as key_left,
    // are filled from them, and other defaults could change them.
    SettingsFile again("/cfg/", placed);
    const PlayerSettings back = again.parse(text, errors);
    EXPECT_TRUE(back.controls == settings.controls);
    EXPECT_EQ(again.format(back), text);
    EXPECT_EQ(errors.str(), "");

    // Every key with a name reads back as itself.
    for (int k = 0; k < sf::Keyboard::KeyCount; ++k)
    {
        // A key without a name gives an empty string and is skipped. The names must differ, since
        // two keys sharing one could not both read back.
        const std::string name = KeyNames::name(static_cast<sf::Keyboard::Key>(k));
        if (!name.empty())
        {
            EXPECT_EQ(KeyNames::key(name), k) << name;
        }
    }
    EXPECT_EQ(KeyNames::key(""), sf::Keyboard::Unknown);
}

} // namespace
