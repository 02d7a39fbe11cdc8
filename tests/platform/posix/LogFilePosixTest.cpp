// Logs at names Linux gives no plain file: a FIFO nobody reads, which would
// hold a plain opening for good, and a device that takes no byte.
#include "platform/LogFile.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

using LogFilePosixTest = TempFolderTest;

/// Seconds a log's opening may take before the test process is ended as hung.
constexpr unsigned HangSeconds = 20;

TEST_F(LogFilePosixTest, AFifoWithoutAReaderIsNamedAtOnceInsteadOfWaitedFor)
{
    const std::string fifo = dir + "steps.fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::ostringstream errors;
    Platform::LogFile log("the sound log", errors);
    alarm(HangSeconds);
    const bool opened = log.open(fifo);
    alarm(0);
    EXPECT_FALSE(opened);
    EXPECT_EQ(errors.str(), "Velmora: cannot write the sound log " + fifo +
                                " (a pipe that no program reads); the game goes on without it\n");
}

TEST_F(LogFilePosixTest, AWriteThatFailsIsNamedOnceAndEndsTheLog)
{
    std::ostringstream errors;
    Platform::LogFile log("the sound log", errors);
    ASSERT_TRUE(log.open("/dev/full"));
    EXPECT_EQ(errors.str(), "");
    log.writeLine("120000 7");
    EXPECT_FALSE(log.isOpen());
    log.writeLine("240000 7");
    EXPECT_EQ(errors.str(),
              "Velmora: cannot write the sound log /dev/full (No space left on device); the game goes on without it\n");
}

} // namespace
