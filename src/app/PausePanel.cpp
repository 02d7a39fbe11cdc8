/*
 * Runs and draws the pause screen, which has a main page of settings and a page for binding
 * controls. Each call of handle() compares the action bits with those of the call before, so a
 * held key moves the choice once; while a binding is awaited, capture() reads the raw key or
 * button instead. The results tell whether a setting changed, not whether the picture did, which
 * looksLike() answers. draw() picks its page from the same fields that steer the input.
 */
#include "app/PausePanel.h"

#include "app/InputState.h"
#include "app/KeyNames.h"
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
// Each row of ActionTable adds ControlsLineHeight to the controls page, so a longer table needs a
// taller box.
constexpr float ControlsBoxHeightScale = 2.75f;
constexpr float TextLeft = 64.f;   // right of the box's emblem
constexpr float LineHeight = 15.f;
constexpr float ControlsLineHeight = 13.f;
constexpr float KeysColumn = 150.f;
constexpr float ButtonColumn = 300.f;
constexpr float BarWidth = 200.f;
constexpr float BarHeight = 9.f;
const sf::Color Ink(255, 255, 0);          // the dialogue text's yellow
const sf::Color DimInk(170, 150, 60);
const sf::Color BarBack(40, 30, 30);

// `chosen` is cast straight to Control, so the bindable actions must fill 0 to DefaultsRow - 1.
// Quit's number, which cannot be bound, is then free to stand for the Defaults row.
static_assert(static_cast<int>(Control::Quit) == PausePanel::DefaultsRow, "quitting, fixed, comes last");

/// A row's name at `at`, marked and bright when the row is the chosen one; the
/// rest of the row is written in the same ink.
void drawChoice(sf::RenderTarget& target, sf::Text& text, sf::Vector2f at, const std::string& name, bool chosen)
{
    text.setFillColor(chosen ? Ink : DimInk);
    text.setString(std::string(chosen ? "> " : "  ") + name);
    text.setPosition(at);
    target.draw(text);
}

int clampedVolume(int volume)
{
    return std::max(0, std::min(AudioLevels::MaxVolume, volume));
}

std::string shown(Control control)
{
    return ActionTable::row(control).shown;
}

} // namespace

// Bits in `held_` count as already down: a key held while the panel opens does nothing until it is
// let go and pressed again.
PausePanel::PausePanel(std::uint32_t held_, bool smoothMotion_)
    : selected(MusicRow), onControls(false), chosen(0), capturing(false), held(held_), smoothMotion(smoothMotion_)
{
}

bool PausePanel::handle(std::uint32_t actions, AudioLevels& levels)
{
    // Keeps only newly set bits: with 0x80 held and 0xA0 arriving, `pressed` is 0x20. `held` is
    // stored before any return, so no press is taken twice.
    const std::uint32_t pressed = actions & ~held;
    held = actions;
    // The choice stops at the first and last rows and does not wrap around.
    if (pressed & ActForward)
        selected = std::max(MusicRow, selected - 1);
    if (pressed & ActBackward)
        selected = std::min(ControlsRow, selected + 1);
    if (selected == ControlsRow)
    {
        // The opening press is already in `held`, so the controls page does not take it as a
        // request to bind. Nothing was set, hence false.
        onControls = (pressed & (ActTurnRight | ActAttack)) != 0;
        return false;
    }
    // Left and right pressed together cancel to 0 and change nothing.
    const int change = ((pressed & ActTurnRight) ? AudioLevels::VolumeStep : 0) -
                       ((pressed & ActTurnLeft) ? AudioLevels::VolumeStep : 0);
    if (change == 0)
        return false;
    if (selected == SmoothRow)
    {
        // Either direction flips the switch; the sign of `change` matters only to the volumes.
        smoothMotion = !smoothMotion;
        return true;
    }
    // The smooth motion and controls rows have returned by now, so a row other than music is the
    // effects volume.
    int& volume = selected == MusicRow ? levels.musicVolume : levels.effectsVolume;
    const int before = volume;
    volume = clampedVolume(volume + change);
    // A step against the limit is clamped back to the old value and reports no change.
    return volume != before;
}

bool PausePanel::handle(const Input& input, AudioLevels& levels, Bindings& bindings, const Bindings& defaults)
{
    if (onControls)
        return handleControls(input, bindings, defaults);
    if (handle(input.actions, levels))
        return true;
    // True only in the call that opened the page: a message left from an earlier visit goes, and
    // the hint shows again.
    if (onControls)
        said.clear();
    return false;
}

