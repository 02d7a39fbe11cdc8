/*
 * Gives each test a temporary folder of its own by pointing the system's variable at it. SetUp
 * saves the variable and calls use, which may run again within a test to change the folder;
 * TearDown puts the variable back and deletes the folder. In a child process both leave the
 * inherited folder alone.
 */
#include "TempFolder.h"

#include "assets/ResourceBytes.h"
#include "platform/TempFile.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

namespace fs = std::filesystem;

void TempFolderTest::SetUp()
{
    m_child = std::getenv(ChildVariable) != nullptr;
    if (m_child)
    {
        dir = Platform::tempDirectory(); // the parent's folder, inherited
        return;
    }
    // Saved before use, which writes this value back first.
    m_oldVariable = tempFolderVariable();
    use("music");
}

void TempFolderTest::TearDown()
{
    // The folder belongs to the parent, which still needs it after the child ends.
    if (m_child)
        return;
    setTempFolderVariable(m_oldVariable);
    removeFolder();
}

void TempFolderTest::use(const std::string& name)
{
    removeFolder();
    // With the old value back, tempDirectory gives the original parent; otherwise the new folder
    // would be sought inside the one just removed.
    setTempFolderVariable(m_oldVariable);
    const std::string parent = Platform::tempDirectory();
    ASSERT_FALSE(parent.empty());
    std::random_device random;
    for (int attempt = 0; attempt < 100 && dir.empty(); ++attempt)
    {
        const std::string candidate = parent + "velmora-test-" + std::to_string(random()) + "-" + name;
        std::error_code error;
        // An existing folder yields false, so a name already taken is never adopted and another is
        // drawn.
        if (fs::create_directory(fs::u8path(candidate), error))
            dir = candidate + parent.back();
    }
    ASSERT_FALSE(dir.empty()) << "no fresh folder in " << parent;
    setTempFolderVariable(dir);
    ASSERT_EQ(Platform::tempDirectory(), dir);
}

void TempFolderTest::removeFolder()
{
    if (dir.empty())
        return;
    std::error_code ignored;
    fs::remove_all(fs::u8path(dir), ignored);
    dir.clear();
}

std::vector<std::string> TempFolderTest::entries(const std::string& folder) const
{
    std::vector<std::string> names;
    std::error_code error;
    // A folder that cannot be opened gives the end iterator, hence an empty list.
    for (const auto& e : fs::directory_iterator(fs::u8path(folder.empty() ? dir : folder), error))
        names.push_back(e.path().filename().u8string());
    return names;
}

void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(fs::u8path(path), std::ios::binary) << bytes;
}

std::string resourceBytes(int id)
{
    const Platform::EmbeddedBytes bytes = loadResourceBytes(id);
    return std::string(reinterpret_cast<const char*>(bytes.data), bytes.size);
}

std::string nameOf(const std::string& path)
{
    return fs::u8path(path).filename().u8string();
}

bool isTempName(const std::string& name)
{
    auto upper = [](std::string text) {
        for (char& c : text)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return text;
    };
    const std::string n = upper(name);
    if (n.size() <= 7 || n.compare(0, 3, "MIR") != 0 || n.compare(n.size() - 4, 4, ".TMP") != 0)
        return false;
    // The first character that is no digit must be the dot of the ending: in MIR1A.TMP that is
    // index 5, which is 9 - 4.
    return n.find_first_not_of("0123456789ABCDEF", 3) == n.size() - 4;
}
