// Which keys and pad button set off each action: the table's defaults, or the player's own.
#pragma once

#include "app/ActionTable.h"

#include <SFML/Window/Keyboard.hpp>

#include <array>
#include <string>

/// The letters printed on the keys in the places of W, A, S and D on the
/// player's keyboard (as the system says; W, A, S, D where it cannot).
struct WasdPlaces
{
    sf::Keyboard::Key forward = sf::Keyboard::W;
    sf::Keyboard::Key left = sf::Keyboard::A;
    sf::Keyboard::Key backward = sf::Keyboard::S;
    sf::Keyboard::Key right = sf::Keyboard::D;
};

/// Up to two keys and one button an action.
class Bindings
{
public:
    static constexpr int KeysEach = 2;
    using Keys = std::array<sf::Keyboard::Key, KeysEach>;

    /// The table's defaults, walking and turning on the keys in `places`.
    explicit Bindings(const WasdPlaces& places = WasdPlaces());

    const Keys& keys(Control control) const { return m_keys[index(control)]; }
    int button(Control control) const { return m_buttons[index(control)]; }
    /// True when `key` is one of `control`'s keys.
    bool has(Control control, sf::Keyboard::Key key) const;
    /// The action `key` sets off, or Control::Count.
    Control actionOf(sf::Keyboard::Key key) const;
    /// The action `button` sets off, or Control::Count.
    Control actionOfButton(int button) const;

    /// Binds `key` as `control`'s first key in place of the old one; the second
    /// (the arrows by default) stays, as the table's second key does when it was
    /// left alone; taken from the action that had it, which is returned (else
    /// Control::Count). The quit key cannot be bound.
    Control bindKey(Control control, sf::Keyboard::Key key);
    /// Binds `button` to `control`, taken from the action that had it (returned, else Control::Count).
    Control bindButton(Control control, int button);
    /// Sets `control`'s keys as they are, Unknown for none (the settings file checks them).
    void setKeys(Control control, const Keys& keys) { m_keys[index(control)] = keys; }
    void setButton(Control control, int button) { m_buttons[index(control)] = button; }

    /// "W, Up", "Space", "none".
    std::string keysText(Control control) const;
    /// keysText, with the screen switch's fixed Alt+Enter: what the title and the panel show.
    std::string shownKeys(Control control) const;
    /// "button 4", "none".
    std::string buttonText(Control control) const;

    bool operator==(const Bindings& other) const { return m_keys == other.m_keys && m_buttons == other.m_buttons; }
    bool operator!=(const Bindings& other) const { return !(*this == other); }

private:
    static std::size_t index(Control control) { return static_cast<std::size_t>(control); }
    std::array<Keys, ActionTable::Count> m_keys;
    std::array<int, ActionTable::Count> m_buttons;
};
