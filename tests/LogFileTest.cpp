// The logs for checking and measuring the game: their lines reach the file,
// and a file that cannot be opened is named once and written no more.
#include "platform/LogFile.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace
{

using LogFileTest = TempFolderTest;

/// The lines of `text`, whichever line end the system writes text with.
std::string withLineFeeds(std::string text)
{
    std::string out;
    for (const char c : text)
        if (c != '\r')
            out += c;
    return out;
}

TEST_F(LogFileTest, LinesReachTheFileEachAsItIsWritten)
{
    std::ostringstream errors;
    Platform::LogFile log("the step log", errors);
    const std::string path = dir + "steps.log";
    writeFile(path, "an older run's lines\n");
    ASSERT_TRUE(log.open(path));
    log.writeLine("16667 1 1 0");
    // Flushed as it goes: a reader following the game sees each line at once.
    EXPECT_EQ(withLineFeeds(fileBytes(path)), "16667 1 1 0\n");
    log.writeLine("33333 2 1 0");
    EXPECT_EQ(withLineFeeds(fileBytes(path)), "16667 1 1 0\n33333 2 1 0\n");
    EXPECT_EQ(errors.str(), "");
}

TEST_F(LogFileTest, AFileItCannotOpenIsNamedOnceAndTheLogStaysShut)
{
    const struct
    {
        const char* label;
        std::string path;
        const char* named; ///< what the message says after "the step log "
    } cases[] = {
        {"a missing folder", dir + "no/such/folder/steps.log", "no/such/folder/steps.log ("},
        {"a folder", dir, "("},
        {"an empty name", "", " (the name is empty)"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        std::ostringstream errors;
        Platform::LogFile log("the step log", errors);
        EXPECT_FALSE(log.open(c.path));
        EXPECT_FALSE(log.isOpen());
        log.writeLine("16667 1 1 0");
        const std::string said = errors.str();
        EXPECT_EQ(said.rfind("Velmora: cannot write the step log " + c.path, 0), 0u) << said;
        EXPECT_NE(said.find(c.named), std::string::npos) << said;
        EXPECT_NE(said.find("); the game goes on without it\n"), std::string::npos) << said;
        EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
    }
}

} // namespace
