// A fresh temporary folder for each test of the music's temporary files, made
// the game's temporary folder for the test's length, so that the test sees
// every file the game leaves. The parts that differ by system (the variable
// that names the folder, what makes a file private) are in
// tests/platform/posix and tests/platform/win32.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

/// Set in a child process of the tests that plays a game's part: the child keeps its parent's folder.
constexpr const char* ChildVariable = "VELMORA_TEST_CHILD";

/// The variable naming the game's temporary folder (TMPDIR on Linux, TMP on Windows); nullopt when unset.
std::optional<std::string> tempFolderVariable();
/// Sets that variable to `folder` (UTF-8), or unsets it for nullopt.
void setTempFolderVariable(const std::optional<std::string>& folder);
/// True when `path` is a regular file only its owner, this user, can use.
bool isOwnerOnly(const std::string& path);

/// A fresh folder per test, the game's temporary folder while the test runs.
class TempFolderTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    /// Replaces the test's folder by a fresh one whose name ends in `name` (UTF-8) and makes it the temporary folder.
    void use(const std::string& name);
    /// Names of everything in `folder` (the test's folder by default).
    std::vector<std::string> entries(const std::string& folder = "") const;

    std::string dir; ///< the test's folder, UTF-8, with its trailing separator, as Platform::tempDirectory() gives it

private:
    void removeFolder();

    std::optional<std::string> m_oldVariable;
    bool m_child = false;
};

/// The bytes of the file `path` (UTF-8); "" when it cannot be read.
std::string fileBytes(const std::string& path);
/// Writes `bytes` to the file `path` (UTF-8), replacing it.
void writeFile(const std::string& path, const std::string& bytes);
/// The bytes of resource `id`.
std::string resourceBytes(int id);
/// The file name part of `path`.
std::string nameOf(const std::string& path);
/// "MIR", hexadecimal digits, ".TMP", in either case: the names of the music's temporary files.
bool isTempName(const std::string& name);
