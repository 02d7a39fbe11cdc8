// The music's fades, on OpenAL's null output with the library's clock in the
// test's hands: a track starts silent and comes up once it is heard, goes
// down to silence before it stops, and a start while it fades out waits for
// the silence and begins again from the top.
#include "assets/MusicLibrary.h"
#include "resources/ResourceIds.h"

#include "TempFolder.h"

#include <SFML/System/Clock.hpp>
#include <SFML/System/Sleep.hpp>

#include <gtest/gtest.h>

namespace
{

/// A library with both tracks and a clock that moves only when told.
class MusicFade : public TempFolderTest
{
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        music.clock = [this] { return now; };
        music.loadTrack(Res::TitleTheme);
        music.loadTrack(Res::AttemptTheme);
    }
    void TearDown() override
    {
        music.releaseAll();
        TempFolderTest::TearDown();
    }
    /// Moves the clock to `ms` and updates at volume 80.
    void at(int ms)
    {
        now = sf::milliseconds(ms);
        music.update(80.f);
    }
    /// Waits (in real time, a second at most) until track `id` is heard.
    void heard(int id)
    {
        sf::Clock waited;
        while (music.tracks[id].getPlayingOffset() == sf::Time::Zero && waited.getElapsedTime() < sf::seconds(1))
            sf::sleep(sf::milliseconds(5));
        ASSERT_GT(music.tracks[id].getPlayingOffset(), sf::Time::Zero) << "the null output plays the stream";
    }
    float volume(int id) { return music.tracks[id].getVolume(); }

    MusicLibrary music;
    sf::Time now;
};

const int Fade = MusicLibrary::FadeMs;
const int Settle = MusicLibrary::SettleMs;

TEST_F(MusicFade, ATrackFadesInFromItsFirstSoundAndOutToSilenceBeforeItStops)
{
    EXPECT_FLOAT_EQ(music.fadeGain(Res::TitleTheme), 1.f) << "a track never started plays at its volume";
    music.start(Res::TitleTheme);
    EXPECT_EQ(volume(Res::TitleTheme), 0.f) << "silent from its first sample";
    heard(Res::TitleTheme);
    at(0); // the fade begins with the first update that finds it heard
    at(Fade / 2);
    EXPECT_NEAR(volume(Res::TitleTheme), 40.f, 0.5f);
    at(Fade);
    EXPECT_FLOAT_EQ(volume(Res::TitleTheme), 80.f);

    music.stop(Res::TitleTheme);
    at(Fade + Fade / 4);
    EXPECT_NEAR(volume(Res::TitleTheme), 60.f, 0.5f);
    at(2 * Fade);
    EXPECT_EQ(volume(Res::TitleTheme), 0.f);
    EXPECT_EQ(music.tracks[Res::TitleTheme].getStatus(), sf::SoundSource::Playing) << "its last quiet samples play";
    at(2 * Fade + Settle);
    EXPECT_EQ(music.tracks[Res::TitleTheme].getStatus(), sf::SoundSource::Stopped);
    EXPECT_EQ(music.tracks[Res::AttemptTheme].getStatus(), sf::SoundSource::Stopped) << "the other track untouched";
}

TEST_F(MusicFade, AStartWhileATrackPlaysOrFadesOutBeginsAgainFromTheTopOnceItIsSilent)
{
    music.start(Res::AttemptTheme);
    heard(Res::AttemptTheme);
    at(0);
    at(Fade);
    // A death: the track stops and starts at once, as the game asks.
    music.stop(Res::AttemptTheme);
    music.start(Res::AttemptTheme);
    at(Fade + Fade / 2);
    EXPECT_NEAR(volume(Res::AttemptTheme), 40.f, 0.5f) << "it fades out first";
    at(2 * Fade + Settle);
    EXPECT_EQ(music.tracks[Res::AttemptTheme].getStatus(), sf::SoundSource::Playing) << "started again";
    EXPECT_EQ(volume(Res::AttemptTheme), 0.f) << "from silence";
    EXPECT_LT(music.tracks[Res::AttemptTheme].getPlayingOffset(), sf::milliseconds(Fade + Settle))
        << "from the top";

    // A stop while fading in starts the fade-out from where the fade-in got to.
    heard(Res::AttemptTheme);
    at(2 * Fade + Settle + Fade / 2);
    EXPECT_NEAR(volume(Res::AttemptTheme), 40.f, 0.5f);
    music.stop(Res::AttemptTheme);
    at(2 * Fade + Settle + Fade);
    EXPECT_NEAR(volume(Res::AttemptTheme), 20.f, 0.5f);
}

} // namespace
