#include "app/FatalError.h"
#include "assets/ResourceBytes.h"
#include "platform/TempFile.h"

#include "ErrorOf.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// Each failure that ends the game gets advice of its own, not the catch-all:
// a message the table does not know word for word would fall through to it.
TEST(FatalError, EachFailureThatEndsTheGameSaysWhatThePlayerCanDo)
{
    const std::string folder = Platform::tempDirectory();
    const struct
    {
        std::string message;
        std::string advises;
    } cases[] = {
        {errorOf([] { loadResourceBytes(116); }), "install Velmora again"},
        {"Failed to load resource.", "install Velmora again"},
        {"Failed to lock resource.", "install Velmora again"},
        {"Failed to load image from memory.", "install Velmora again"},
        {"Resource creation failed!", "\"" + folder + "\" while it runs. That folder must exist and be writable"},
        {"Could not open file", "temporary folder \"" + folder + "\""},
        {kNoShaderSupport, "OpenGL 2"},
    };
    const std::string fallback = fatalAdvice("std::bad_alloc");
    EXPECT_NE(fallback.find("Start Velmora again"), std::string::npos);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.message);
        const std::string advice = fatalAdvice(c.message);
        EXPECT_NE(advice, fallback);
        EXPECT_NE(advice.find(c.advises), std::string::npos) << advice;
    }
}

// The empty resource has shown its "ERROR" box before it threw: no second box.
TEST(FatalError, AnEmptyResourceGetsNoSecondBox)
{
    EXPECT_EQ(fatalAdvice("Size of resource is 0."), "");
}

} // namespace
