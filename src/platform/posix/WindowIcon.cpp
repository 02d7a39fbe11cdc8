#include "platform/WindowIcon.h"

// Both labels come from the embedded resources' assembler file.
extern "C" const unsigned char velmoraWindowIcon[];
extern "C" const unsigned char velmoraWindowIconEnd[];

namespace Platform
{

EmbeddedBytes windowIconPng()
{
    return {velmoraWindowIcon, static_cast<std::size_t>(velmoraWindowIconEnd - velmoraWindowIcon)};
}

} // namespace Platform
