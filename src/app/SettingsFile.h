// The player's settings file: `key = value` lines the player may edit by hand.
// Whatever it holds, the game starts: a line it cannot use gives the default
// of what that line would set and one line on the error stream naming the
// file and the line. Lines it does not know stay as they are when it rewrites
// the file; a file it cannot read as text, or one made read-only, is never
// overwritten.
#pragma once

#include "app/PlayerSettings.h"

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

/// Reads the settings at start and writes them back when one changes.
class SettingsFile
{
public:
    static constexpr std::size_t MaxBytes = 64 * 1024; ///< most of the file read
    static constexpr const char* FileName = "settings.ini"; ///< the file's name in its folder

    /// The file `FileName` in `folder` (UTF-8, with its trailing separator); "" keeps no settings.
    /// Actions the file does not bind, or binds wrongly, get `defaults`.
    explicit SettingsFile(const std::string& folder, const Bindings& defaults = Bindings());

    /// Reads the file: its settings, the defaults for what it lacks or gets wrong.
    PlayerSettings load(std::ostream& errors);
    /// load(), with the controls' defaults where the file held no text to read them from.
    PlayerSettings read(std::ostream& errors);
    /// Takes `text` as the file's contents, as load does once it has read them.
    PlayerSettings parse(const std::string& text, std::ostream& errors);
    /// The file's text with `settings`: the lines read in their order, the known keys'
    /// values replaced, the keys the file lacked appended.
    std::string format(const PlayerSettings& settings) const;
    /// Replaces the file by format(settings); false, said once a run on `errors`, when it
    /// cannot or when that text would be larger than MaxBytes.
    bool save(const PlayerSettings& settings, std::ostream& errors);

    std::string folder;  ///< where the file lives, "" when nowhere
    std::string path;    ///< the file, "" when nowhere
    bool writable;       ///< false where writing would lose what the player has, or there is nowhere to write
    std::string unkept;  ///< why writable is false
    bool warned;         ///< the run has said that its settings won't be kept
    Bindings defaults;   ///< each action's keys and button where the file says nothing good

private:
    /// One line of the file: a known key's index, or -1 for a line kept as it is.
    struct Line
    {
        std::string text; ///< the line without its end
        int key;          ///< index in the key table, or -1
        int control = -1; ///< the action of a key_ or button_ line, or -1
        bool button = false; ///< a button_ line
    };

    /// The lines binding the actions: key_<action> = <key>[, <key>] and button_<action> = <n>.
    /// Which line last bound each action's keys and button (0: none, the default stands).
    struct ControlLines
    {
        std::size_t keys[ActionTable::Count] = {};
        std::size_t buttons[ActionTable::Count] = {};
    };
    /// Reads line `number` of the file: a comment, a setting, a binding or a line left as it is.
    void readLine(const std::string& line, std::size_t number, PlayerSettings& settings, ControlLines& bound,
                  std::ostream& errors);
    /// Reads `value` for setting `k` of the key table, or says why it takes another.
    void readValue(int k, const std::string& value, std::size_t number, PlayerSettings& settings,
                   std::ostream& errors) const;
    /// Reads `name = value` when it binds an action; false when it is no such line.
    bool readControl(const std::string& name, const std::string& value, std::size_t number, const std::string& line,
                     PlayerSettings& settings, ControlLines& bound, std::ostream& errors);
    /// Reads a button_<action> line, or gives the action its default button with one line.
    void readButtonLine(Control control, const std::string& name, const std::string& value, std::size_t number,
                        PlayerSettings& settings, ControlLines& bound, std::ostream& errors) const;
    /// Reads a key_<action> line, or gives the action its default keys with one line.
    void readKeysLine(Control control, const std::string& name, const std::string& value, std::size_t number,
                      PlayerSettings& settings, ControlLines& bound, std::ostream& errors) const;
    /// The defaults give up the keys and buttons the file bound to other actions.
    void settleControls(PlayerSettings& settings, const ControlLines& bound) const;
    /// The line that binds `control`'s keys (or button) as `settings` have them.
    static std::string controlLine(const PlayerSettings& settings, Control control, bool button);
    /// Appends the control lines the file lacked where they differ from the defaults.
    void formatControls(std::ostream& out, const PlayerSettings& settings) const;

    std::string where(std::size_t line) const;
    /// Leaves the file unwritten, saying so, when the player has made it read-only.
    void keepIfWritable(std::ostream& errors);
    bool m_parsed = false; // the last load reached parse()
    std::vector<Line> m_lines;
    std::string m_lineEnd;         // what the file's lines end with, mostly; the system's for a new file
    bool m_byteOrderMark = false; // the file began with one
};
