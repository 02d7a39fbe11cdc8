// The Linux resource table: an empty resource shows the message box (on the
// error stream here) before the load fails.
#include "assets/ResourceBytes.h"
#include "platform/posix/ResourceEntry.h"

#include "ErrorOf.h"
#include "TestResources.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace
{

TEST(ResourceBytes, EmptyResourceShowsTheBoxAndFails)
{
    static const unsigned char nothing[1] = {0};
    static const Platform::ResourceEntry table[] = {{EmptyResource, nothing, 0}, {0, nullptr, 0}};
    Platform::setExtraResources(table);
    testing::internal::CaptureStderr();
    const std::string message = errorOf([] { loadResourceBytes(EmptyResource); });
    const std::string shown = testing::internal::GetCapturedStderr();
    Platform::setExtraResources(nullptr);
    EXPECT_EQ(message, "Size of resource is 0.");
    EXPECT_EQ(shown, "ERROR: Size of resource is 0.\n");
}

} // namespace
