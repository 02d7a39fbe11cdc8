// The panel over the still picture while the game is paused: the two volumes
// as bars, how to play on, and the Controls page where each action is bound.
#pragma once

#include "app/Bindings.h"
#include "assets/AudioLevels.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Window/Keyboard.hpp>

#include <cstdint>
#include <string>

class ResourceCache;
class TextCache;

/// The pause panel's choices and its drawing. On the volumes page the forward
/// and backward actions (Up and Down, the stick) choose a row, turning left and
/// right (Left and Right) change the chosen volume by a step or open the
/// Controls page. There forward and backward choose an action, turning right
/// (or the thrust) waits for the key or pad button to bind to it, Escape
/// cancels the wait, and turning left goes back.
class PausePanel
{
public:
    static constexpr int MusicRow = 0;    ///< the music volume's row
    static constexpr int EffectsRow = 1;  ///< the effects volume's row
    static constexpr int SmoothRow = 2;   ///< the smooth motion switch's row
    static constexpr int ControlsRow = 3; ///< the row that opens the Controls page
    /// The Controls page's last row, after the bindable actions: back to the table's defaults.
    static constexpr int DefaultsRow = ActionTable::Count - 1;

    /// What one update gives the panel.
    struct Input
    {
        std::uint32_t actions = 0;                         ///< the update's action bits
        sf::Keyboard::Key key = sf::Keyboard::Unknown;    ///< a key pressed, while capturing
        int button = -1;                                   ///< a pad button pressed, while capturing
    };

    /// Opens on the music row; the action bits `held` as the pause begins move
    /// nothing; smooth motion starts as `smoothMotion`.
    explicit PausePanel(std::uint32_t held, bool smoothMotion = true);

    /// Takes one update's action bits on the volumes page: a bit newly set moves the
    /// choice a row, changes the chosen volume in `levels` or flips smoothMotion.
    /// True when a setting changed.
    bool handle(std::uint32_t actions, AudioLevels& levels);
    /// Takes one update on either page; the Controls page binds in `bindings` and
    /// restores `defaults`. True when a volume or a binding changed.
    bool handle(const Input& input, AudioLevels& levels, Bindings& bindings, const Bindings& defaults);
    /// True when the panel shows what `other` shows: the same page, choices and words.
    bool looksLike(const PausePanel& other) const;
    /// Draws the panel over the picture in the drawing space; the attempt's
    /// overlay has loaded the dialogue font into `texts`.
    void draw(sf::RenderTarget& target, ResourceCache& resources, TextCache& texts, const AudioLevels& levels,
              const Bindings& bindings) const;

    int selected;       ///< the volumes page's row
    bool onControls;    ///< the Controls page is shown
    int chosen;         ///< the Controls page's row: an action, or DefaultsRow
    bool capturing;     ///< waiting for the key or button to bind to `chosen`
    std::string said;   ///< the Controls page's last word on a binding
    std::uint32_t held; ///< the last update's action bits
    bool smoothMotion;  ///< pictures between the steps, as the panel shows it

private:
    bool handleControls(const Input& input, Bindings& bindings, const Bindings& defaults);
    bool capture(const Input& input, Bindings& bindings);
    void drawVolumes(sf::RenderTarget& target, sf::Text& text, float left, float top, const AudioLevels& levels,
                     const Bindings& bindings) const;
    void drawControls(sf::RenderTarget& target, sf::Text& text, float left, float top, const Bindings& bindings) const;
    static void drawVolume(sf::RenderTarget& target, sf::Text& text, sf::Vector2f at, const char* name, int volume,
                           bool chosen, bool muted);
};
