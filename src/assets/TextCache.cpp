#include "assets/TextCache.h"

#include "assets/ResourceBytes.h"

std::string TextCache::getText(int id)
{
    const ResourceBytes bytes = loadResourceBytes(id);
    std::string& text = texts[id];
    text.assign(reinterpret_cast<const char*>(bytes.data), bytes.size);
    return text;
}
