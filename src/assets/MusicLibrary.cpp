#include "assets/MusicLibrary.h"

#include "assets/ResourceBytes.h"
#include "platform/SignalCleanup.h"
#include "platform/TempFile.h"

#include <stdexcept>

namespace
{

// The longest temporary directory, separator included, the game accepts.
constexpr std::size_t kMaxTempDirectory = 2048;

void discard(const std::string& path)
{
    Platform::deleteFile(path);
    Platform::removeSignalCleanup(path);
}

} // namespace

MusicLibrary::~MusicLibrary()
{
    releaseAll();
}

sf::Music& MusicLibrary::loadTrack(int id)
{
    const ResourceBytes bytes = loadResourceBytes(id);
    const std::string directory = Platform::tempDirectory();
    if (directory.size() > kMaxTempDirectory)
        throw std::runtime_error("Resource creation failed!");
    const std::string path = Platform::createTempFile(directory, bytes.data, bytes.size);
    if (path.empty())
        throw std::runtime_error("Resource creation failed!");
    Platform::addSignalCleanup(path);

    sf::Music& track = tracks[id];
    if (!track.openFromFile(path))
    {
        // Nothing streams from the new copy, and an error exit should leave no file behind.
        discard(path);
        throw std::runtime_error("Could not open file");
    }
    // Reopening closed the track's earlier copy, if any, so that one can go now
    // instead of lingering in the temporary directory for good.
    const auto earlier = tempPaths.find(id);
    if (earlier != tempPaths.end())
        discard(earlier->second);
    tempPaths[id] = path;
    track.setLoop(true);
    return track;
}

void MusicLibrary::releaseAll()
{
    // Tracks first: each stops streaming and closes its file before the file goes.
    tracks.clear();
    for (const auto& entry : tempPaths)
        discard(entry.second);
    tempPaths.clear();
}
