#include "platform/RasteriserThreads.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace Platform
{
namespace
{

/// Mesa names its rasteriser's workers "llvmpipe-0", "llvmpipe-1" and so on.
const std::string WorkerPrefix = "llvmpipe-";
/// The most digits a worker's number has (llvmpipe keeps a few dozen at most): a
/// longer number names some other thread.
const std::size_t MaxWorkerDigits = 3;

/// The worker's number in `name`, or -1 when it names no worker.
int workerNumber(const std::string& name)
{
    if (name.compare(0, WorkerPrefix.size(), WorkerPrefix) != 0)
        return -1;
    const std::string digits = name.substr(WorkerPrefix.size());
    if (digits.empty() || digits.size() > MaxWorkerDigits ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return -1;
    return std::stoi(digits);
}

} // namespace

std::vector<int> rasteriserCores(const std::vector<std::string>& names, const std::vector<int>& cores)
{
    std::vector<int> numbers(names.size());
    std::set<int> workers;
    for (std::size_t k = 0; k < names.size(); ++k)
    {
        numbers[k] = workerNumber(names[k]);
        if (numbers[k] >= 0)
            workers.insert(numbers[k]);
    }
    std::vector<int> plan(names.size(), -1);
    // Workers that share a core wait for each other at every picture's end
    // anyway; the scheduler is left to place them where they outnumber the cores.
    if (workers.size() < 2 || static_cast<std::size_t>(*workers.rbegin()) >= cores.size())
        return plan;
    for (std::size_t k = 0; k < names.size(); ++k)
        if (numbers[k] >= 0)
            plan[k] = cores[static_cast<std::size_t>(numbers[k])];
    return plan;
}

} // namespace Platform
