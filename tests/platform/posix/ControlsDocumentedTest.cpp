// The documents list the controls the action table holds: each action by its
// name, with its default keys and pad button on its line (the man page:
// on the next).
#include "app/ActionTable.h"
#include "app/Bindings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <string>
#include <vector>

namespace
{

std::vector<std::string> linesOf(const std::string& path)
{
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

/// The line without the table's bar, the man page's bold macro or the list item's tag before its words.
std::string withoutMarkup(const std::string& line)
{
    for (const char* mark : {"| ", ".B ", "<li>"})
    {
        const std::size_t at = line.find(mark);
        if (at != std::string::npos && line.find_first_not_of(' ') == at)
            return line.substr(at + std::string(mark).size());
    }
    return line;
}

TEST(ControlsDocumented, EveryDocumentListsEachActionWithItsDefaults)
{
    const char* const documents[] = {"README.md", "resources/install/velmora.6",
                                     "resources/install/velmora.metainfo.xml", "tools/windows/README-windows.txt"};
    const Bindings defaults;
    for (const char* document : documents)
    {
        SCOPED_TRACE(document);
        const std::vector<std::string> lines = linesOf(std::string(VELMORA_SOURCE_DIR) + "/" + document);
        ASSERT_FALSE(lines.empty());
        for (int a = 0; a < ActionTable::Count; ++a)
        {
            const ActionRow& row = ActionTable::row(a);
            SCOPED_TRACE(row.shown);
            const auto named = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
                const std::string words = lowered(withoutMarkup(line));
                const std::size_t length = std::string(row.shown).size();
                return words.rfind(lowered(row.shown), 0) == 0 &&
                       (words.size() == length || !std::isalpha(static_cast<unsigned char>(words[length])));
            });
            ASSERT_NE(named, lines.end()) << "the action is not named";
            // The man page names the action on a macro's line, its keys on the next.
            const bool macro = (*named)[0] == '.' && named + 1 != lines.end();
            const std::string entry = *named + " " + (macro ? *(named + 1) : "");
            EXPECT_NE(entry.find(defaults.keysText(row.control)), std::string::npos) << entry;
            if (row.stick)
            {
                EXPECT_NE(entry.find(row.stick), std::string::npos) << entry;
            }
            if (row.button == ActionTable::NoButton)
                EXPECT_EQ(entry.find("button"), std::string::npos) << entry;
            else
                EXPECT_NE(entry.find(defaults.buttonText(row.control) + " "), std::string::npos) << entry;
        }
    }
}

} // namespace
