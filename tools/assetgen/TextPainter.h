// Text drawn with FreeType straight into the build-time pictures, so that the
// generator needs no display (sf::Font would need a window context).
#pragma once

#include "Canvas.h"

#include <string>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace Art
{

/// Glyph coverage of one line of text, 0..1 per pixel.
struct CoverageMask
{
    int width = 0;
    int height = 0;
    int baseline = 0; ///< row of the baseline inside the mask
    std::vector<float> cover;

    float at(int x, int y) const
    {
        return x < 0 || y < 0 || x >= width || y >= height ? 0.f : cover[static_cast<std::size_t>(y * width + x)];
    }
};

/// One TrueType face at any pixel size; lines of UTF-8 text become coverage
/// masks or are blended onto a Canvas.
class TextPainter
{
public:
    /// Opens the font file; throws std::runtime_error if FreeType refuses it.
    explicit TextPainter(const std::string& fontPath);
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    /// Advance width of a line in pixels.
    int measure(const std::string& text, unsigned pixelSize);
    /// Renders a line; `margin` empty pixels surround it for glows and outlines.
    CoverageMask render(const std::string& text, unsigned pixelSize, int margin = 0);
    /// Blends a line in colour `c` with its baseline at y and its left edge at
    /// x (window coordinates); returns the advance width.
    int draw(Canvas& canvas, int x, int baselineY, const std::string& text, unsigned pixelSize, sf::Color c);

private:
    // Kerning between two glyphs of the current size, in 1/64 pixels.
    long kerning(unsigned previous, unsigned glyph) const;
    void setSize(unsigned pixelSize);

    FT_LibraryRec_* m_library = nullptr;
    FT_FaceRec_* m_face = nullptr;
};

/// Blends the mask at (x, y) (its top-left corner) in colour `c`.
void paintMask(Canvas& canvas, const CoverageMask& mask, int x, int y, sf::Color c, float strength = 1.f);
/// Box blur of the given radius, run `passes` times (approaches a Gaussian).
CoverageMask blurMask(const CoverageMask& mask, int radius, int passes);
/// Grows the covered area by `radius` pixels (round brush).
CoverageMask dilateMask(const CoverageMask& mask, int radius);

} // namespace Art
