#include "assets/MusicLibrary.h"

#include "assets/ResourceBytes.h"
#include "platform/SignalCleanup.h"
#include "platform/TempFile.h"

#include <iostream>
#include <stdexcept>
#include <utility>

namespace
{

void discard(Platform::TempFile& file)
{
    Platform::removeSignalCleanup(file.path());
    file.release();
}

} // namespace

MusicLibrary::MusicLibrary(std::unique_ptr<MusicFolder> folder_)
    : folder(folder_ ? std::move(folder_) : std::make_unique<MusicFolder>(std::cerr))
{
}

MusicLibrary::~MusicLibrary()
{
    releaseAll();
}

sf::Music& MusicLibrary::loadTrack(int id)
{
    const Platform::EmbeddedBytes bytes = loadResourceBytes(id);
    Platform::TempFile file = folder->create(bytes.data, bytes.size);
    const std::string path = file.path();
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
        // file behind; on Windows it goes only once the stream has closed it too.
        stream.reset();
        discard(file);
        throw std::runtime_error("Could not open file");
    }
    // Reopening closed the track's earlier copy, if any, so that one can go now
    // instead of lingering in the temporary directory for good.
    streams[id] = std::move(stream);
    const auto earlier = tempFiles.find(id);
    if (earlier != tempFiles.end())
        discard(earlier->second);
    tempFiles[id] = std::move(file);
    track.setLoop(true);
    return track;
}

void MusicLibrary::releaseAll()
{
    // Tracks first: each stops streaming before its file is closed and deleted.
    tracks.clear();
    streams.clear();
    for (auto& entry : tempFiles)
        discard(entry.second);
    tempFiles.clear();
}
