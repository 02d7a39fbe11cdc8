/*
 * Turns a resource's bytes into a string by explicit length, so zero bytes survive.
 */
#include "assets/TextCache.h"

#include "assets/ResourceBytes.h"

std::string TextCache::getText(int id)
{
    const Platform::EmbeddedBytes bytes = loadResourceBytes(id);
    std::string& text = texts[id];
    text.assign(reinterpret_cast<const char*>(bytes.data), bytes.size);
    return text;
}
