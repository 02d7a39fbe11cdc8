// The keys read once a step: each reads as SFML's own reading of it does, and
// the reading stands until the next step lets it go.
#include "platform/HeldKeys.h"

#include <SFML/Window/Keyboard.hpp>

#include <gtest/gtest.h>

// After the test library: X's macros (None, Bool) would rename its words.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace
{

/// Holds keys down on the X server as a keyboard would; lets them go at the end.
class KeysDown
{
public:
    KeysDown() : m_display(XOpenDisplay(nullptr)) {}
    ~KeysDown()
    {
        if (!m_display)
            return;
        for (const KeyCode code : m_down)
            XTestFakeKeyEvent(m_display, code, False, 0);
        XSync(m_display, False);
        XCloseDisplay(m_display);
    }
    KeysDown(const KeysDown&) = delete;
    KeysDown& operator=(const KeysDown&) = delete;

    bool open() const { return m_display != nullptr; }

    // XSync: the server has taken the press before any other connection asks.
    void hold(KeySym symbol)
    {
        const KeyCode code = XKeysymToKeycode(m_display, symbol);
        ASSERT_NE(code, 0) << "no key for symbol " << symbol;
        XTestFakeKeyEvent(m_display, code, True, 0);
        XSync(m_display, False);
        m_down.push_back(code);
    }

    void letGo(KeySym symbol)
    {
        const KeyCode code = XKeysymToKeycode(m_display, symbol);
        XTestFakeKeyEvent(m_display, code, False, 0);
        XSync(m_display, False);
        m_down.erase(std::remove(m_down.begin(), m_down.end(), code), m_down.end());
    }

private:
    Display* m_display;
    std::vector<KeyCode> m_down;
};

struct HeldCase
{
    const char* name;
    std::vector<std::pair<KeySym, sf::Keyboard::Key>> held;
};

TEST(HeldKeys, EveryKeyReadsAsSfmlReadsIt)
{
    // A letter, a digit, a function key, keys of the table of the others
    // (a modifier, the number pad, punctuation) and several at once.
    const HeldCase cases[] = {
        {"letter", {{XK_w, sf::Keyboard::W}}},
        {"digit", {{XK_7, sf::Keyboard::Num7}}},
        {"function key", {{XK_F12, sf::Keyboard::F12}}},
        {"modifier and number pad", {{XK_Shift_L, sf::Keyboard::LShift}, {XK_KP_Insert, sf::Keyboard::Numpad0}}},
        {"punctuation",
         {{XK_grave, sf::Keyboard::Tilde}, {XK_bracketright, sf::Keyboard::RBracket}, {XK_Return, sf::Keyboard::Enter}}},
    };
    for (const HeldCase& c : cases)
    {
        KeysDown keys;
        ASSERT_TRUE(keys.open()) << "no X display";
        for (const auto& [symbol, key] : c.held)
            keys.hold(symbol);
        Platform::forgetHeldKeys();
        for (const auto& [symbol, key] : c.held)
            EXPECT_TRUE(Platform::isKeyHeld(key)) << c.name << ": key " << key;
        for (int k = 0; k < sf::Keyboard::KeyCount; ++k)
        {
            const auto key = static_cast<sf::Keyboard::Key>(k);
            EXPECT_EQ(Platform::isKeyHeld(key), sf::Keyboard::isKeyPressed(key)) << c.name << ": key " << k;
        }
    }
    Platform::forgetHeldKeys();
    EXPECT_FALSE(Platform::isKeyHeld(sf::Keyboard::W)) << "a key let go still reads held";
    EXPECT_FALSE(Platform::isKeyHeld(sf::Keyboard::Unknown));
}

TEST(HeldKeys, AReadingStandsUntilLetGo)
{
    KeysDown keys;
    ASSERT_TRUE(keys.open()) << "no X display";
    keys.hold(XK_d);
    Platform::forgetHeldKeys();
    EXPECT_TRUE(Platform::isKeyHeld(sf::Keyboard::D));
    keys.letGo(XK_d);
    keys.hold(XK_a);
    EXPECT_TRUE(Platform::isKeyHeld(sf::Keyboard::D)) << "the step's keys were read again";
    EXPECT_FALSE(Platform::isKeyHeld(sf::Keyboard::A)) << "the step's keys were read again";
    Platform::forgetHeldKeys();
    EXPECT_FALSE(Platform::isKeyHeld(sf::Keyboard::D));
    EXPECT_TRUE(Platform::isKeyHeld(sf::Keyboard::A));
}

} // namespace
