#include "platform/HeldKeys.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <array>

namespace Platform
{
namespace
{

/// The X symbol SFML reads for each of its keys that is not a letter, a digit
/// or a function key, so that a key held reads as SFML would read it.
struct KeySymbolRow
{
    sf::Keyboard::Key key;
    KeySym symbol;
};

constexpr KeySymbolRow kOtherKeys[] = {
    {sf::Keyboard::LShift, XK_Shift_L},       {sf::Keyboard::RShift, XK_Shift_R},
    {sf::Keyboard::LControl, XK_Control_L},   {sf::Keyboard::RControl, XK_Control_R},
    {sf::Keyboard::LAlt, XK_Alt_L},           {sf::Keyboard::RAlt, XK_Alt_R},
    {sf::Keyboard::LSystem, XK_Super_L},      {sf::Keyboard::RSystem, XK_Super_R},
    {sf::Keyboard::Menu, XK_Menu},            {sf::Keyboard::Escape, XK_Escape},
    {sf::Keyboard::Semicolon, XK_semicolon},  {sf::Keyboard::Slash, XK_slash},
    {sf::Keyboard::Equal, XK_equal},          {sf::Keyboard::Hyphen, XK_minus},
    {sf::Keyboard::LBracket, XK_bracketleft}, {sf::Keyboard::RBracket, XK_bracketright},
    {sf::Keyboard::Comma, XK_comma},          {sf::Keyboard::Period, XK_period},
    {sf::Keyboard::Quote, XK_apostrophe},     {sf::Keyboard::Backslash, XK_backslash},
    {sf::Keyboard::Tilde, XK_grave},          {sf::Keyboard::Space, XK_space},
    {sf::Keyboard::Enter, XK_Return},         {sf::Keyboard::Backspace, XK_BackSpace},
    {sf::Keyboard::Tab, XK_Tab},              {sf::Keyboard::PageUp, XK_Prior},
    {sf::Keyboard::PageDown, XK_Next},        {sf::Keyboard::End, XK_End},
    {sf::Keyboard::Home, XK_Home},            {sf::Keyboard::Insert, XK_Insert},
    {sf::Keyboard::Delete, XK_Delete},        {sf::Keyboard::Add, XK_KP_Add},
    {sf::Keyboard::Subtract, XK_KP_Subtract}, {sf::Keyboard::Multiply, XK_KP_Multiply},
    {sf::Keyboard::Divide, XK_KP_Divide},     {sf::Keyboard::Pause, XK_Pause},
    {sf::Keyboard::Left, XK_Left},            {sf::Keyboard::Right, XK_Right},
    {sf::Keyboard::Up, XK_Up},                {sf::Keyboard::Down, XK_Down},
    {sf::Keyboard::Numpad0, XK_KP_Insert},    {sf::Keyboard::Numpad1, XK_KP_End},
    {sf::Keyboard::Numpad2, XK_KP_Down},      {sf::Keyboard::Numpad3, XK_KP_Page_Down},
    {sf::Keyboard::Numpad4, XK_KP_Left},      {sf::Keyboard::Numpad5, XK_KP_Begin},
    {sf::Keyboard::Numpad6, XK_KP_Right},     {sf::Keyboard::Numpad7, XK_KP_Home},
    {sf::Keyboard::Numpad8, XK_KP_Up},        {sf::Keyboard::Numpad9, XK_KP_Page_Up},
};

/// The X symbol of `key`, or NoSymbol.
KeySym symbolOf(sf::Keyboard::Key key)
{
    if (key >= sf::Keyboard::A && key <= sf::Keyboard::Z)
        return XK_a + static_cast<KeySym>(key - sf::Keyboard::A);
    if (key >= sf::Keyboard::Num0 && key <= sf::Keyboard::Num9)
        return XK_0 + static_cast<KeySym>(key - sf::Keyboard::Num0);
    if (key >= sf::Keyboard::F1 && key <= sf::Keyboard::F15)
        return XK_F1 + static_cast<KeySym>(key - sf::Keyboard::F1);
    for (const KeySymbolRow& row : kOtherKeys)
        if (row.key == key)
            return row.symbol;
    return NoSymbol;
}

/// A connection of its own to the X server, kept for the run: the state of
/// every key comes in one reply on any connection.
class Keyboard
{
public:
    ~Keyboard()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }

    void forget() { m_read = false; }

    bool held(sf::Keyboard::Key key)
    {
        const KeySym symbol = symbolOf(key);
        if (symbol == NoSymbol || !read())
            return false;
        const KeyCode code = XKeysymToKeycode(m_display, symbol);
        return code != 0 && (m_keys[code / 8] & (1 << (code % 8))) != 0;
    }

private:
    bool read()
    {
        if (m_read)
            return m_display != nullptr;
        m_read = true;
        if (!m_display && !m_opened)
        {
            m_opened = true;
            m_display = XOpenDisplay(nullptr);
        }
        if (!m_display)
            return false;
        XQueryKeymap(m_display, m_keys.data());
        // A layout changed while the game runs reaches every connection as a
        // mapping notice; the key codes then follow the new layout.
        while (XEventsQueued(m_display, QueuedAlready) > 0)
        {
            XEvent event;
            XNextEvent(m_display, &event);
            if (event.type == MappingNotify)
                XRefreshKeyboardMapping(&event.xmapping);
        }
        return true;
    }

    Display* m_display = nullptr;
    bool m_opened = false; // the connection was tried: a failed one is not tried every step
    bool m_read = false;   // m_keys holds the state since the last forget
    std::array<char, 32> m_keys{};
};

Keyboard& keyboard()
{
    static Keyboard k;
    return k;
}

} // namespace

void forgetHeldKeys()
{
    keyboard().forget();
}

bool isKeyHeld(sf::Keyboard::Key key)
{
    return keyboard().held(key);
}

} // namespace Platform
