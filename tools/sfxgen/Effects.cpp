// What each effect is: the numbers are the sound's design, tuned by ear and
// by looking at its spectrogram.
#include "Effects.h"

namespace Sfx
{

namespace
{

// ---------------------------------------------------------------- the hero's deeds

/// The tusk cutting the air: a short noise burst whose band falls from a hiss to a hum.
Clip thrust()
{
    Clip c = silence(0.24f);
    noise(c, 0.f, 0.24f, Band::Pass, 5200.f, 600.f, 1.4f, 1.f, 0.03f, 2.f, 11);
    return c;
}

/// The tusk going in: a low thud under a short wet crunch.
Clip tuskHit()
{
    Clip c = silence(0.3f);
    tone(c, 0.f, 0.3f, 170.f, 55.f, 1.f, 0.07f);
    noise(c, 0.f, 0.12f, Band::Low, 2400.f, 700.f, 0.8f, 0.9f, 0.002f, 3.f, 12);
    noise(c, 0.01f, 0.15f, Band::Pass, 900.f, 500.f, 4.f, 0.6f, 0.005f, 2.f, 13);
    return c;
}

/// A Chaos orb leaving the tusk: a buzzing saw rising under a bright whistle.
Clip orbFired()
{
    Clip c = silence(0.45f);
    tone(c, 0.f, 0.45f, 220.f, 660.f, 0.5f, 0.18f, Wave::Saw);
    tone(c, 0.f, 0.45f, 880.f, 1760.f, 0.5f, 0.15f);
    noise(c, 0.f, 0.3f, Band::High, 3000.f, 6000.f, 0.7f, 0.3f, 0.01f, 2.f, 14);
    return c;
}

/// An orb bursting on a creature: a sizzling spray over a falling blip.
Clip orbHit()
{
    Clip c = silence(0.35f);
    noise(c, 0.f, 0.35f, Band::High, 2500.f, 1200.f, 0.7f, 0.8f, 0.002f, 3.f, 15);
    tone(c, 0.f, 0.25f, 700.f, 180.f, 0.7f, 0.08f);
    crackle(c, 0.f, 0.3f, 120.f, 3000.f, 0.5f, 16);
    return c;
}

// ---------------------------------------------------------------- creatures

/// A creature burning away: the roar of its flame, crackling, and its falling shriek.
Clip creatureDeath()
{
    Clip c = silence(0.8f);
    noise(c, 0.f, 0.8f, Band::Low, 1500.f, 500.f, 0.7f, 0.9f, 0.12f, 1.5f, 17);
    crackle(c, 0.f, 0.75f, 90.f, 2500.f, 0.6f, 18);
    tone(c, 0.f, 0.5f, 900.f, 260.f, 0.35f, 0.2f, Wave::Saw);
    return c;
}

/// A guardian coming into view: a low growl swelling, its roughness a fast tremble.
Clip guardianArrives()
{
    Clip c = silence(1.6f);
    const float growl = 9.f;
    for (int k = 0; k < 16; ++k)
    {
        const float t = static_cast<float>(k) / growl;
        tone(c, t, 0.16f, 58.f, 52.f, 0.25f + 0.03f * static_cast<float>(k < 6 ? k : 16 - k), 0.f, Wave::Saw);
        tone(c, t, 0.16f, 87.f, 78.f, 0.12f, 0.f, Wave::Saw);
    }
    noise(c, 0.f, 1.6f, Band::Low, 300.f, 150.f, 1.2f, 0.4f, 0.4f, 1.f, 19);
    lowpass(c, 700.f);
    return c;
}

/// A guardian falling: a deep boom, rubble and a long falling roar.
Clip guardianFalls()
{
    Clip c = silence(2.0f);
    tone(c, 0.f, 2.0f, 90.f, 28.f, 1.f, 0.45f);
    noise(c, 0.f, 1.2f, Band::Low, 600.f, 120.f, 0.7f, 0.9f, 0.003f, 2.f, 20);
    tone(c, 0.05f, 1.6f, 240.f, 60.f, 0.3f, 0.6f, Wave::Saw);
    crackle(c, 0.1f, 1.2f, 40.f, 1200.f, 0.5f, 21);
    lowpass(c, 1500.f);
    return c;
}

// ---------------------------------------------------------------- the hero's state

/// A wound: a bright crack on top of a dull blow, then a rasping grunt. The
/// crack and the grunt sit between 300 Hz and 6 kHz, where the music leaves
/// room and small speakers play; the blow alone would be lost under its bass.
/// Its peaks are rounded off so that it is louder for the same peak.
Clip wound()
{
    Clip c = silence(0.3f);
    tone(c, 0.f, 0.3f, 140.f, 70.f, 0.7f, 0.06f);
    noise(c, 0.f, 0.06f, Band::Pass, 4500.f, 2000.f, 1.f, 2.4f, 0.0005f, 1.5f, 22);
    noise(c, 0.f, 0.08f, Band::Pass, 1500.f, 800.f, 1.5f, 0.9f, 0.001f, 2.f, 29);
    tone(c, 0.01f, 0.2f, 420.f, 260.f, 0.8f, 0.09f, Wave::Saw);
    tone(c, 0.01f, 0.2f, 640.f, 380.f, 0.5f, 0.08f, Wave::Saw);
    saturate(c, 2.f);
    lowpass(c, 7000.f);
    return c;
}

/// A wound in Shadow, three times as costly: deeper and hollow, with a ghostly ring and echo.
Clip shadowWound()
{
    Clip c = silence(0.7f);
    tone(c, 0.f, 0.5f, 95.f, 42.f, 1.f, 0.12f);
    noise(c, 0.f, 0.3f, Band::Pass, 520.f, 380.f, 8.f, 0.9f, 0.002f, 1.5f, 23);
    strike(c, 0.f, 311.f, 0.35f, {{1.f, 1.f, 0.12f}, {2.76f, 0.5f, 0.06f}});
    noise(c, 0.f, 0.03f, Band::Pass, 2400.f, 1400.f, 1.2f, 0.9f, 0.0005f, 2.f, 30);
    strike(c, 0.f, 622.f, 0.55f, {{1.f, 1.f, 0.12f}, {2.76f, 0.5f, 0.06f}});
    saturate(c, 2.f);
    echo(c, 0.13f, 0.45f, 2);
    return c;
}

/// Life running low: one slow heartbeat, a heavy beat and a lighter one. Under
/// each beat's low thump a knock rings with partials from 180 Hz to 1.5 kHz and
/// a short rap reaches 2.4 kHz: the thump alone is masked by the music and small
/// speakers barely play it. Its peaks are rounded off, louder for the same peak.
Clip lifeLow()
{
    Clip c = silence(0.7f);
    const float beats[2][2] = {{0.f, 1.f}, {0.22f, 0.7f}};
    for (const auto& beat : beats)
    {
        const float at = beat[0], level = beat[1];
        tone(c, at, 0.25f, 65.f - 5.f * at / 0.22f, 42.f - 2.f * at / 0.22f, level, 0.07f);
        strike(c, at, 180.f, 1.f * level,
               {{1.f, 1.f, 0.05f}, {1.9f, 0.7f, 0.04f}, {3.1f, 0.5f, 0.03f}, {4.7f, 0.35f, 0.02f}, {8.3f, 0.2f, 0.012f}});
        noise(c, at, 0.05f, Band::Pass, 2400.f, 900.f, 1.5f, 1.f * level, 0.001f, 2.f, at > 0.f ? 32u : 31u);
    }
    saturate(c, 2.f);
    return c;
}

// ---------------------------------------------------------------- realms

/// Into Darkness: a low struck chord that rings out after the clang of its strike;
/// its upper partials (600 Hz to 1.3 kHz) carry it over the music.
Clip realmDarkness()
{
    Clip c = silence(1.0f);
    noise(c, 0.f, 0.1f, Band::Pass, 3500.f, 2200.f, 2.f, 1.2f, 0.001f, 2.f, 28);
    strike(c, 0.f, 110.f, 0.8f,
           {{1.f, 1.f, 0.35f}, {2.f, 0.5f, 0.25f}, {2.4f, 0.4f, 0.2f}, {3.f, 0.25f, 0.15f}, {5.4f, 0.55f, 0.3f},
            {8.1f, 0.45f, 0.25f}, {11.9f, 0.3f, 0.2f}});
    strike(c, 0.f, 164.8f, 0.4f, {{1.f, 1.f, 0.3f}, {2.f, 0.4f, 0.2f}});
    return c;
}

/// Into Shadow: a breath sinking away, with a soft falling tone inside it.
Clip realmShadow()
{
    Clip c = silence(1.0f);
    noise(c, 0.f, 1.0f, Band::Pass, 2600.f, 300.f, 3.f, 1.f, 0.04f, 1.5f, 24);
    tone(c, 0.f, 0.9f, 330.f, 165.f, 0.35f, 0.3f);
    return c;
}

/// Into Chaos: clashing high tones that tremble, over a crackle.
Clip realmChaos()
{
    Clip c = silence(0.9f);
    for (int k = 0; k < 12; ++k)
    {
        const float t = static_cast<float>(k) * 0.07f;
        tone(c, t, 0.07f, 622.f, 640.f, 0.3f, 0.f);
        tone(c, t, 0.07f, 932.f, 905.f, 0.25f, 0.f);
    }
    tone(c, 0.f, 0.9f, 440.f, 466.f, 0.3f, 0.35f, Wave::Saw);
    crackle(c, 0.f, 0.8f, 60.f, 4000.f, 0.4f, 25);
    return c;
}

// ---------------------------------------------------------------- the story

/// The partials of a small clear chime.
Clip chimes(float seconds, std::initializer_list<float> notes, float spacing, float level)
{
    Clip c = silence(seconds);
    float t = 0.f;
    for (const float hz : notes)
    {
        strike(c, t, hz, level, {{1.f, 1.f, 0.5f}, {2.f, 0.45f, 0.3f}, {3.f, 0.25f, 0.2f}, {4.2f, 0.15f, 0.12f}});
        t += spacing;
    }
    return c;
}

/// A tusk piece found: three chimes climbing a major chord.
Clip pieceFound()
{
    return chimes(1.4f, {659.3f, 830.6f, 987.8f}, 0.12f, 0.6f);
}

/// The victory: a brass chord rising to its top note, crowned by chimes.
Clip victory()
{
    Clip c = chimes(2.4f, {880.f, 1108.7f, 1318.5f, 1760.f}, 0.15f, 0.35f);
    Clip brass = silence(2.4f);
    const float chord[] = {220.f, 277.2f, 329.6f, 440.f};
    for (int k = 0; k < 4; ++k)
        tone(brass, 0.15f * static_cast<float>(k), 2.2f - 0.15f * static_cast<float>(k), chord[k], chord[k], 0.2f,
             0.9f, Wave::Saw);
    lowpass(brass, 2000.f);
    mixIn(c, brass, 0.f);
    return c;
}

/// The hero's death: a long falling moan under a dull boom.
Clip heroDeath()
{
    Clip c = silence(1.6f);
    tone(c, 0.f, 1.6f, 330.f, 70.f, 0.5f, 0.6f, Wave::Saw);
    tone(c, 0.f, 1.2f, 80.f, 35.f, 1.f, 0.3f);
    noise(c, 0.f, 1.4f, Band::Low, 900.f, 150.f, 0.7f, 0.4f, 0.05f, 1.5f, 26);
    lowpass(c, 1800.f);
    return c;
}

/// The Beast's revival in a fresh world: a rising breath into a bright chime.
Clip revival()
{
    Clip c = silence(1.6f);
    noise(c, 0.f, 0.9f, Band::Pass, 400.f, 4000.f, 2.f, 0.6f, 0.6f, 0.5f, 27);
    tone(c, 0.f, 0.9f, 220.f, 880.f, 0.3f, 0.f);
    mixIn(c, chimes(0.7f, {880.f, 1318.5f}, 0.08f, 0.6f), 0.9f);
    return c;
}

/// A new line in the dialogue box: a soft two-tone blip.
Clip dialogue()
{
    Clip c = silence(0.14f);
    tone(c, 0.f, 0.07f, 660.f, 660.f, 0.5f, 0.03f);
    tone(c, 0.06f, 0.08f, 990.f, 990.f, 0.5f, 0.03f);
    return c;
}

/// Leaving the title: one low bell stroke.
Clip titleLeft()
{
    Clip c = silence(1.2f);
    strike(c, 0.f, 196.f, 0.8f,
           {{0.5f, 0.6f, 0.5f}, {1.f, 1.f, 0.45f}, {1.19f, 0.5f, 0.35f}, {1.5f, 0.35f, 0.3f}, {2.f, 0.4f, 0.25f},
            {2.5f, 0.2f, 0.15f}});
    return c;
}

} // namespace

const Recipe kRecipes[] = {
    {"sfx_thrust.ogg", thrust},
    {"sfx_tusk_hit.ogg", tuskHit},
    {"sfx_orb_fired.ogg", orbFired},
    {"sfx_orb_hit.ogg", orbHit},
    {"sfx_creature_death.ogg", creatureDeath},
    {"sfx_guardian_arrives.ogg", guardianArrives},
    {"sfx_guardian_falls.ogg", guardianFalls},
    {"sfx_wound.ogg", wound},
    {"sfx_shadow_wound.ogg", shadowWound},
    {"sfx_life_low.ogg", lifeLow},
    {"sfx_realm_darkness.ogg", realmDarkness},
    {"sfx_realm_shadow.ogg", realmShadow},
    {"sfx_realm_chaos.ogg", realmChaos},
    {"sfx_piece_found.ogg", pieceFound},
    {"sfx_victory.ogg", victory},
    {"sfx_hero_death.ogg", heroDeath},
    {"sfx_revival.ogg", revival},
    {"sfx_dialogue.ogg", dialogue},
    {"sfx_title_left.ogg", titleLeft},
};
const int kRecipeCount = static_cast<int>(sizeof(kRecipes) / sizeof(kRecipes[0]));

} // namespace Sfx
