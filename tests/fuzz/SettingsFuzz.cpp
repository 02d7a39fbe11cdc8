// The settings file's parser fed any bytes at all, under AddressSanitizer and
// UndefinedBehaviorSanitizer: it must never crash, every value it gives must
// lie in its range, no key or button may set off two actions, and what it
// writes back must read back the same, with a message only for the lines it
// keeps without knowing them. libFuzzer calls
// this; RandomInputs.cpp does where it is missing.
#include "app/SettingsFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

namespace
{

/// The parts of a settings file, for RandomInputs.cpp to put together.
const char* const Pieces[] = {"music_volume", "effects_volume", "muted", "full_screen", "smooth_motion", "=", " ", "\t",
                              "\n", "\r\n", "#", ";", "0", "1", "100", "-", "+", "99999999999", "\xEF\xBB\xBF",
                              "x", "\xC3\xA9"};

bool inRange(const PlayerSettings& s)
{
    return s.audio.musicVolume >= 0 && s.audio.musicVolume <= AudioLevels::MaxVolume && s.audio.effectsVolume >= 0 &&
           s.audio.effectsVolume <= AudioLevels::MaxVolume;
}

/// No key and no button sets off two actions, and the buttons are the pad's.
bool eachBoundOnce(const Bindings& controls)
{
    for (int a = 0; a < ActionTable::Count; ++a)
    {
        const Control control = static_cast<Control>(a);
        const int button = controls.button(control);
        if (button < ActionTable::NoButton || button >= ActionTable::ButtonCount)
            return false;
        if (button != ActionTable::NoButton && controls.actionOfButton(button) != control)
            return false;
        for (const sf::Keyboard::Key key : controls.keys(control))
            if (key != sf::Keyboard::Unknown && controls.actionOf(key) != control)
                return false;
    }
    return true;
}

bool same(const PlayerSettings& a, const PlayerSettings& b)
{
    return a.audio.musicVolume == b.audio.musicVolume && a.audio.effectsVolume == b.audio.effectsVolume &&
           a.audio.muted == b.audio.muted && a.fullScreen == b.fullScreen && a.smoothMotion == b.smoothMotion &&
           a.controls == b.controls;
}

/// True when every message is about a line kept as it is, none about a key's value.
bool onlyKeptLines(const std::string& messages)
{
    std::istringstream in(messages);
    for (std::string line; std::getline(in, line);)
        if (line.find("; left as it is") == std::string::npos)
            return false;
    return true;
}

} // namespace

extern "C" const char* const* fuzzPieces(std::size_t& count)
{
    count = sizeof Pieces / sizeof Pieces[0];
    return Pieces;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > SettingsFile::MaxBytes)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    SettingsFile file("/cfg/");
    std::ostringstream errors;
    const PlayerSettings settings = file.parse(text, errors);
    if (!inRange(settings) || !eachBoundOnce(settings.controls))
        std::abort();
    if (!file.writable)
        return 0; // a file it will not rewrite
    const std::string written = file.format(settings);
    SettingsFile again("/cfg/");
    std::ostringstream none;
    if (!same(again.parse(written, none), settings) || !onlyKeptLines(none.str()) || again.format(settings) != written)
        std::abort();
    return 0;
}
