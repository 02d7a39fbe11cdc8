/*
 * Splits the game's command line into words and sorts them in one pass into the replay options and
 * the rest. A wrong option is reported and dropped, and reading goes on. The check that needs two
 * options together waits until all the words are read.
 */
#include "app/ReplayCommand.h"

#include <vector>

namespace
{

/// The words of `line`: runs of characters between spaces, a double-quoted part
/// taken whole without its quotes.
std::vector<std::string> wordsOf(const std::string& line)
{
    std::vector<std::string> words;
    std::string word;
    bool quoted = false, inWord = false;
    for (const char c : line)
    {
        // A quote also opens a word, so "" gives an empty word, and a"b c"d gives the one word ab
        // cd. A quote never closed runs to the line's end.
        if (c == '"')
        {
            quoted = !quoted;
            inWord = true;
        }
        else if ((c == ' ' || c == '\t') && !quoted)
        {
            if (inWord)
                words.push_back(word);
            word.clear();
            inWord = false;
        }
        else
        {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words.push_back(word);
    return words;
}

} // namespace

ReplayCommand ReplayCommand::read(const std::string& commandLine, std::ostream& errors)
{
    ReplayCommand command;
    const std::vector<std::string> words = wordsOf(commandLine);
    for (std::size_t i = 0; i < words.size(); ++i)
    {
        const std::string& word = words[i];
        if (word == "--check")
        {
            command.check = true;
            continue;
        }
        if (word != "--record" && word != "--replay")
        {
            command.rest += (command.rest.empty() ? "" : " ") + word;
            continue;
        }
        // After --record --check the first is reported, and --check is still read as an option in
        // the next round.
        if (i + 1 == words.size() || words[i + 1].empty() || words[i + 1].compare(0, 2, "--") == 0)
        {
            errors << "velmora: " << word << " needs a file name after it; left out\n";
            continue;
        }
        (word == "--record" ? command.recordPath : command.replayPath) = words[++i];
    }
    // Judged after the loop, so --check may stand before --replay.
    if (command.check && command.replayPath.empty())
    {
        errors << "velmora: --check goes with --replay FILE; left out\n";
        command.check = false;
    }
    return command;
}
