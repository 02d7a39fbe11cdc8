/*
 * Reads the player's settings from a text file and writes them back without losing the player's
 * own lines. read() calls load(), which judges the file and hands usable text to parse(); that
 * keeps each line in m_lines with the key or control it sets. save() has format() walk those
 * lines, putting current values into the ones it knows, copying the rest and adding what is
 * missing at the end. A file that must not be overwritten clears writable and leaves its reason in
 * unkept for save(), and warned keeps the complaint to one.
 */
#include "app/SettingsFile.h"

#include "app/KeyNames.h"
#include "platform/SettingsStore.h"

#include <cstdint>
#include <sstream>

namespace
{

/// One key of the file: its name, its range, whether a number beyond the range
/// is clamped into it (a volume) or refused (a switch), and where it lives.
struct Key
{
    const char* name;
    int low;
    int high;
    bool clamps;
    int (*get)(const PlayerSettings&);
    void (*set)(PlayerSettings&, int);
};

// A key's place here is the index kept in m_lines and the order in which missing keys are
// appended. Defaults are not in the table: they are read through get from a fresh PlayerSettings.
const Key Keys[] = {
    {"music_volume", 0, AudioLevels::MaxVolume, true, [](const PlayerSettings& s) { return s.audio.musicVolume; },
     [](PlayerSettings& s, int v) { s.audio.musicVolume = v; }},
    {"effects_volume", 0, AudioLevels::MaxVolume, true, [](const PlayerSettings& s) { return s.audio.effectsVolume; },
     [](PlayerSettings& s, int v) { s.audio.effectsVolume = v; }},
    {"muted", 0, 1, false, [](const PlayerSettings& s) { return s.audio.muted ? 1 : 0; },
     [](PlayerSettings& s, int v) { s.audio.muted = v != 0; }},
    {"full_screen", 0, 1, false, [](const PlayerSettings& s) { return s.fullScreen ? 1 : 0; },
     [](PlayerSettings& s, int v) { s.fullScreen = v != 0; }},
    {"smooth_motion", 0, 1, false, [](const PlayerSettings& s) { return s.smoothMotion ? 1 : 0; },
     [](PlayerSettings& s, int v) { s.smoothMotion = v != 0; }},
};
constexpr int KeyCount = static_cast<int>(sizeof Keys / sizeof Keys[0]);
/// UTF-8's byte order mark, which some editors put first.
const char* const ByteOrderMark = "\xEF\xBB\xBF";
/// Longest piece of a line quoted in a message.
constexpr std::size_t QuoteLength = 40;

std::string trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return "";
    // A first character that is not blank means a last one exists too, so the length is at least
    // 1.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string quoted(const std::string& text)
{
    if (text.size() <= QuoteLength)
        return "\"" + text + "\"";
    return "\"" + text.substr(0, QuoteLength) + "...\"";
}

/// True for bytes no text file of ours holds: NUL and the other control codes but tab and line ends.
bool isBinary(const std::string& text)
{
    for (const char c : text)
    {
        // Where char is signed, the bytes of accented letters are negative and would pass for
        // control codes.
        const unsigned char b = static_cast<unsigned char>(c);
        if ((b < 0x20 && b != '\t' && b != '\n' && b != '\r') || b == 0x7f)
            return true;
    }
    return false;
}

// TooLow and TooHigh mean too many digits to hold; a Whole number has still to be checked against
// its key's range.
enum class Number
{
    Whole,
    TooLow,
    TooHigh,
    NotOne
};

/// Reads a whole number, with an optional sign; one of too many digits is beyond any range.
Number readNumber(const std::string& text, std::int64_t& value)
{
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+'))
        i = 1;
    if (i == text.size())
        return Number::NotOne;
    value = 0;
    bool huge = false;
    for (; i < text.size(); ++i)
    {
        if (text[i] < '0' || text[i] > '9')
            return Number::NotOne;
        // The guard keeps value at 9999999999 at most, well inside 64 bits; an eleventh
        // significant digit sets huge. Leading zeros cost nothing, and the scan goes on so that a
        // letter further along still gives NotOne.
        if (value < 1000000000)
            value = value * 10 + (text[i] - '0');
        else
            huge = true;
    }
    if (negative)
        value = -value;
    if (huge)
        return negative ? Number::TooLow : Number::TooHigh;
    return Number::Whole;
}

int keyIndex(const std::string& name)
{
    for (int k = 0; k < KeyCount; ++k)
        if (name == Keys[k].name)
            return k;
    return -1;
}

/// The line ends of a file as they are read: LF, CRLF (any carriage returns
/// before the line feed) and CR alone (classic Mac OS); a rewrite uses the most common.
struct LineEnds
{
    enum Kind { LF, CRLF, CR, Kinds };
    int count[Kinds] = {};
    int first = -1;

