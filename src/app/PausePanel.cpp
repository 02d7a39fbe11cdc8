#include "app/PausePanel.h"

#include "app/InputState.h"
#include "assets/ResourceCache.h"
#include "assets/TextCache.h"
#include "resources/ResourceIds.h"
#include "world/DrawingSpace.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>

#include <algorithm>
#include <string>

namespace
{

// The dialogue box, stretched to hold the panel's lines.
constexpr float BoxHeightScale = 1.85f;
constexpr float TextLeft = 64.f;   // right of the box's emblem
constexpr float LineHeight = 15.f;
constexpr float BarWidth = 200.f;
constexpr float BarHeight = 9.f;
const sf::Color Ink(255, 255, 0);          // the dialogue text's yellow
const sf::Color DimInk(170, 150, 60);
const sf::Color BarBack(40, 30, 30);

const char* const ControlLines[] = {
    "Walk and turn: W A S D, the arrows or the stick.  Thrust: Space",
    "Realms: C, F, G.  Pin the box: Z.  Mute: M",
    "Full screen: F11 or Alt+Enter.  Quit: Escape",
};

int clampedVolume(int volume)
{
    return std::max(0, std::min(AudioLevels::MaxVolume, volume));
}

} // namespace

PausePanel::PausePanel(std::uint32_t held_, bool smoothMotion_)
    : selected(MusicRow), held(held_), smoothMotion(smoothMotion_)
{
}

bool PausePanel::handle(std::uint32_t actions, AudioLevels& levels)
{
    const std::uint32_t pressed = actions & ~held;
    held = actions;
    if (pressed & ActForward)
        selected = std::max(MusicRow, selected - 1);
    if (pressed & ActBackward)
        selected = std::min(SmoothRow, selected + 1);
    const int change = ((pressed & ActTurnRight) ? AudioLevels::VolumeStep : 0) -
                       ((pressed & ActTurnLeft) ? AudioLevels::VolumeStep : 0);
    if (change == 0)
        return false;
    if (selected == SmoothRow)
    {
        smoothMotion = !smoothMotion;
        return true;
    }
    int& volume = selected == MusicRow ? levels.musicVolume : levels.effectsVolume;
    const int before = volume;
    volume = clampedVolume(volume + change);
    return volume != before;
}

/// One volume's row at `at`: its name, chosen or not, its bar and its figure.
void PausePanel::drawVolume(sf::RenderTarget& target, sf::Text& text, sf::Vector2f at, const char* name, int volume,
                            bool chosen, bool muted)
{
    text.setFillColor(chosen ? Ink : DimInk);
    text.setString(std::string(chosen ? "> " : "  ") + name);
    text.setPosition(at);
    target.draw(text);

    sf::RectangleShape bar(sf::Vector2f(BarWidth, BarHeight));
    bar.setPosition(at.x + 80.f, at.y + 3.f);
    bar.setFillColor(BarBack);
    bar.setOutlineColor(chosen ? Ink : DimInk);
    bar.setOutlineThickness(1.f);
    target.draw(bar);
    bar.setSize(sf::Vector2f(BarWidth * volume / AudioLevels::MaxVolume, BarHeight));
    bar.setFillColor(muted ? DimInk : Ink);
    bar.setOutlineThickness(0.f);
    target.draw(bar);

    text.setString(std::to_string(volume) + (muted ? "  (muted)" : ""));
    text.setPosition(at.x + 90.f + BarWidth, at.y);
    target.draw(text);
}

void PausePanel::draw(sf::RenderTarget& target, ResourceCache& resources, TextCache& texts,
                      const AudioLevels& levels) const
{
    sf::Sprite box(resources.getTexture(Res::DialogBox));
    box.setScale(1.f, BoxHeightScale);
    const sf::FloatRect bounds = box.getGlobalBounds();
    const float left = (DrawingSpace::Width - bounds.width) / 2.f;
    const float top = (DrawingSpace::Height - bounds.height) / 2.f;
    box.setPosition(left, top);
    target.draw(box);

    const sf::Font& font = texts.fonts[Res::DialogueFont];
    sf::Text text("Paused", font, 20);
    text.setFillColor(Ink);
    text.setPosition(left + TextLeft, top + 8.f);
    target.draw(text);

    float y = top + 36.f;
    text.setCharacterSize(12);
    text.setFillColor(DimInk);
    for (const char* line : ControlLines)
    {
        text.setString(line);
        text.setPosition(left + TextLeft, y);
        target.draw(text);
        y += LineHeight;
    }

    y += 4.f;
    const std::pair<const char*, int> rows[] = {{"Music", levels.musicVolume}, {"Effects", levels.effectsVolume}};
    for (int row = 0; row < 2; ++row)
    {
        drawVolume(target, text, sf::Vector2f(left + TextLeft, y), rows[row].first, rows[row].second, row == selected,
                   levels.muted);
        y += LineHeight;
    }
    text.setFillColor(selected == SmoothRow ? Ink : DimInk);
    text.setString(std::string(selected == SmoothRow ? "> " : "  ") + "Smooth motion: " + (smoothMotion ? "on" : "off"));
    text.setPosition(left + TextLeft, y);
    target.draw(text);
    y += LineHeight;

    y += 4.f;
    text.setFillColor(DimInk);
    text.setString("Up, Down: choose a row.  Left, Right: change it");
    text.setPosition(left + TextLeft, y);
    target.draw(text);
    text.setFillColor(Ink);
    text.setString("P or the pad's start button: play on");
    text.setPosition(left + TextLeft, y + LineHeight);
    target.draw(text);
}
