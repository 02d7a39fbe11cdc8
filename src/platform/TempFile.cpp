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

TempFile createTempFile(const std::string& directory, const void* data, std::size_t size)
{
    TempFile file;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt)
    {
        const std::string path = tempFileCandidate(directory);
        if (path.empty())
            return file;
        switch (file.create(path, data, size))
        {
        case CreateResult::Created:
        case CreateResult::Failed:
            return file;
        case CreateResult::Exists:
            break;
        }
    }
    return file;
}

} // namespace Platform
