/*
 * Splits the text at whitespace, keeps the one word it knows and gathers the others first, so that
 * they are reported together in a single line.
 */
#include "app/CommandLine.h"

#include <ostream>
#include <sstream>
#include <vector>

std::string CommandLine::read(const std::string& text, std::ostream& errors)
{
    bool doubled = false;
    std::vector<std::string> unknown;
    std::istringstream words(text);
    for (std::string word; words >> word;)
    {
        if (word == DoubleWord)
            doubled = true;
        else
            unknown.push_back(word);
    }
    if (!unknown.empty())
    {
        errors << "Velmora: unknown command-line " << (unknown.size() == 1 ? "word" : "words");
        for (const std::string& word : unknown)
            errors << " \"" << word << "\"";
        errors << " ignored; the game takes \"" << DoubleWord
               << "\" (a 1280 x 800 window), \"--record FILE\", \"--replay FILE\" and \"--check\"\n";
    }
    // A repeated word folds into one, and unknown words never reach the caller.
    return doubled ? DoubleWord : "";
}
