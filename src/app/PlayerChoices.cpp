#include "app/PlayerChoices.h"

#include "app/HookedRenderWindow.h"
#include "platform/Screen.h"

#include <iostream>

PlayerChoices::PlayerChoices(const std::string& folder) : file(folder), settings(file.load(std::cerr))
{
}

void PlayerChoices::switchScreen(Qorv::HookedRenderWindow& window)
{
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