bool PausePanel::handleControls(const Input& input, Bindings& bindings, const Bindings& defaults)
{
    // Tested before the action bits, so the key being bound cannot also move the choice or leave
    // the page.
    if (capturing)
        return capture(input, bindings);
    const std::uint32_t pressed = input.actions & ~held;
    held = input.actions;
    if (pressed & ActForward)
        chosen = std::max(0, chosen - 1);
    if (pressed & ActBackward)
        chosen = std::min(DefaultsRow, chosen + 1);
    // Going back wins over binding when left arrives together with right or attack.
    if (pressed & ActTurnLeft)
    {
        onControls = false;
        return false;
    }
    if (!(pressed & (ActTurnRight | ActAttack)))
        return false;
    if (chosen != DefaultsRow)
    {
        // This press only starts the wait; the key or button is read by capture() from the next
        // call on.
        capturing = true;
        said = "Press a key or a pad button for " + shown(static_cast<Control>(chosen)) + " (Escape: cancel)";
        return false;
    }
    // Compared before the assignment, so choosing Defaults with the defaults already in place
    // reports no change.
    const bool changed = bindings != defaults;
    bindings = defaults;
    said = "Every action is back on its default keys and buttons";
    return changed;
}

bool PausePanel::capture(const Input& input, Bindings& bindings)
{
    const Control action = static_cast<Control>(chosen);
    // Nothing pressed yet: the panel goes on waiting.
    if (input.key == sf::Keyboard::Unknown && input.button < 0)
        return false;
    // With every bit set in `held`, the next call finds no new press whatever arrives; it then
    // stores the real bits, and presses count again from there.
    capturing = false;
    // The key or button just bound is still down: it moves nothing until pressed again.
    held = ~0u;
    // The quit key cancels here, before the bindings are touched, and so can never be bound to an
    // action.
    if (bindings.has(Control::Quit, input.key))
    {
        said = "Cancelled";
        return false;
    }
    // Kept for the result: giving an action the key it already has may leave the bindings equal,
    // and then nothing is reported as changed.
    const Bindings before = bindings;
    Control from = Control::Count;
    std::string what;
    // A key wins when a key and a button arrive in the same call.
    if (input.key != sf::Keyboard::Unknown)
    {
        from = bindings.bindKey(action, input.key);
        what = KeyNames::name(input.key);
    }
    else
    {
        from = bindings.bindButton(action, input.button);
        what = "button " + std::to_string(input.button);
    }
    said = shown(action) + ": " + what;
    // Count means that no other action lost this key or button.
    if (from != Control::Count)
        said += " (moved from " + shown(from) + ")";
    return bindings != before;
}

bool PausePanel::looksLike(const PausePanel& other) const
{
    // `held` is left out because it is not drawn. The levels and bindings are drawn but belong to
    // the caller, who has to watch them separately.
    return selected == other.selected && onControls == other.onControls && chosen == other.chosen &&
           capturing == other.capturing && said == other.said && smoothMotion == other.smoothMotion;
}

/// One volume's row at `at`: its name, chosen or not, its bar and its figure.
void PausePanel::drawVolume(sf::RenderTarget& target, sf::Text& text, sf::Vector2f at, const char* name, int volume,
                            bool chosen, bool muted)
{
    drawChoice(target, text, at, name, chosen);

    sf::RectangleShape bar(sf::Vector2f(BarWidth, BarHeight));
    bar.setPosition(at.x + 80.f, at.y + 3.f);
    bar.setFillColor(BarBack);
    bar.setOutlineColor(chosen ? Ink : DimInk);
    bar.setOutlineThickness(1.f);
    target.draw(bar);
    // The same shape is drawn again over its background as the filled part. BarWidth is a float,
    // so the division keeps its fraction: half of MaxVolume gives 100 of the 200 units.
    bar.setSize(sf::Vector2f(BarWidth * volume / AudioLevels::MaxVolume, BarHeight));
    bar.setFillColor(muted ? DimInk : Ink);
    bar.setOutlineThickness(0.f);
    target.draw(bar);

    text.setString(std::to_string(volume) + (muted ? "  (muted)" : ""));
    // The bar ends at 80 + 200 = 280, so the figure at 290 stands 10 clear of it, in the ink
    // drawChoice() set.
    text.setPosition(at.x + 90.f + BarWidth, at.y);
    target.draw(text);
}

