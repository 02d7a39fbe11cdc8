/*
 * Checks, from a table of thread names and available cores, which core Platform::rasteriserCores
 * gives each thread.
 */
#include "platform/RasteriserThreads.h"

#include <gtest/gtest.h>

namespace
{

TEST(RasteriserThreads, EachWorkerGetsTheCoreOfItsNumberWhereThereIsOneForEach)
{
    struct Case
    {
        const char* what;
        std::vector<std::string> names;
        // The worker's number is an index into this list, not a core's own number: with {4, 9},
        // llvmpipe-1 gets core 9.
        std::vector<int> cores;
        // One entry for each name, in the same order; -1 where the thread is given no core.
        std::vector<int> plan;
    };
    // In the case of names that only begin like a worker's, the two real workers still get cores 5
    // and 6, so the lookalikes must not count as workers: a third would outnumber the cores and
    // turn the whole plan to -1.
    const Case cases[] = {
        {"two workers on two cores, the game's threads left alone",
         {"velmora", "llvmpipe-0", "llvmpipe-1", "velmora"}, {12, 13}, {-1, 12, 13, -1}},
        {"by the number in the name, in whatever order the threads are listed",
         {"llvmpipe-1", "velmora", "llvmpipe-0"}, {4, 9}, {9, -1, 4}},
        {"more cores than workers", {"llvmpipe-0", "llvmpipe-1"}, {0, 1, 2, 3}, {0, 1}},
        {"more workers than cores: the scheduler places them",
         {"llvmpipe-0", "llvmpipe-1", "llvmpipe-2"}, {2, 3}, {-1, -1, -1}},
        {"one worker has nothing to be kept apart from", {"velmora", "llvmpipe-0"}, {0, 1}, {-1, -1}},
        {"a worker's number twice (a second context's) is still one worker",
         {"llvmpipe-0", "llvmpipe-0"}, {0, 1}, {-1, -1}},
        {"names that only begin like a worker's",
         {"llvmpipe-0", "llvmpipe-1", "llvmpipe-", "llvmpipe-cs0", "llvmpipe-1x", "llvmpipe-1234", "xllvmpipe-1"},
         {5, 6},
         {5, 6, -1, -1, -1, -1, -1}},
        {"no threads", {}, {0, 1}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Platform::rasteriserCores(c.names, c.cores), c.plan) << c.what;
}

} // namespace
