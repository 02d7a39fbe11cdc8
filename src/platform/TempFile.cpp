// What both systems' temporary files share: trying fresh names until one is
// free. Each platform folder forms the names (tempFileCandidate) and creates
// the files (TempFile::create) in its own way.
#include "platform/TempFile.h"

namespace Platform
{
namespace
{

// A candidate is taken by chance in a crowded folder (Windows keeps 16 bits of
// its random number) or, with Linux's 48 bits, only by someone flooding the
// folder with our names on purpose; a hundred taken in a row mean something
// else is wrong.
constexpr int kNameAttempts = 100;

} // namespace

TempFile createTempFile(const std::string& directory, const void* data, std::size_t size, std::string* reason)
{
    TempFile file;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt)
    {
        const std::string path = tempFileCandidate(directory);
        if (path.empty())
        {
            if (reason)
                *reason = "no file name can be formed in it";
            return file;
        }
        switch (file.create(path, data, size, reason))
        {
        case CreateResult::Created:
        case CreateResult::Failed:
            return file;
        case CreateResult::Exists:
            break;
        }
    }
    if (reason)
        *reason = "every name tried was taken";
    return file;
}

} // namespace Platform