void PausePanel::draw(sf::RenderTarget& target, ResourceCache& resources, TextCache& texts, const AudioLevels& levels,
                      const Bindings& bindings) const
{
    sf::Sprite box(resources.getTexture(Res::DialogBox));
    // Scaled before the bounds are read, since centring needs the stretched height.
    box.setScale(1.f, onControls ? ControlsBoxHeightScale : BoxHeightScale);
    const sf::FloatRect bounds = box.getGlobalBounds();
    const float left = (DrawingSpace::Width - bounds.width) / 2.f;
    const float top = (DrawingSpace::Height - bounds.height) / 2.f;
    box.setPosition(left, top);
    target.draw(box);

    const sf::Font& font = texts.fonts[Res::DialogueFont];
    sf::Text text(onControls ? "Controls" : "Paused", font, 20);
    text.setFillColor(Ink);
    text.setPosition(left + TextLeft, top + 8.f);
    target.draw(text);
    text.setCharacterSize(12);
    if (onControls)
        drawControls(target, text, left + TextLeft, top + 34.f, bindings);
    else
        drawVolumes(target, text, left + TextLeft, top + 36.f, levels, bindings);
}

void PausePanel::drawVolumes(sf::RenderTarget& target, sf::Text& text, float left, float y, const AudioLevels& levels,
                             const Bindings& bindings) const
{
    // The index is compared with `selected`, so the order here must match the panel's row numbers.
    const std::pair<const char*, int> rows[] = {{"Music", levels.musicVolume}, {"Effects", levels.effectsVolume}};
    for (int row = 0; row < 2; ++row)
    {
        drawVolume(target, text, sf::Vector2f(left, y), rows[row].first, rows[row].second, row == selected,
                   levels.muted);
        y += LineHeight;
    }
    drawChoice(target, text, sf::Vector2f(left, y), std::string("Smooth motion: ") + (smoothMotion ? "on" : "off"),
               selected == SmoothRow);
    y += LineHeight;
    drawChoice(target, text, sf::Vector2f(left, y), "Controls: every key and button", selected == ControlsRow);
    y += LineHeight + 4.f;

    // The hints are built from the bindings at each draw, so a rebound key shows at once.
    const auto keys = [&bindings](Control c) { return bindings.keysText(c); };
    const std::string lines[] = {
        keys(Control::Forward) + " / " + keys(Control::Backward) + ": choose.  " + keys(Control::Left) + " / " +
            keys(Control::Right) + ": change",
        keys(Control::Mute) + ": mute.  " + bindings.shownKeys(Control::FullScreen) + ": full screen.  " +
            keys(Control::Quit) + ": quit",
    };
    text.setFillColor(DimInk);
    for (const std::string& line : lines)
    {
        text.setString(line);
        text.setPosition(left, y);
        target.draw(text);
        y += LineHeight;
    }
    text.setFillColor(Ink);
    const int pauseButton = bindings.button(Control::Pause);
    text.setString(keys(Control::Pause) + (pauseButton == ActionTable::NoButton ? "" : " or " + bindings.buttonText(Control::Pause)) +
                   ": play on");
    text.setPosition(left, y);
    target.draw(text);
}

void PausePanel::drawControls(sf::RenderTarget& target, sf::Text& text, float left, float y,
                              const Bindings& bindings) const
{
    // The bindable actions, then the fixed quit key, then the way back to the defaults.
    for (int a = 0; a < ActionTable::Count; ++a)
    {
        const ActionRow& row = ActionTable::row(a);
        const bool bindable = ActionTable::bindable(row.control);
        const int index = bindable ? a : DefaultsRow;
        // The quit row shares DefaultsRow's index; testing `bindable` keeps it dim while Defaults
        // is the chosen row.
        const bool isChosen = index == chosen && bindable;
        drawChoice(target, text, sf::Vector2f(left, y), row.shown, isChosen);
        // The dots replace the chosen action's keys while its new key or button is awaited.
        text.setString(isChosen && capturing ? "..." : bindings.shownKeys(row.control));
        text.setPosition(left + KeysColumn, y);
        target.draw(text);
        text.setString(bindable ? bindings.buttonText(row.control) : "");
        text.setPosition(left + ButtonColumn, y);
        target.draw(text);
        y += ControlsLineHeight;
    }
    drawChoice(target, text, sf::Vector2f(left, y), "Defaults", chosen == DefaultsRow);
    y += ControlsLineHeight + 3.f;
    // drawChoice() left the ink of the Defaults row, which may be the dim one.
    text.setFillColor(Ink);
    // The last message stays until another replaces it or the page is opened anew; with none, the
    // keys of this page are explained.
    text.setString(said.empty() ? bindings.keysText(Control::Right) + " or " + bindings.keysText(Control::Thrust) +
                                      ": bind the chosen action.  " + bindings.keysText(Control::Left) + ": back"
                                : said);
    text.setPosition(left, y);
    target.draw(text);
}
