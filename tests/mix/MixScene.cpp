// Plays the moments where the mix is at its most demanding through the game's
// own mixer and music, step by step in real time, for a recording of the sound
// output (OpenAL Soft's wave backend) to be measured: the title left, wounds
// and a low-life beat over the attempt music, the death step's pile-up with
// the music starting again, a run of stolen voices, and the end of the game.
//
// Usage: velmora_mixscene <marks file>: one line per moment, its name and the
// seconds since the sound device opened (where the recording begins).
#include "assets/AudioLevels.h"
#include "assets/MusicLibrary.h"
#include "assets/SoundMixer.h"
#include "resources/ResourceIds.h"

#include <SFML/System/Clock.hpp>
#include <SFML/System/Sleep.hpp>

#include <fstream>
#include <iostream>
#include <string>

namespace
{

// The game's step.
const sf::Time kStep = sf::microseconds(16667);

/// The mixer and music as the game drives them, one step at a time.
struct Scene
{
    SoundMixer mixer{std::cerr};
    MusicLibrary music;
    AudioLevels levels;
    sf::Clock clock;
    std::ofstream marks;

    void mark(const std::string& name)
    {
        marks << name << ' ' << mixer.sinceOpened.getElapsedTime().asSeconds() << std::endl;
    }
    /// Steps for `seconds`, hearing `events` at the first.
    void steps(float seconds, const SoundEvents& events = {})
    {
        const sf::Time end = clock.getElapsedTime() + sf::seconds(seconds);
        bool first = true;
        while (clock.getElapsedTime() < end)
        {
            const sf::Time now = clock.getElapsedTime();
            mixer.apply(levels, music, false, now);
            mixer.play(first ? events : SoundEvents(), now);
            first = false;
            sf::sleep(kStep);
        }
    }
    /// Steps until track `id` has played to `offset`.
    void stepsUntil(int id, sf::Time offset)
    {
        const sf::Time longest = clock.getElapsedTime() + offset + sf::seconds(2);
        while (music.tracks[id].getPlayingOffset() < offset && clock.getElapsedTime() < longest)
            steps(0.001f);
    }
};

// Where in the attempt music the wounds fall, once over the music alone and
// once with them: the same music under each, to within a step.
const float kWoundAt[] = {2.5f, 3.4f, 4.3f, 5.2f};
const float kHeartbeatAt = 6.1f;

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: velmora_mixscene <marks file>\n";
        return 2;
    }
    Scene scene;
    scene.marks.open(argv[1]);
    if (!scene.mixer.deviceOpen || !scene.marks)
        return 1;
    scene.music.loadTrack(Res::TitleTheme);
    scene.music.loadTrack(Res::AttemptTheme);
    // The music alone: each stop and start on its own, with silence between.
    scene.music.start(Res::TitleTheme);
    scene.steps(2.f);
    scene.mark("title-stop");
    scene.music.stop(Res::TitleTheme);
    scene.steps(0.5f);
    scene.mark("attempt-start");
    scene.music.start(Res::AttemptTheme);
    scene.steps(2.f);
    scene.mark("restart");
    scene.music.stop(Res::AttemptTheme);
    scene.music.start(Res::AttemptTheme);
    for (const float at : kWoundAt)
    {
        scene.stepsUntil(Res::AttemptTheme, sf::seconds(at));
        scene.mark("quiet");
    }
    scene.stepsUntil(Res::AttemptTheme, sf::seconds(kHeartbeatAt + 0.5f));

    // The title left as the game leaves it: one track out, the other in, and the bell.
    scene.music.stop(Res::AttemptTheme);
    scene.music.start(Res::TitleTheme);
    scene.steps(2.f);
    scene.mark("title-left");
    scene.music.stop(Res::TitleTheme);
    scene.music.start(Res::AttemptTheme);
    scene.steps(0.02f, {heroSound(Sfx::TitleLeft)});
    for (const float at : kWoundAt)
    {
        scene.stepsUntil(Res::AttemptTheme, sf::seconds(at));
        scene.mark("wound");
        scene.steps(0.02f, {heroSound(Sfx::Wound)});
    }
    scene.stepsUntil(Res::AttemptTheme, sf::seconds(kHeartbeatAt));
    scene.mark("heartbeat");
    scene.steps(1.2f, {heroSound(Sfx::LifeLow)});

    // The death step, the music starting again, and the revival's first steps.
    scene.mark("death");
    scene.music.stop(Res::AttemptTheme);
    scene.music.start(Res::AttemptTheme);
    scene.steps(0.02f, {heroSound(Sfx::Wound), heroSound(Sfx::HeroDeath)});
    scene.steps(2.5f, {heroSound(Sfx::Revival), heroSound(Sfx::DialogueLine)});

    // More thrusts at once than their copies: each new one takes the oldest's voice.
    scene.mark("stolen");
    for (int k = 0; k < 8; ++k)
        scene.steps(0.07f, {heroSound(Sfx::Thrust)});
    scene.steps(1.f);

    scene.mark("quit");
    scene.mixer.stopAll(scene.clock.getElapsedTime());
    scene.music.releaseAll();
    scene.mark("end");
    return 0;
}
