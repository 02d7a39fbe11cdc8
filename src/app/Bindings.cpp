/*
 * Keeps two key slots and one button for each action, in arrays indexed by the Control value. The
 * constructor fills them from ActionTable and then moves the walking keys to the given places.
 * bindKey and bindButton first look up who holds the key or button and take it away there, so a
 * binding moves instead of being doubled. An empty slot is Unknown or NoButton, and the lookups
 * answer Control::Count for no action.
 */
#include "app/Bindings.h"

#include "app/KeyNames.h"

Bindings::Bindings(const WasdPlaces& places)
{
    for (int a = 0; a < ActionTable::Count; ++a)
    {
        const ActionRow& row = ActionTable::row(a);
        m_keys[static_cast<std::size_t>(a)] = {row.keys[0], row.keys[1]};
        m_buttons[static_cast<std::size_t>(a)] = row.button;
    }
    const std::pair<Control, sf::Keyboard::Key> placed[] = {
        {Control::Forward, places.forward}, {Control::Left, places.left},
        {Control::Backward, places.backward}, {Control::Right, places.right}};
    for (const auto& [walk, key] : placed)
    {
        const sf::Keyboard::Key displaced = m_keys[index(walk)][0];
        // Another action on the letter now in the place takes the letter it displaced:
        // on AZERTY Z walks, so the pin goes to W, which sits where QWERTY has Z.
        const Control other = actionOf(key);
        // Written only after the lookup above, which could otherwise find the walking action
        // itself and miss the other holder.
        m_keys[index(walk)][0] = key;
        // The other action's slot is emptied instead when the displaced letter is still bound
        // somewhere, so the exchange does not double it.
        if (other != Control::Count && other != walk)
            for (sf::Keyboard::Key& k : m_keys[index(other)])
                if (k == key)
                    k = actionOf(displaced) == Control::Count ? displaced : sf::Keyboard::Unknown;
    }
}

bool Bindings::has(Control control, sf::Keyboard::Key key) const
{
    const Keys& k = keys(control);
    // Without the Unknown test, an action with an empty slot would match Unknown.
    return key != sf::Keyboard::Unknown && (k[0] == key || k[1] == key);
}

Control Bindings::actionOf(sf::Keyboard::Key key) const
{
    for (int a = 0; a < ActionTable::Count; ++a)
        if (has(static_cast<Control>(a), key))
            return static_cast<Control>(a);
    return Control::Count;
}

Control Bindings::actionOfButton(int button) const
{
    for (int a = 0; a < ActionTable::Count; ++a)
        if (button != ActionTable::NoButton && m_buttons[static_cast<std::size_t>(a)] == button)
            return static_cast<Control>(a);
    return Control::Count;
}

Control Bindings::bindKey(Control control, sf::Keyboard::Key key)
{
    if (!ActionTable::bindable(control) || key == sf::Keyboard::Unknown || has(Control::Quit, key))
        return Control::Count;
    Keys& mine = m_keys[index(control)];
    if (mine[0] == key)
        return Control::Count;
    // Already the second key: the two change places and no other action loses anything.
    if (mine[1] == key)
    {
        std::swap(mine[0], mine[1]);
        return Control::Count;
    }
    const Control from = actionOf(key);
    if (from != Control::Count)
    {
        Keys& theirs = m_keys[index(from)];
        for (sf::Keyboard::Key& k : theirs)
            if (k == key)
                k = sf::Keyboard::Unknown;
        // Moves the remaining key up, so the loser's first slot is empty only when both are.
        if (theirs[0] == sf::Keyboard::Unknown)
            std::swap(theirs[0], theirs[1]);
    }
    // An action left with only its table's second key (the arrow, once its letter moved away) keeps it.
    if (mine[1] == sf::Keyboard::Unknown && mine[0] == ActionTable::row(control).keys[1])
        mine[1] = mine[0];
    // The old first key becomes free unless it was just saved as the second: W, Up given E becomes
    // E, Up.
    mine[0] = key;
    return from;
}

Control Bindings::bindButton(Control control, int button)
{
    if (!ActionTable::bindable(control) || button < 0 || button >= ActionTable::ButtonCount)
        return Control::Count;
    const Control from = actionOfButton(button);
    if (from == control)
        return Control::Count;
    if (from != Control::Count)
        m_buttons[index(from)] = ActionTable::NoButton;
    // The control's former button is left unbound, not handed to the action that lost this one.
    m_buttons[index(control)] = button;
    return from;
}

std::string Bindings::keysText(Control control) const
{
    std::string text;
    for (sf::Keyboard::Key k : keys(control))
        if (k != sf::Keyboard::Unknown)
            text += (text.empty() ? "" : ", ") + KeyNames::name(k);
    return text.empty() ? "none" : text;
}

std::string Bindings::buttonText(Control control) const
{
    const int b = button(control);
    return b == ActionTable::NoButton ? "none" : "button " + std::to_string(b);
}

std::string Bindings::shownKeys(Control control) const
{
    // The addition is fixed text outside m_keys, so with no keys bound it follows "none".
    return keysText(control) + (control == Control::FullScreen ? " or Alt+Enter" : "");
}
