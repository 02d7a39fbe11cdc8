/*
 * Takes a resource through find, size, load and lock, throwing at the first step that fails, and
 * returns the locked pointer with its size without copying the bytes.
 */
#include "assets/ResourceBytes.h"

#include "platform/MessageBox.h"
#include "platform/Resources.h"

#include <stdexcept>

Platform::EmbeddedBytes loadResourceBytes(int id)
{
    const Platform::ResourceEntry* found = Platform::findResource(id);
    if (!found)
        throw std::runtime_error("Failed to find resource.");
    const std::size_t size = Platform::sizeofResource(found);
    // Checked before loading, so a caller never receives an empty block.
    if (size == 0)
    {
        Platform::showMessageBox("Size of resource is 0.", "ERROR");
        throw std::runtime_error("Size of resource is 0.");
    }
    const Platform::LoadedResource* loaded = Platform::loadResource(found);
    if (!loaded)
        throw std::runtime_error("Failed to load resource.");
    const unsigned char* bytes = Platform::lockResource(loaded);
    if (!bytes)
        throw std::runtime_error("Failed to lock resource.");
    return Platform::EmbeddedBytes{bytes, size};
}