    void seen(Kind kind)
    {
        count[kind] += 1;
        if (first < 0)
            first = kind;
    }
    /// The most common end, the first one seen among equals; null for a file without one.
    const char* mostCommon() const
    {
        static const char* const Text[Kinds] = {"\n", "\r\n", "\r"};
        if (first < 0)
            return nullptr;
        // Starting from the first end seen and asking for strictly more lets it win a tie: two
        // CRLF and two LF with CRLF first give CRLF.
        int chosen = first;
        for (int kind = 0; kind < Kinds; ++kind)
            if (count[kind] > count[chosen])
                chosen = kind;
        return Text[chosen];
    }
};

/// Reads the line of `text` that begins at `start` into `line`, counting its
/// end in `ends`; returns where the next line begins.
std::size_t nextLine(const std::string& text, std::size_t start, std::string& line, LineEnds& ends)
{
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos)
        end = text.size();
    line = text.substr(start, end - start);
    if (end == text.size())
        return end;
    if (text[end] != '\r')
    {
        ends.seen(LineEnds::LF);
        return end + 1;
    }
    // CR CR LF is one line end. Two carriage returns before other text are two: only the first is
    // passed here, and the second then ends an empty line.
    const std::size_t feed = text.find_first_not_of('\r', end);
    if (feed != std::string::npos && text[feed] == '\n')
    {
        ends.seen(LineEnds::CRLF);
        return feed + 1;
    }
    ends.seen(LineEnds::CR);
    return end + 1;
}

} // namespace

// Without a folder the path is empty, so load returns defaults without touching the disk and save
// fails with the reason set here.
SettingsFile::SettingsFile(const std::string& folder_, const Bindings& defaults_)
    : folder(folder_), path(folder_.empty() ? "" : folder_ + FileName), writable(!folder_.empty()),
      unkept(folder_.empty() ? "the system names no folder for them" : ""), warned(false), defaults(defaults_),
      m_lineEnd(Platform::defaultLineEnd())
{
}

std::string SettingsFile::where(std::size_t line) const
{
    return "Velmora: " + path + (line > 0 ? ":" + std::to_string(line) : "") + ": ";
}

PlayerSettings SettingsFile::load(std::ostream& errors)
{
    // Cleared before the early returns, so settings from a second load are not saved among the
    // lines of the first.
    m_lines.clear();
    m_byteOrderMark = false;
    m_lineEnd = Platform::defaultLineEnd();
    if (path.empty())
        return PlayerSettings();
    Platform::removeLeftoverNewFile(path);
    std::string bytes, error;
    switch (Platform::readSmallFile(path, MaxBytes, bytes, error))
    {
    case Platform::ReadResult::Missing:
        keepIfWritable(errors);
        return PlayerSettings();
    case Platform::ReadResult::NotRegular:
        errors << where(0) << "not a regular file; using the default settings, which won't be kept\n";
        writable = false;
        unkept = path + " is not a regular file";
        // The message above already says so; save() then fails without a second one.
        warned = true;
        return PlayerSettings();
    case Platform::ReadResult::Failed:
        // Unread, it may hold what the player wants kept.
        errors << where(0) << "cannot be read (" << error << "); using the default settings, which won't be kept\n";
        writable = false;
        unkept = path + " cannot be read";
        warned = true;
        return PlayerSettings();
    case Platform::ReadResult::Truncated:
    {
        errors << where(0) << "larger than " << MaxBytes / 1024
               << " KiB; only its beginning is read, and it won't be rewritten\n";
        writable = false;
        unkept = path + " is too large to rewrite";
        warned = true;
        // The last line read is cut off.
        const std::size_t end = bytes.find_last_of("\r\n");
        // Half a line could pass for a whole one, "music_volume = 80" cut to 8. The text goes back
        // to its last line end; one without any is dropped entirely.
        bytes.resize(end == std::string::npos ? 0 : end + 1);
        return parse(bytes, errors);
    }
    case Platform::ReadResult::Read:
        keepIfWritable(errors);
        break;
    }
    // Left unparsed, so m_parsed stays false and read() puts in the default controls.
    if (bytes.empty())
    {
        errors << where(0) << "empty; using the default settings\n";
        return PlayerSettings();
    }
    return parse(bytes, errors);
}

