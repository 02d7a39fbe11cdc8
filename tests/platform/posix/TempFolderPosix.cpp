// The Linux side of TempFolder.h: TMPDIR names the folder, and a private file
// has mode 0600.
#include "TempFolder.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

std::optional<std::string> tempFolderVariable()
{
    const char* value = std::getenv("TMPDIR");
    // Unset gives nullopt but set-and-empty gives "", so setTempFolderVariable can restore either
    // state.
    return value ? std::optional<std::string>(value) : std::nullopt;
}

void setTempFolderVariable(const std::optional<std::string>& folder)
{
    if (folder)
        setenv("TMPDIR", folder->c_str(), 1);
    else
        unsetenv("TMPDIR");
}

bool isOwnerOnly(const std::string& path)
{
    struct stat st = {};
    // lstat does not follow links, so a link fails S_ISREG; the mask 07777 keeps the set-id and
    // sticky bits, so 04600 fails too.
    return lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 07777) == 0600
        && st.st_uid == geteuid();
}

std::string fileBytes(const std::string& path)
{
    // A file that cannot be opened yields "", just like an empty one.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
