// The software rasteriser's worker threads, each kept on a core of its own.
#pragma once

#include <string>
#include <vector>

namespace Platform
{

/// Mesa's CPU rasteriser (llvmpipe) fills a picture on worker threads woken
/// together, and a scheduler that wakes both onto the one idle core of two
/// leaves them taking turns there for milliseconds while the other core idles;
/// a picture then misses its refresh. Gives each worker a core of its own, of
/// those the game may run on, where there are at least two workers and a core
/// for each; the game's own threads keep all of its cores. The number of
/// workers placed: 0 where there are none or too few cores, or on a system
/// that needs none of this.
int spreadRasteriserThreads();

/// The core for each thread named in `names` (as the system names its
/// threads): for Mesa's worker "llvmpipe-<n>", the nth of `cores`; -1 for any
/// other thread, and for all of them unless there are two workers or more and
/// `cores` holds one for each.
std::vector<int> rasteriserCores(const std::vector<std::string>& names, const std::vector<int>& cores);

} // namespace Platform
