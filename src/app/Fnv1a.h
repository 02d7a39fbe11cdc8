// The one hash the replays use, for their checksums and the game's digests.
#pragma once

#include <cstddef>
#include <cstdint>

/// 64-bit FNV-1a: quick, byte by byte, the same on every build.
class Fnv1a
{
public:
    static constexpr std::uint64_t Start = 0xcbf29ce484222325ull; ///< the offset basis, the hash of nothing

    /// The hash of `size` bytes at `data` going on from `hash`.
    static std::uint64_t add(std::uint64_t hash, const void* data, std::size_t size)
    {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i)
            hash = (hash ^ bytes[i]) * Prime;
        return hash;
    }

private:
    static constexpr std::uint64_t Prime = 0x100000001b3ull;
};
