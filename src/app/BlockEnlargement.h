// The software rasteriser's picture enlarged on the CPU.
#pragma once

#include <SFML/System/Vector2.hpp>

#include <cstdint>
#include <vector>

/// The enlargement the game's program makes of the finished picture (each
/// pixel a sharp block as wide as the whole part of the scale, only the seam
/// pixel mixed), done on the CPU for a software rasteriser, which would spend
/// half a core on the program's pass over every window pixel.
///
/// The mix is separable: each picture row is first enlarged across into a row
/// of levels with 8 bits of fraction, once for all the window rows that read
/// it, and each window row is then a copy of the last one, one such row
/// rounded, or two mixed in 16-bit lanes by the high half of their products
/// with 16-bit weights, which the compiler makes one vector instruction of.
/// The weights of every column and every row are worked out once per size, and
/// the two halves of the window's rows are made at once, on two threads.
class BlockEnlargement
{
public:
    /// Bits of a weight's fraction: fine enough that the result stays within
    /// one level of the exact mix.
    static constexpr int WeightBits = 16;
    /// Bits of fraction of the rows enlarged across.
    static constexpr int FractionBits = 8;

    /// Fills `target` (`targetSize`, 4 bytes a pixel, rows `rowBytes` apart)
    /// from `source` (`sourceSize`, 4 bytes a pixel, rows one after the
    /// other); the channels' order is kept, whatever it is, and the rows run
    /// the same way unless `turnOver` asks for the target's last row first.
    void enlarge(const std::uint8_t* source, sf::Vector2u sourceSize, std::uint8_t* target, sf::Vector2u targetSize,
                 std::size_t rowBytes, bool turnOver);
    /// The same for the target's rows `from` to `to` (not included) alone, as
    /// they lie in the target `enlarge` fills, into `band`, row `from` first:
    /// a band of the picture at a time, so that the whole of it never lies in memory.
    void enlargeBand(const std::uint8_t* source, sf::Vector2u sourceSize, sf::Vector2u targetSize, unsigned from,
                     unsigned to, std::uint8_t* band, std::size_t rowBytes, bool turnOver);

    /// The whole part of `scale`, at least 1: the blocks' width in target pixels.
    static float blockWidth(float scale);

private:
    /// Where one target column or row reads: two source pixels, clamped to
    /// the picture, and the second's weight out of 1 << WeightBits.
    struct Tap
    {
        unsigned first;
        unsigned second;
        std::uint32_t weight;
    };
    static std::vector<Tap> taps(unsigned length, unsigned source);
    /// Source row `row` enlarged across into `wide` (4 a pixel).
    void across(const std::uint8_t* source, unsigned row, std::uint16_t* wide) const;

    /// What one thread keeps: the two source rows it last enlarged across.
    struct Part
    {
        std::vector<std::uint16_t> wide[2];
        int wideRow[2] = {-1, -1}; ///< their source rows
    };
    /// The pictures of one enlargement, as `enlarge` is given them.
    struct Rows
    {
        const std::uint8_t* source;
        std::uint8_t* band;  ///< where target row `first` lies
        unsigned first;
        std::size_t rowBytes;
        bool turnOver;
    };
    /// Enlarged rows `from` to `to` (not included, counted in the source's
    /// order), with `part`'s rows.
    void enlargeRows(const Rows& rows, unsigned from, unsigned to, Part& part) const;

    sf::Vector2u m_source, m_target;
    std::vector<Tap> m_columns, m_rows;
    Part m_parts[2];
};
