/*
 * Keeps the player's actions in one constant table and offers two ways into it. Lookup by
 * enumerator is a plain array index, so the rows must stand in the order of Control. Lookup by
 * settings name scans the rows and answers with the control stored in the matching one.
 */
#include "app/ActionTable.h"

#include "app/InputBits.h"

#include <cstring>

namespace
{

using K = sf::Keyboard;
constexpr int None = ActionTable::NoButton;

// The pad's numbers are SFML's: on common pads 0 A, 1 B, 2 X, 3 Y, 4 LB, 7 start.
const ActionRow Rows[] = {
    {Control::Forward, "Walk forward", "forward", {K::W, K::Up}, None, "stick or D-pad up", Trigger::Held, ActForward},
    {Control::Backward, "Walk backward", "backward", {K::S, K::Down}, None, "stick or D-pad down", Trigger::Held, ActBackward},
    {Control::Left, "Turn left", "left", {K::A, K::Left}, None, "stick or D-pad left", Trigger::Held, ActTurnLeft},
    {Control::Right, "Turn right", "right", {K::D, K::Right}, None, "stick or D-pad right", Trigger::Held, ActTurnRight},
    {Control::Thrust, "Thrust the tusk", "thrust", {K::Space, K::Unknown}, 0, nullptr, Trigger::Held, ActAttack},
    {Control::Darkness, "Darkness realm", "darkness", {K::C, K::Unknown}, 1, nullptr, Trigger::Held, ActDarkness},
    {Control::Shadow, "Shadow realm", "shadow", {K::G, K::Unknown}, 3, nullptr, Trigger::Held, ActShadow},
    {Control::Chaos, "Chaos realm", "chaos", {K::F, K::Unknown}, 2, nullptr, Trigger::Held, ActChaos},
    {Control::Pin, "Pin the dialogue box", "pin", {K::Z, K::Unknown}, 4, nullptr, Trigger::Released, ActTogglePin},
    {Control::Pause, "Pause / play on", "pause", {K::P, K::Unknown}, 7, nullptr, Trigger::Pressed, 0},
    {Control::Mute, "Mute / unmute all sound", "mute", {K::M, K::Unknown}, None, nullptr, Trigger::Pressed, 0},
    {Control::FullScreen, "Full screen / window", "full_screen", {K::F11, K::Unknown}, None, nullptr, Trigger::Pressed, 0},
    {Control::Quit, "Quit", nullptr, {K::Escape, K::Unknown}, None, nullptr, Trigger::Pressed, ActQuit},
};
// Only the number of rows is checked here, not their order: Thrust has the value 4, so its row
// must stay the fifth.
static_assert(sizeof Rows / sizeof Rows[0] == ActionTable::Count, "one row an action");

} // namespace

const ActionRow& ActionTable::row(Control control)
{
    // Count is 13, one past the last row, so a failed name lookup must be ruled out before its
    // result comes here.
    return Rows[static_cast<int>(control)];
}

Control ActionTable::bySettingsName(const char* name, std::size_t length)
{
    // Comparing lengths first lets the name be a slice of a longer text without a terminator, and
    // keeps "for" from matching "forward". Quit has no settings name and is passed over.
    for (const ActionRow& r : Rows)
        if (r.settingsName && std::strlen(r.settingsName) == length && std::strncmp(r.settingsName, name, length) == 0)
            return r.control;
    return Control::Count;
}