void SettingsFile::keepIfWritable(std::ostream& errors)
{
    if (!Platform::isReadOnly(path))
        return;
    errors << where(0) << "read-only; its settings are used but won't be kept\n";
    writable = false;
    unkept = path + " is read-only";
    warned = true;
}

PlayerSettings SettingsFile::parse(const std::string& text, std::ostream& errors)
{
    PlayerSettings settings;
    // Set before any line is read, so actions the file does not mention keep them; the early
    // return for a binary file relies on it too.
    settings.controls = defaults;
    // For each action, the number of the line that bound it, 0 while its default stands.
    ControlLines bound;
    m_parsed = true;
    m_lines.clear();
    m_byteOrderMark = false;
    m_lineEnd = Platform::defaultLineEnd();
    if (isBinary(text))
    {
        errors << where(0) << "not a text file; using the default settings, and it won't be overwritten\n";
        writable = false;
        unkept = path + " is not a text file";
        warned = true;
        return settings;
    }
    std::size_t start = 0;
    // An editor's byte order mark is no part of the first key; it is written back.
    m_byteOrderMark = text.compare(0, 3, ByteOrderMark) == 0;
    if (m_byteOrderMark)
        start = 3;
    LineEnds ends;
    for (std::size_t number = 1; start < text.size(); ++number)
    {
        std::string line;
        start = nextLine(text, start, line, ends);
        readLine(line, number, settings, bound, errors);
    }
    if (const char* end = ends.mostCommon())
        m_lineEnd = end;
    // Only now is it known which keys the lines took; an action's default may belong to a line
    // further down.
    settleControls(settings, bound);
    return settings;
}

void SettingsFile::readLine(const std::string& line, std::size_t number, PlayerSettings& settings,
                            ControlLines& bound, std::ostream& errors)
{
    // Only the trimmed copy is judged; m_lines gets the raw line, so a comment's indentation
    // survives a save.
    const std::string content = trimmed(line);
    const std::size_t equals = content.find('=');
    // Blank lines and comments are the player's.
    if (content.empty() || content[0] == '#' || content[0] == ';')
    {
        // A key of -1 marks text that format copies out unchanged.
        m_lines.push_back({line, -1});
        return;
    }
    if (equals == std::string::npos || trimmed(content.substr(0, equals)).empty())
    {
        errors << where(number) << quoted(content) << " is not a \"key = value\" line; left as it is\n";
        m_lines.push_back({line, -1});
        return;
    }
    const std::string name = trimmed(content.substr(0, equals));
    const std::string value = trimmed(content.substr(equals + 1));
    // Controls first: on true readControl has stored the line itself, and storing it here too
    // would double it in the next save.
    if (readControl(name, value, number, line, settings, bound, errors))
        return;
    const int k = keyIndex(name);
    if (k < 0)
    {
        errors << where(number) << "unknown key " << quoted(name) << "; left as it is\n";
        m_lines.push_back({line, -1});
        return;
    }
    // Stored before its value is judged: a bad value keeps its place, and the next save puts the
    // value in force there. When a key occurs twice, the later line decides and both are rewritten
    // with its value.
    m_lines.push_back({line, k});
    readValue(k, value, number, settings, errors);
}

