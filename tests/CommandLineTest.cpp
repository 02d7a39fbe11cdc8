// The command line: the words the game takes, and one line for any other.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace
{

TEST(CommandLine, KnownWordsCountAndOthersAreNamedInOneLine)
{
    // The tail shared by all the messages, line end included, so each case spells out only the
    // words it names.
    const std::string takes =
        " ignored; the game takes \"double\" (a 1280 x 800 window), \"--record FILE\", \"--replay FILE\" and \"--check\"\n";
    // `actedOn` is what read() returns; `said` is all it writes, empty when every word is known.
    const struct
    {
        const char* text;
        const char* actedOn;
        std::string said;
    } cases[] = {
        {"", "", ""},
        {"double", "double", ""},
        {"  double\t", "double", ""}, // spaces part words, they are none
        {"--help", "", "Velmora: unknown command-line word \"--help\"" + takes},
        {"dobule", "", "Velmora: unknown command-line word \"dobule\"" + takes},
        {"Double", "", "Velmora: unknown command-line word \"Double\"" + takes},
        {"double extra", "double", "Velmora: unknown command-line word \"extra\"" + takes},
        {"-x double y", "double", "Velmora: unknown command-line words \"-x\" \"y\"" + takes},
    };
    // Letter case matters, and an unknown word does not stop a known one from being acted on.
    // Several unknown words share one line, in the order given.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        // A new stream for each case, so no earlier message is compared again.
        std::ostringstream errors;
        EXPECT_EQ(CommandLine::read(c.text, errors), c.actedOn);
        EXPECT_EQ(errors.str(), c.said);
    }
}

} // namespace
