/*
 * Applies the player's switches of screen and sound to the window and the settings, and writes the
 * settings to their file after each. The members are set up in the header's order: the default
 * controls first, the file with them, then the settings read from that file.
 */
#include "app/PlayerChoices.h"

#include "app/HookedRenderWindow.h"
#include "platform/KeyboardPlaces.h"
#include "platform/Screen.h"

#include <set>

#include <iostream>

PlayerChoices::PlayerChoices(const std::string& folder)
    : defaults(placedDefaults()), file(folder, defaults), settings(file.read(std::cerr))
{
}

Bindings PlayerChoices::placedDefaults()
{
    const auto keys = Platform::keysInWasdPlaces();
    // A layout that puts one letter in two of the places, or none in one, keeps W, A, S, D.
    const std::set<sf::Keyboard::Key> letters(keys.begin(), keys.end());
    // The set drops doubles, so four keys with two alike leave three letters and the sizes differ.
    if (letters.size() != keys.size() || letters.count(sf::Keyboard::Unknown))
        return Bindings();
    WasdPlaces places;
    places.forward = keys[0];
    places.left = keys[1];
    places.backward = keys[2];
    places.right = keys[3];
    return Bindings(places);
}

void PlayerChoices::switchScreen(Qorv::HookedRenderWindow& window)
{
    // Checked here as well as in toggleFullScreen, so that a closed window saves nothing.
    if (!window.isOpen())
        return;
    toggleFullScreen(window, place);
    settings.fullScreen = place.fullScreen;
    save();
}

void PlayerChoices::toggleMute()
{
    settings.audio.muted = !settings.audio.muted;
    save();
}

void PlayerChoices::save()
{
    file.save(settings, std::cerr);
}

void PlayerChoices::toggleFullScreen(Qorv::HookedRenderWindow& window, WindowedPlace& place)
{
    if (!window.isOpen())
        return;
    place.fullScreen = !place.fullScreen;
    if (place.fullScreen)
    {
        // Taken before the switch, while the window still has the place and size to go back to.
        place.position = window.getPosition();
        place.size = window.getSize();
        window.keepShape = true;
        window.applyShape();
        Platform::setFullScreen(window.getSystemHandle(), true);
        window.setMouseCursorVisible(false);
    }
    else
    {
        Platform::setFullScreen(window.getSystemHandle(), false);
        window.keepShape = false;
        window.setSize(place.size);
        window.setPosition(place.position);
        window.setMouseCursorVisible(true);
    }
}
