// The panel over the still picture while the game is paused: what the keys
// do, the two volumes as bars and how to play on.
#pragma once

#include "assets/AudioLevels.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Text.hpp>

#include <cstdint>

class ResourceCache;
class TextCache;

/// The pause panel's choice of volume and its drawing. Up and Down (W and S,
/// the stick) choose a volume, Left and Right (A and D) change it by a step.
class PausePanel
{
public:
    static constexpr int MusicRow = 0;   ///< the music volume's row
    static constexpr int EffectsRow = 1; ///< the effects volume's row
    static constexpr int SmoothRow = 2;  ///< the smooth motion switch's row

    /// Opens on the music row; the action bits `held` as the pause begins move
    /// nothing; smooth motion starts as `smoothMotion`.
    explicit PausePanel(std::uint32_t held, bool smoothMotion = true);

    /// Takes one update's action bits: a bit newly set moves the choice a row
    /// or changes the chosen volume in `levels` or flips smoothMotion. True
    /// when a setting changed.
    bool handle(std::uint32_t actions, AudioLevels& levels);
    /// Draws the panel over the picture in the drawing space; the attempt's
    /// overlay has loaded the dialogue font into `texts`.
    void draw(sf::RenderTarget& target, ResourceCache& resources, TextCache& texts, const AudioLevels& levels) const;

    int selected;       ///< MusicRow, EffectsRow or SmoothRow
    std::uint32_t held; ///< the last update's action bits
    bool smoothMotion;  ///< pictures between the steps, as the panel shows it

private:
    static void drawVolume(sf::RenderTarget& target, sf::Text& text, sf::Vector2f at, const char* name, int volume,
                           bool chosen, bool muted);
};
