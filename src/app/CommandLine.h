// The words the player may give the game when starting it. A word it does not
// know is a typo or a habit from other programs (--help): the player is told
// what it takes, and the game starts as it would without the word.
#pragma once

#include <iosfwd>
#include <string>

/// Reads the command line: words parted by spaces or tabs (the replay words
/// taken out by ReplayCommand first).
class CommandLine
{
public:
    static constexpr const char* DoubleWord = "double"; ///< a 1280 x 800 window instead of 640 x 400

    /// The command line the game acts on for `text`: the words it knows, without
    /// the others, which are named in one line on `errors` with the words it takes.
    static std::string read(const std::string& text, std::ostream& errors);
};
