// The game keeps its strings in UTF-8; Windows takes and gives UTF-16.
#pragma once

#include <string>

namespace Platform
{

/// `text` (UTF-8) as UTF-16; invalid bytes become U+FFFD.
std::wstring toWide(const std::string& text);
/// `text` (UTF-16) as UTF-8; unpaired surrogates become U+FFFD.
std::string toUtf8(const std::wstring& text);

} // namespace Platform