void SettingsFile::readValue(int k, const std::string& value, std::size_t number, PlayerSettings& settings,
                             std::ostream& errors) const
{
    const Key& key = Keys[k];
    const int fallback = key.get(PlayerSettings());
    std::int64_t n = 0;
    const Number read = readNumber(value, n);
    const bool inRange = read == Number::Whole && n >= key.low && n <= key.high;
    // For music_volume, -5 becomes 0 and "loud" the default; muted = 2 also falls to the default,
    // since a switch has no nearest value.
    if (inRange)
        key.set(settings, static_cast<int>(n));
    else if (read == Number::NotOne || !key.clamps)
    {
        errors << where(number) << key.name << " must be ";
        if (key.clamps)
            errors << "a whole number from " << key.low << " to " << key.high;
        else
            errors << key.low << " or " << key.high;
        errors << ", not " << quoted(value) << "; using " << fallback << "\n";
        key.set(settings, fallback);
    }
    else
    {
        // TooLow carries no usable n, so it is asked first; a Whole number here is out of range,
        // so not low means high.
        const bool low = read == Number::TooLow || (read == Number::Whole && n < key.low);
        const int clamped = low ? key.low : key.high;
        errors << where(number) << key.name << " = " << quoted(value) << " is out of its range " << key.low
               << " to " << key.high << "; using " << clamped << "\n";
        key.set(settings, clamped);
    }
}

std::string SettingsFile::format(const PlayerSettings& settings) const
{
    std::ostringstream out;
    if (m_byteOrderMark)
        out << ByteOrderMark;
    bool present[KeyCount] = {};
    for (const Line& line : m_lines)
    {
        // Asked before key: a control's line also has key -1 and would otherwise be copied out
        // with its old value.
        if (line.control >= 0)
            out << controlLine(settings, static_cast<Control>(line.control), line.button) << m_lineEnd;
        else if (line.key < 0)
            out << line.text << m_lineEnd;
        else
        {
            // The line is built anew, so odd spacing around the key or a number out of range is
            // gone after a save.
            out << Keys[line.key].name << " = " << Keys[line.key].get(settings) << m_lineEnd;
            present[line.key] = true;
        }
    }
    // Missing keys are written even at their defaults, unlike controls, which formatControls adds
    // only when changed.
    for (int k = 0; k < KeyCount; ++k)
        if (!present[k])
            out << Keys[k].name << " = " << Keys[k].get(settings) << m_lineEnd;
    formatControls(out, settings);
    return out.str();
}

bool SettingsFile::save(const PlayerSettings& settings, std::ostream& errors)
{
    std::string error = unkept;
    // Empty when not writable, which passes the size test and leaves unkept as the error.
    const std::string text = writable ? format(settings) : "";
    // A file past what load reads back would be refused at the next start,
    // and no setting kept from then on.
    if (text.size() > MaxBytes)
        error = path + " would grow past " + std::to_string(MaxBytes / 1024) + " KiB, more than the game reads back";
    else if (writable)
    {
        if (Platform::replaceFile(folder, path, text, error))
        {
            // Known from now on: a second save keeps the same lines in place.
            std::ostringstream ignored;
            // What was appended now has a place in m_lines. The messages are dropped, as the text
            // is the game's own and its unknown lines were reported at load.
            parse(text, ignored);
            return true;
        }
    }
    // warned may come from load() or an earlier save; the return value still tells of each
    // failure.
    if (!warned)
        errors << "Velmora: settings won't be kept: " << error << "\n";
    warned = true;
    return false;
}

// ---------------------------------------------------------------- the controls' lines

