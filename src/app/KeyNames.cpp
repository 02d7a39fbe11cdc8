/*
 * Converts between SFML key codes and text in both directions. name() computes letters, digits,
 * numpad and function keys from their place in SFML's enumeration and looks the rest up in a
 * table; key() searches by calling name() on each code, so the two directions cannot drift apart.
 */
#include "app/KeyNames.h"

namespace
{

using K = sf::Keyboard;

/// The keys past the letters and digits, by name.
struct Named
{
    K::Key key;
    const char* name;
};

// Names must be unique, also against the computed ones, because key() returns the first code that
// matches.
const Named Others[] = {
    {K::Escape, "Escape"},     {K::LControl, "LControl"},   {K::LShift, "LShift"},     {K::LAlt, "LAlt"},
    {K::LSystem, "LSystem"},   {K::RControl, "RControl"},   {K::RShift, "RShift"},     {K::RAlt, "RAlt"},
    {K::RSystem, "RSystem"},   {K::Menu, "Menu"},           {K::LBracket, "LBracket"}, {K::RBracket, "RBracket"},
    {K::Semicolon, "Semicolon"}, {K::Comma, "Comma"},       {K::Period, "Period"},     {K::Quote, "Quote"},
    {K::Slash, "Slash"},       {K::Backslash, "Backslash"}, {K::Tilde, "Tilde"},       {K::Equal, "Equal"},
    {K::Hyphen, "Hyphen"},     {K::Space, "Space"},         {K::Enter, "Enter"},       {K::Backspace, "Backspace"},
    {K::Tab, "Tab"},           {K::PageUp, "PageUp"},       {K::PageDown, "PageDown"}, {K::End, "End"},
    {K::Home, "Home"},         {K::Insert, "Insert"},       {K::Delete, "Delete"},     {K::Add, "Add"},
    {K::Subtract, "Subtract"}, {K::Multiply, "Multiply"},   {K::Divide, "Divide"},     {K::Left, "Left"},
    {K::Right, "Right"},       {K::Up, "Up"},               {K::Down, "Down"},         {K::Pause, "Pause"},
};

} // namespace

std::string KeyNames::name(sf::Keyboard::Key key)
{
    // Relies on SFML numbering A to Z in sequence: K::C is 2 past K::A, and 'A' + 2 is 'C'.
    if (key >= K::A && key <= K::Z)
        return std::string(1, static_cast<char>('A' + (key - K::A)));
    if (key >= K::Num0 && key <= K::Num9)
        return std::string(1, static_cast<char>('0' + (key - K::Num0)));
    if (key >= K::Numpad0 && key <= K::Numpad9)
        return "Numpad" + std::to_string(key - K::Numpad0);
    // Function keys count from 1: K::F11 is 10 past K::F1, hence the + 1.
    if (key >= K::F1 && key <= K::F15)
        return "F" + std::to_string(key - K::F1 + 1);
    for (const Named& n : Others)
        if (n.key == key)
            return n.name;
    return "";
}

sf::Keyboard::Key KeyNames::key(const std::string& name)
{
    // name() returns "" for a code it does not know, so an empty text must not reach the
    // comparison.
    if (name.empty())
        return K::Unknown;
    // Every key has one name: look it up through name() itself.
    for (int k = 0; k < K::KeyCount; ++k)
        if (name == KeyNames::name(static_cast<K::Key>(k)))
            return static_cast<K::Key>(k);
    return K::Unknown;
}
