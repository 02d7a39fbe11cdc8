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
    if (directory.empty() || directory.size() > kMaxTempDirectory)
        throw std::runtime_error("Resource creation failed!");
    const std::string path = Platform::createTempFile(directory, bytes.data, bytes.size);
    if (path.empty())
        throw std::runtime_error("Resource creation failed!");
    Platform::addSignalCleanup(path);

    // The track reads through a stream of ours rather than by file name, so
    // that a temporary folder of any name works.
    auto stream = std::make_unique<Qorv::FileStream>();
    sf::Music& track = tracks[id];
    if (!stream->open(path) || !track.openFromStream(*stream))
    {
        // Nothing streams from the new copy, and an error exit should leave no
        // file behind; Windows deletes no file that is still open.
        stream.reset();
        discard(path);
        throw std::runtime_error("Could not open file");
    }
    // Reopening closed the track's earlier copy, if any, so that one can go now
    // instead of lingering in the temporary directory for good.
    streams[id] = std::move(stream);
    const auto earlier = tempPaths.find(id);
    if (earlier != tempPaths.end())
        discard(earlier->second);
    tempPaths[id] = path;
    track.setLoop(true);
    return track;
}

void MusicLibrary::releaseAll()
{
    // Tracks first: each stops streaming before its file is closed and deleted.
    tracks.clear();
    streams.clear();
    for (const auto& entry : tempPaths)
        discard(entry.second);
    tempPaths.clear();
}
