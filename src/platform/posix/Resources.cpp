/*
 * Looks resources up by id in linked-in tables and passes table entries around as opaque handles,
 * so nothing is copied or freed.
 */
#include "platform/posix/ResourceEntry.h"

extern "C" const Platform::ResourceEntry velmoraResourceTable[];

namespace Platform
{
namespace
{
const ResourceEntry* extraTable = nullptr;

const ResourceEntry* search(const ResourceEntry* table, int id)
{
    // A null table yields null at once; otherwise the id 0 entry ends the search.
    for (const ResourceEntry* e = table; e && e->id != 0; ++e)
        if (e->id == id)
            return e;
    return nullptr;
}
} // namespace

const ResourceEntry* findResource(int id)
{
    // Keeps the low 16 bits: 65537 becomes 1 and -1 becomes 65535.
    const int key = static_cast<int>(static_cast<unsigned>(id) & 0xFFFFu);
    if (const ResourceEntry* e = search(extraTable, key))
        return e;
    return search(velmoraResourceTable, key);
}

std::size_t sizeofResource(const ResourceEntry* entry)
{
    return entry ? static_cast<std::size_t>(entry->size) : 0;
}

// Everything is mapped with the executable already: loading is the entry itself.
const LoadedResource* loadResource(const ResourceEntry* entry)
{
    return reinterpret_cast<const LoadedResource*>(entry);
}

const unsigned char* lockResource(const LoadedResource* loaded)
{
    return loaded ? reinterpret_cast<const ResourceEntry*>(loaded)->data : nullptr;
}

void setExtraResources(const ResourceEntry* table)
{
    // Only the pointer is kept, so the table must outlive its use here.
    extraTable = table;
}

} // namespace Platform
