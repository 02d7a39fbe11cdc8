#include "assets/MusicLibrary.h"

#include "assets/ResourceBytes.h"
#include "platform/SignalCleanup.h"
#include "platform/TempFile.h"

#include <SFML/System/Sleep.hpp>

#include <algorithm>
#include <iostream>
#include <stdexcept>
#include <utility>

namespace
{

// How often the volume is set while the last fades play out at release.
constexpr int kReleaseTickMs = 5;
const sf::Time kLongestRelease = sf::seconds(1.f);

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
    // The game ends here: what still plays fades out, in real time, before
    // the tracks go; a second at most, whatever happens.
    std::map<int, float> playing;
    for (auto& entry : tracks)
        if (entry.second.getStatus() == sf::SoundSource::Playing)
            playing[entry.first] = fadeGain(entry.first);
    clock = nullptr;
    m_fades.clear();
    for (const auto& entry : playing)
        m_fades[entry.first] = Fade{now(), entry.second, false, false};
    sf::Clock waited;
    while (!m_fades.empty() && waited.getElapsedTime() < kLongestRelease)
    {
        sf::sleep(sf::milliseconds(kReleaseTickMs));
        update(m_volume);
    }
    m_fades.clear();
    // Tracks first: each stops streaming before its file is closed and deleted.
    tracks.clear();
    streams.clear();
    for (auto& entry : tempFiles)
        discard(entry.second);
    tempFiles.clear();
}

sf::Time MusicLibrary::now() const
{
    return clock ? clock() : m_realTime.getElapsedTime();
}

float MusicLibrary::gainOf(const Fade& fade, sf::Time now) const
{
    const float x = std::clamp((now - fade.from).asSeconds() * 1000.f / static_cast<float>(FadeMs), 0.f, 1.f);
    return fade.in ? fade.fromGain + (1.f - fade.fromGain) * x : fade.fromGain * (1.f - x);
}

float MusicLibrary::fadeGain(int id) const
{
    const auto fade = m_fades.find(id);
    return fade == m_fades.end() ? 1.f : gainOf(fade->second, now());
}

void MusicLibrary::start(int id)
{
    const auto track = tracks.find(id);
    if (track == tracks.end())
        return;
    const auto fade = m_fades.find(id);
    if (track->second.getStatus() == sf::SoundSource::Playing)
    {
        if (fade == m_fades.end() || fade->second.in)
            stop(id);
        m_fades[id].again = true;
        return;
    }
    m_fades[id] = Fade{now(), 0.f, true, false};
    track->second.setVolume(0.f);
    track->second.play();
}

void MusicLibrary::stop(int id)
{
    const auto track = tracks.find(id);
    if (track == tracks.end() || track->second.getStatus() != sf::SoundSource::Playing)
        return;
    const auto fade = m_fades.find(id);
    if (fade != m_fades.end() && !fade->second.in)
    {
        fade->second.again = false;
        return;
    }
    m_fades[id] = Fade{now(), fadeGain(id), false, false};
}

void MusicLibrary::update(float volume)
{
    m_volume = volume;
    const sf::Time t = now();
    for (auto& entry : tracks)
    {
        sf::Music& track = entry.second;
        const auto fade = m_fades.find(entry.first);
        if (fade != m_fades.end() && !fade->second.in && t - fade->second.from >= sf::milliseconds(FadeMs + SettleMs))
        {
            const bool again = fade->second.again;
            track.stop();
            m_fades.erase(fade);
            if (again)
                start(entry.first);
        }
        // A track starts playing only once its stream has filled its first
        // buffers; its fade-in begins with the first samples heard.
        const auto starting = m_fades.find(entry.first);
        if (starting != m_fades.end() && starting->second.in && starting->second.fromGain == 0.f &&
            track.getPlayingOffset() == sf::Time::Zero)
            starting->second.from = t;
        const float level = volume * fadeGain(entry.first);
        if (track.getVolume() != level)
            track.setVolume(level);
        const auto done = m_fades.find(entry.first);
        if (done != m_fades.end() && done->second.in && gainOf(done->second, t) >= 1.f)
            m_fades.erase(done);
    }
}
