/*
 * Turns a line of UTF-8 text into a float coverage mask through FreeType, and softens, grows or
 * paints such masks onto a canvas. The text is decoded to code points, measured to size the mask,
 * then rendered glyph by glyph along a pen kept in 1/64 pixel. The open face holds the current
 * pixel size and the last loaded glyph, so a size must be set before metrics or kerning are read.
 * The mask functions at the end need no font and work on any mask.
 */
#include "TextPainter.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Art
{

namespace
{

// Enough UTF-8 for the arrows and dashes of the title texts.
std::vector<char32_t> decodeUtf8(const std::string& text)
{
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();)
    {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many continuation bytes follow, and the shifted mask strips its
        // length bits. For E2 86 92, extra is 2 and the lead gives 2; adding six bits twice gives
        // 0x86, then 0x2192, the right arrow.
        const int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
        // The bound on the text size keeps a sequence cut short at the end of the string from
        // reading past it.
        for (int k = 1; k <= extra && i + static_cast<std::size_t>(k) < text.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

} // namespace

TextPainter::TextPainter(const std::string& fontPath)
{
    if (FT_Init_FreeType(&m_library) != 0)
        throw std::runtime_error("FreeType failed to start");
    if (FT_New_Face(m_library, fontPath.c_str(), 0, &m_face) != 0)
    {
        // The destructor does not run when a constructor throws, so the library has to be released
        // here.
        FT_Done_FreeType(m_library);
        throw std::runtime_error("could not open font " + fontPath);
    }
}

TextPainter::~TextPainter()
{
    // The face belongs to the library, so it must go first; closing the library would already
    // destroy it.
    FT_Done_Face(m_face);
    FT_Done_FreeType(m_library);
}

void TextPainter::setSize(unsigned pixelSize)
{
    if (FT_Set_Pixel_Sizes(m_face, 0, pixelSize) != 0)
        throw std::runtime_error("font refuses size " + std::to_string(pixelSize));
}

long TextPainter::kerning(unsigned previous, unsigned glyph) const
{
    // Index 0 is both the start of a line and FreeType's missing glyph, and neither has a kerning
    // pair.
    if (previous == 0 || !FT_HAS_KERNING(m_face))
        return 0;
    FT_Vector kern;
    FT_Get_Kerning(m_face, previous, glyph, FT_KERNING_DEFAULT, &kern);
    return kern.x;
}

int TextPainter::measure(const std::string& text, unsigned pixelSize)
{
    setSize(pixelSize);
    long pen = 0;
    FT_UInt previous = 0;
    for (char32_t cp : decodeUtf8(text))
    {
        const FT_UInt glyph = FT_Get_Char_Index(m_face, cp);
        pen += kerning(previous, glyph);
        if (FT_Load_Glyph(m_face, glyph, FT_LOAD_DEFAULT) == 0)
            pen += m_face->glyph->advance.x;
        previous = glyph;
    }
    // Rounds 1/64 units up to whole pixels: 640 gives 10, 641 gives 11.
    return static_cast<int>((pen + 63) >> 6);
}

CoverageMask TextPainter::render(const std::string& text, unsigned pixelSize, int margin)
{
    // Besides giving the width, this call sets the face to pixelSize, which the metrics read next
    // depend on.
    const int width = measure(text, pixelSize);
    const int ascent = static_cast<int>((m_face->size->metrics.ascender + 63) >> 6);
    // FreeType gives the descender as a negative number below the baseline, hence the sign change.
    const int descent = static_cast<int>((-m_face->size->metrics.descender + 63) >> 6);

    CoverageMask mask;
    // Two spare columns leave room for a last glyph that reaches past its advance; draw() takes
    // them off again.
    mask.width = width + 2 * margin + 2;
    mask.height = ascent + descent + 2 * margin;
    mask.baseline = margin + ascent;
    mask.cover.assign(static_cast<std::size_t>(mask.width * mask.height), 0.f);

    long pen = static_cast<long>(margin) << 6;
    FT_UInt previous = 0;
    for (char32_t cp : decodeUtf8(text))
    {
        const FT_UInt glyph = FT_Get_Char_Index(m_face, cp);
        pen += kerning(previous, glyph);
        previous = glyph;
        // A glyph that fails to load adds no advance, just as in measure(), so both passes agree
        // on the width.
        if (FT_Load_Char(m_face, cp, FT_LOAD_RENDER) != 0)
            continue;
        const FT_GlyphSlot slot = m_face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        // The pen is rounded to the nearest pixel: 100/64 lands on column 2, before the glyph's
        // own left bearing.
        const int left = static_cast<int>((pen + 32) >> 6) + slot->bitmap_left;
        const int top = mask.baseline - slot->bitmap_top;
        for (unsigned row = 0; row < bitmap.rows; ++row)
            for (unsigned col = 0; col < bitmap.width; ++col)
            {
                const int x = left + static_cast<int>(col), y = top + static_cast<int>(row);
                if (x < 0 || y < 0 || x >= mask.width || y >= mask.height)
                    continue;
                float& cell = mask.cover[static_cast<std::size_t>(y * mask.width + x)];
                const float value = bitmap.buffer[row * static_cast<unsigned>(bitmap.pitch) + col] / 255.f;
                // Neighbouring glyphs can overlap, so their coverage adds up but is capped at
                // full.
                cell = std::min(1.f, cell + value);
            }
        pen += slot->advance.x;
    }
    return mask;
}

int TextPainter::draw(Canvas& canvas, int x, int baselineY, const std::string& text, unsigned pixelSize, sf::Color c)
{
    const CoverageMask mask = render(text, pixelSize);
    paintMask(canvas, mask, x, baselineY - mask.baseline, c);
    return mask.width - 2;
}

void paintMask(Canvas& canvas, const CoverageMask& mask, int x, int y, sf::Color c, float strength)
{
    for (int my = 0; my < mask.height; ++my)
        for (int mx = 0; mx < mask.width; ++mx)
        {
            const float cover = mask.at(mx, my) * strength;
            if (cover > 0.f)
                canvas.blend(x + mx, y + my, c, cover);
        }
}

// Each pass averages along rows into tmp, then along columns back into out, which costs far less
// than a square window. Samples outside the mask count as zero but the divisor stays 2 * radius +
// 1, so coverage fades at the border; a mask needs enough margin for the blur to spread.
CoverageMask blurMask(const CoverageMask& mask, int radius, int passes)
{
    CoverageMask out = mask;
    std::vector<float> tmp(out.cover.size());
    const float norm = 1.f / static_cast<float>(2 * radius + 1);
    for (int pass = 0; pass < passes; ++pass)
    {
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x)
            {
                float sum = 0.f;
                for (int k = -radius; k <= radius; ++k)
                    sum += out.at(x + k, y);
                tmp[static_cast<std::size_t>(y * out.width + x)] = sum * norm;
            }
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x)
            {
                float sum = 0.f;
                for (int k = -radius; k <= radius; ++k)
                {
                    const int yy = y + k;
                    if (yy >= 0 && yy < out.height)
                        sum += tmp[static_cast<std::size_t>(yy * out.width + x)];
                }
                out.cover[static_cast<std::size_t>(y * out.width + x)] = sum * norm;
            }
    }
    return out;
}

// Each pixel takes the strongest coverage within the brush, read from the untouched source so that
// growth does not feed on itself.
CoverageMask dilateMask(const CoverageMask& mask, int radius)
{
    CoverageMask out = mask;
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x)
        {
            float best = 0.f;
            for (int dy = -radius; dy <= radius; ++dy)
                for (int dx = -radius; dx <= radius; ++dx)
                {
                    const float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
                    // Softens the brush rim over one pixel: with radius 2, a distance of 1 counts
                    // fully, 2 counts half and 2.83 not at all.
                    const float reach = std::clamp(radius + 0.5f - d, 0.f, 1.f);
                    best = std::max(best, mask.at(x + dx, y + dy) * reach);
                }
            out.cover[static_cast<std::size_t>(y * mask.width + x)] = best;
        }
    return out;
}

} // namespace Art
