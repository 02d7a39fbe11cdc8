/*
 * Gathers the cores the calling thread may run on and the names of the process's threads, lets
 * rasteriserCores pair them, and pins each paired thread to its one core.
 */
#include "platform/RasteriserThreads.h"

#include <dirent.h>
#include <sched.h>
#include <sys/types.h>

#include <cstdlib>
#include <fstream>

namespace Platform
{

int spreadRasteriserThreads()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return 0;
    std::vector<int> cores;
    for (int core = 0; core < CPU_SETSIZE; ++core)
        if (CPU_ISSET(core, &allowed))
            cores.push_back(core);
    std::vector<pid_t> threads;
    std::vector<std::string> names;
    DIR* tasks = opendir("/proc/self/task");
    if (tasks == nullptr)
        return 0;
    while (const dirent* entry = readdir(tasks))
    {
        if (entry->d_name[0] == '.')
            continue;
        std::ifstream comm(std::string("/proc/self/task/") + entry->d_name + "/comm");
        std::string name;
        // A thread can end between the listing and this read; skipping it before either push keeps
        // threads and names in step, since plan[k] is applied to threads[k].
        if (!std::getline(comm, name))
            continue;
        threads.push_back(static_cast<pid_t>(std::atoi(entry->d_name)));
        names.push_back(name);
    }
    closedir(tasks);
    const std::vector<int> plan = rasteriserCores(names, cores);
    int placed = 0;
    for (std::size_t k = 0; k < plan.size(); ++k)
    {
        if (plan[k] < 0)
            continue;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(plan[k], &one);
        // Only successful calls count, so a thread that has ended meanwhile makes the result
        // smaller than the plan.
        if (sched_setaffinity(threads[k], sizeof one, &one) == 0)
            ++placed;
    }
    return placed;
}

} // namespace Platform
