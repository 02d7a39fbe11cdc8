#include "app/TitleScreen.h"

#include "app/HookedRenderWindow.h"
#include "app/InputState.h"
#include "app/PlayerChoices.h"
#include "app/RunAssets.h"
#include "app/RunAudio.h"
#include "app/RunContext.h"
#include "app/StepClock.h"
#include "app/StillRefresh.h"
#include "app/TitleLayout.h"
#include "assets/ResourceBytes.h"
#include "resources/ResourceIds.h"
#include "world/DrawingSpace.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>

namespace
{

constexpr unsigned HeadingSize = 12;
constexpr unsigned RowSize = 11;
const sf::Color Heading(196, 156, 84);   // the picture's old gold
const sf::Color ActionInk(226, 212, 188); // its parchment
const sf::Color KeysInk(255, 226, 130);
const sf::Color PadInk(176, 204, 255);

/// The dialogue font, loaded once; the Hud's overlay uses the same.
const sf::Font& dialogueFont(TextCache& texts)
{
    sf::Font& font = texts.fonts[Res::DialogueFont];
    if (font.getInfo().family.empty())
    {
        // The glyphs are read straight from the embedded bytes, which live as long as the process.
        const Platform::EmbeddedBytes bytes = loadResourceBytes(Res::DialogueFont);
        (void)font.loadFromMemory(bytes.data, bytes.size);
    }
    return font;
}

/// What the pad does for `control`: its button, the stick's way, or nothing.
std::string padText(const Bindings& bindings, Control control)
{
    const ActionRow& row = ActionTable::row(control);
    std::string text = bindings.button(control) == ActionTable::NoButton ? "" : bindings.buttonText(control);
    if (row.stick)
        text += (text.empty() ? "" : ", ") + std::string(row.stick);
    return text;
}

/// The player's keys and buttons, written into the picture's controls table.
void drawControls(sf::RenderTarget& target, const sf::Font& font, const Bindings& bindings)
{
    sf::Text text("", font, HeadingSize);
    const auto put = [&](int column, int row, const std::string& words, sf::Color ink) {
        text.setString(words);
        text.setFillColor(ink);
        text.setPosition(static_cast<float>(TitleLayout::Columns[column]),
                         static_cast<float>(TitleLayout::Top + 3 + row * TitleLayout::RowHeight));
        target.draw(text);
    };
    const char* const headings[] = {"Action", "Keyboard", "Pad"};
    for (int column = 0; column < 3; ++column)
        put(column, 0, headings[column], Heading);
    text.setCharacterSize(RowSize);
    for (int a = 0; a < ActionTable::Count; ++a)
    {
        const Control control = static_cast<Control>(a);
        put(0, a + 1, ActionTable::row(control).shown, ActionInk);
        put(1, a + 1, bindings.shownKeys(control), KeysInk);
        put(2, a + 1, padText(bindings, control), PadInk);
    }
}

} // namespace

void TitleScreen::drawPicture(sf::RenderTarget& target, RunAssets& assets, const Bindings& bindings)
{
    target.clear(sf::Color(0, 0, 0, 255));
    target.draw(sf::Sprite(assets.resources.getTexture(Res::TitleScreen)));
    drawControls(target, dialogueFont(assets.texts), bindings);
}

TitleScreen::Outcome TitleScreen::show(RunContext& run, float seconds)
{
    sf::Clock shown;
    sf::Time touched = run.clock.getElapsedTime(); // the last key, button, pointer or window event
    // The picture and the keys together at the drawing space's size, enlarged as one.
    sf::RenderTexture picture;
    sf::Sprite title;
    if (picture.create(DrawingSpace::Width, DrawingSpace::Height))
    {
        drawPicture(picture, run.assets, run.choices.settings.controls);
        picture.display();
        title.setTexture(picture.getTexture(), true);
    }
    else
        title.setTexture(run.assets.resources.getTexture(Res::TitleScreen), false);
    title.setPosition(0.f, 0.f);
    StepClock steps(run.clock.getElapsedTime());
    run.input.escapeQuits = false;
    bool left = false;
    bool idle = false;
    StillRefresh refresh;
    while (run.window.isOpen() && !left && !idle)
    {
        steps.awaitDue(run.clock);
        run.input.update();
        if (run.input.muteToggle)
            run.choices.toggleMute();
        if (run.input.screenToggle)
            run.choices.switchScreen(run.window);
        left = run.input.released || (seconds > 0.f && shown.getElapsedTime().asSeconds() > seconds);
        if (run.input.stillStale || run.input.mouseUsed || run.input.muteToggle || run.input.screenToggle ||
            run.input.actions != 0)
            touched = run.clock.getElapsedTime();
        idle = (run.clock.getElapsedTime() - touched).asSeconds() >= IdleSeconds;
        run.audio.hear({}, run.choices.settings.audio, false, run.clock.getElapsedTime());
        if (!refresh.due(run.clock.getElapsedTime(), run.input.stillStale || run.input.screenToggle))
            continue;
        run.window.clear(sf::Color(0, 0, 0, 255));
        run.window.draw(title, sf::RenderStates::Default);
        run.window.display();
    }
    run.input.escapeQuits = true;
    if (idle && !left && run.window.isOpen())
        return Outcome::Idle;
    // Left for good, the title shows no more: its picture need not stay for the attempts.
    run.assets.resources.forget(Res::TitleScreen);
    return Outcome::Left;
}
