// The README is the players' first page: its first screen shows the game, the
// two commands and the keys; the pages it and doc/ link to exist; and the
// software centres' entry shows the same pictures as the README.
#include "app/ActionTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;

const fs::path Source = VELMORA_SOURCE_DIR;

/// What a newcomer sees without scrolling far: the README's first lines.
constexpr std::size_t FirstScreen = 80;

std::string textOf(const fs::path& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string firstLines(const std::string& text, std::size_t count)
{
    std::size_t end = 0;
    for (std::size_t n = 0; n < count; ++n)
    {
        end = text.find('\n', end);
        if (end == std::string::npos)
            return text;
        ++end;
    }
    return text.substr(0, end);
}

std::vector<fs::path> documents()
{
    std::vector<fs::path> found{Source / "README.md"};
    for (const auto& entry : fs::directory_iterator(Source / "doc"))
        if (entry.path().extension() == ".md")
            found.push_back(entry.path());
    return found;
}

TEST(Documents, TheReadmesFirstScreenShowsThePicturesTheCommandsAndTheKeys)
{
    const std::string top = firstLines(textOf(Source / "README.md"), FirstScreen);
    for (const char* shown : {"](doc/screenshot-play.png)", "](doc/screenshot-title.png)", "    make run ",
                              "    make test "})
        EXPECT_NE(top.find(shown), std::string::npos) << shown;
    for (int a = 0; a < ActionTable::Count; ++a)
    {
        const std::string row = std::string("\n| ") + ActionTable::row(a).shown + " |";
        EXPECT_NE(top.find(row), std::string::npos) << row;
    }
}

TEST(Documents, EveryLinkedFileExists)
{
    // A link's target up to its anchor; web addresses are not the tree's to check.
    const std::regex link(R"(\]\(([^)#]+)(#[^)]*)?\))");
    for (const fs::path& document : documents())
    {
        SCOPED_TRACE(document.string());
        const std::string text = textOf(document);
        ASSERT_FALSE(text.empty());
        for (std::sregex_iterator it(text.begin(), text.end(), link), end; it != end; ++it)
        {
            const std::string target = (*it)[1];
            if (target.find("://") == std::string::npos)
            {
                EXPECT_TRUE(fs::is_regular_file(document.parent_path() / target)) << target;
            }
        }
    }
}

TEST(Documents, TheMetainfoShowsEveryPictureInDoc)
{
    const std::string metainfo = textOf(Source / "resources/install/velmora.metainfo.xml");
    const std::regex homepage(R"(<url type="homepage">([^<]+)</url>)");
    std::smatch home;
    ASSERT_TRUE(std::regex_search(metainfo, home, homepage));
    const std::regex image(R"(<image[^>]*>([^<]+)</image>)");
    std::set<fs::path> shown;
    for (std::sregex_iterator it(metainfo.begin(), metainfo.end(), image), end; it != end; ++it)
    {
        const std::string address = (*it)[1];
        SCOPED_TRACE(address);
        ASSERT_EQ(address.rfind(home[1].str() + "doc/", 0), 0u);
        const fs::path picture = Source / address.substr(home[1].length());
        EXPECT_TRUE(fs::is_regular_file(picture));
        shown.insert(picture);
    }
    for (const auto& entry : fs::directory_iterator(Source / "doc"))
        if (entry.path().extension() == ".png")
        {
            EXPECT_EQ(shown.count(entry.path()), 1u) << entry.path();
        }
}

} // namespace