namespace
{

constexpr const char* KeyPrefix = "key_";
constexpr const char* ButtonPrefix = "button_";
constexpr const char* Unbound = "none";

bool startsWith(const std::string& text, const char* prefix)
{
    // A text shorter than the prefix compares unequal, so no length check is needed.
    return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

/// The keys of a key_ line's value, or why there are none to take.
bool readKeys(const std::string& value, Bindings::Keys& keys, std::string& problem)
{
    // Slots the line does not fill stay Unknown, so "none" gives an array of nothing but that.
    keys.fill(sf::Keyboard::Unknown);
    if (value == Unbound)
        return true;
    if (value.empty())
    {
        problem = "names no key (\"none\" leaves the action without one)";
        return false;
    }
    std::size_t count = 0;
    // start may equal value.size(): a comma at the very end then yields one more, empty name to
    // look up instead of being overlooked. The last name sets start past the size and ends the
    // loop.
    for (std::size_t start = 0; start <= value.size(); ++count)
    {
        std::size_t comma = value.find(',', start);
        if (comma == std::string::npos)
            comma = value.size();
        const std::string name = trimmed(value.substr(start, comma - start));
        start = comma + 1;
        // Tested before keys[count] is written, which would lie past the array.
        if (count == Bindings::KeysEach)
        {
            problem = "holds more than " + std::to_string(Bindings::KeysEach) + " keys";
            return false;
        }
        const sf::Keyboard::Key key = KeyNames::key(name);
        if (key == sf::Keyboard::Unknown)
        {
            problem = "has no key named " + quoted(name);
            return false;
        }
        // A fresh Bindings, not the player's, says which keys belong to Quit.
        if (Bindings().has(Control::Quit, key))
        {
            problem = "names " + name + ", which only quits";
            return false;
        }
        if (count == 1 && keys[0] == key)
        {
            problem = "names " + name + " twice";
            return false;
        }
        keys[count] = key;
    }
    return true;
}

/// The action other than `control` to which a line of the file (`lines`, by
/// action: the line's number, 0 for none) already gave what `holds` asks about.
template <class Holds>
Control takenBy(Control control, Holds holds, const std::size_t* lines)
{
    for (int a = 0; a < ActionTable::Count; ++a)
        if (static_cast<Control>(a) != control && lines[a] != 0 && holds(static_cast<Control>(a)))
            return static_cast<Control>(a);
    return Control::Count;
}

} // namespace

PlayerSettings SettingsFile::read(std::ostream& errors)
{
    m_parsed = false;
    PlayerSettings settings = load(errors);
    // load() returned early with a bare PlayerSettings, whose controls did not come from this
    // object's defaults.
    if (!m_parsed)
        settings.controls = defaults;
    return settings;
}

bool SettingsFile::readControl(const std::string& name, const std::string& value, std::size_t number,
                               const std::string& line, PlayerSettings& settings, ControlLines& bound,
                               std::ostream& errors)
{
    const bool button = startsWith(name, ButtonPrefix);
    if (!button && !startsWith(name, KeyPrefix))
        return false;
    const std::size_t prefix = std::char_traits<char>::length(button ? ButtonPrefix : KeyPrefix);
    const Control control = ActionTable::bySettingsName(name.c_str() + prefix, name.size() - prefix);
    // The line is then reported by readLine as an unknown key and kept.
    if (control == Control::Count)
        return false;
    // The action makes this a control's line; format writes the binding in force here, even when
    // the value below is refused.
    m_lines.push_back({line, -1, static_cast<int>(control), button});
    if (button)
        readButtonLine(control, name, value, number, settings, bound, errors);
    else
        readKeysLine(control, name, value, number, settings, bound, errors);
    return true;
}

void SettingsFile::readButtonLine(Control control, const std::string& name, const std::string& value,
                                  std::size_t number, PlayerSettings& settings, ControlLines& bound,
                                  std::ostream& errors) const
{
    const std::size_t index = static_cast<std::size_t>(control);
    Bindings& controls = settings.controls;
    std::string problem;
    std::int64_t n = 0;
    int chosen = ActionTable::NoButton;
    // "none" must be let through before readNumber, which would refuse it.
    if (value != Unbound && (readNumber(value, n) != Number::Whole || n < 0 || n >= ActionTable::ButtonCount))
        problem = "must be a pad button from 0 to " + std::to_string(ActionTable::ButtonCount - 1) +
                  " or \"none\", not " + quoted(value);
    else if (value != Unbound)
    {
        chosen = static_cast<int>(n);
        // The action itself is passed over, so a second line for it replaces the first.
        const Control other = takenBy(control, [&](Control c) { return controls.button(c) == chosen; }, bound.buttons);
        if (other != Control::Count)
            problem = "button " + value + " is already bound to " + ActionTable::row(other).shown + " by line " +
                      std::to_string(bound.buttons[static_cast<std::size_t>(other)]);
    }
    if (problem.empty())
    {
        controls.setButton(control, chosen);
        bound.buttons[index] = number;
        return;
    }
    // Back to the default even if an earlier line had bound it, and the 0 lets another action's
    // line take that button.
    controls.setButton(control, defaults.button(control));
    bound.buttons[index] = 0;
    errors << where(number) << name << " " << problem << "; using " << defaults.buttonText(control) << "\n";
}

void SettingsFile::readKeysLine(Control control, const std::string& name, const std::string& value,
                                std::size_t number, PlayerSettings& settings, ControlLines& bound,
                                std::ostream& errors) const
{
    const std::size_t index = static_cast<std::size_t>(control);
    Bindings& controls = settings.controls;
    std::string problem;
    Bindings::Keys keys;
    if (readKeys(value, keys, problem))
        for (const sf::Keyboard::Key key : keys)
        {
            const Control other = takenBy(control, [&](Control c) { return controls.has(c, key); }, bound.keys);
            // Empty slots are Unknown in other actions too; two of them are no clash.
            if (key != sf::Keyboard::Unknown && other != Control::Count)
            {
                problem = KeyNames::name(key) + " is already bound to " + ActionTable::row(other).shown + " by line " +
                          std::to_string(bound.keys[static_cast<std::size_t>(other)]);
                break;
            }
        }
    // One clash refuses the whole line: no key of it is set.
    if (problem.empty())
    {
        controls.setKeys(control, keys);
        bound.keys[index] = number;
        return;
    }
    controls.setKeys(control, defaults.keys(control));
    bound.keys[index] = 0;
    errors << where(number) << name << " " << problem << "; using " << defaults.keysText(control) << "\n";
}

void SettingsFile::settleControls(PlayerSettings& settings, const ControlLines& bound) const
{
    Bindings& controls = settings.controls;
    // Lines beat defaults. If a line gives one action the key another has by default, the second
    // loses it; two defaults are not compared.
    for (int a = 0; a < ActionTable::Count; ++a)
    {
        const Control control = static_cast<Control>(a);
        const std::size_t index = static_cast<std::size_t>(a);
        if (bound.keys[index] == 0)
        {
            Bindings::Keys keys = controls.keys(control);
            for (sf::Keyboard::Key& key : keys)
                for (int b = 0; b < ActionTable::Count; ++b)
                    if (b != a && bound.keys[static_cast<std::size_t>(b)] != 0 && controls.has(static_cast<Control>(b), key))
                        key = sf::Keyboard::Unknown;
            // A second key moves up when the first was taken, so slot 0 is empty only if both are.
            if (keys[0] == sf::Keyboard::Unknown)
                std::swap(keys[0], keys[1]);
            controls.setKeys(control, keys);
        }
        if (bound.buttons[index] == 0)
            for (int b = 0; b < ActionTable::Count; ++b)
                if (b != a && bound.buttons[static_cast<std::size_t>(b)] != 0 &&
                    controls.button(static_cast<Control>(b)) == controls.button(control))
                    controls.setButton(control, ActionTable::NoButton);
    }
}

std::string SettingsFile::controlLine(const PlayerSettings& settings, Control control, bool button)
{
    const std::string name = ActionTable::row(control).settingsName;
    if (button)
    {
        // NoButton is written as the word readButtonLine takes back for it.
        const int b = settings.controls.button(control);
        return ButtonPrefix + name + " = " + (b == ActionTable::NoButton ? Unbound : std::to_string(b));
    }
    return KeyPrefix + name + " = " + settings.controls.keysText(control);
}

void SettingsFile::formatControls(std::ostream& out, const PlayerSettings& settings) const
{
    // Second index: 0 for the keys' line, 1 for the button's.
    bool present[ActionTable::Count][2] = {};
    for (const Line& line : m_lines)
        if (line.control >= 0)
            present[line.control][line.button ? 1 : 0] = true;
    for (int a = 0; a < ActionTable::Count; ++a)
    {
        const Control control = static_cast<Control>(a);
        if (!ActionTable::bindable(control))
            continue;
        // Actions at their defaults need no line, since parse starts from them; one that
        // settleControls stripped differs and gets its own.
        if (!present[a][0] && settings.controls.keys(control) != defaults.keys(control))
            out << controlLine(settings, control, false) << m_lineEnd;
        if (!present[a][1] && settings.controls.button(control) != defaults.button(control))
            out << controlLine(settings, control, true) << m_lineEnd;
    }
}
