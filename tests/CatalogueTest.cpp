/*
 * Checks the embedded resources against what the game expects of them. Each test loads bytes by
 * resource id, looks at the raw header where the exact file format matters, and then has SFML
 * decode the same bytes to check sizes, channels or pixels. Nothing here depends on a running
 * game, so a failure points at a resource or its id.
 */
#include "assets/ResourceBytes.h"
#include "resources/ResourceIds.h"

#include <SFML/Audio/InputSoundFile.hpp>
#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <cstring>

namespace
{

// One row of the table below. The height must be a multiple of frameHeight, or the rows left over
// at the bottom would go unchecked: HeroWalk has 576 / 64 = 9 frames.
struct PictureCase
{
    int id;
    unsigned width, height;
    unsigned frameHeight; ///< frames are stacked vertically
};

// Every picture of the game with its exact size and frame layout.
const PictureCase pictures[] = {
    {Res::TitleScreen, 640, 400, 400},   {Res::Minimap, 768, 768, 768},      {Res::Bars, 32, 32, 32},
    {Res::Noise, 512, 256, 256},         {Res::Voxel01, 32, 1024, 1024},     {Res::HeroWalk, 32, 576, 64},
    {Res::Bat, 64, 256, 32},             {Res::HeroIdle, 32, 128, 64},       {Res::Beast, 320, 205, 205},
    {Res::ScreenFrame, 640, 400, 400},   {Res::Shade, 32, 128, 32},          {Res::Horror, 128, 512, 128},
    {Res::Wisp, 32, 128, 32},            {Res::HeroAttack, 32, 320, 64},     {Res::Orb, 32, 128, 32},
    {Res::Dissolve, 64, 448, 64},        {Res::Splash, 32, 96, 32},          {Res::Bubble, 64, 128, 64},
    {Res::HeroHurt, 32, 128, 64},        {Res::BroodSpider, 128, 512, 128},  {Res::Spiderling, 64, 256, 64},
    {Res::WingedDemon, 256, 512, 128},   {Res::TuskPiece, 64, 128, 64},      {Res::DialogBox, 500, 107, 107},
};

TEST(Catalogue, PicturesHaveTheirSizesAndEveryFrameIsDrawn)
{
    for (const PictureCase& c : pictures)
    {
        SCOPED_TRACE(c.id);
        const Platform::EmbeddedBytes bytes = loadResourceBytes(c.id);
        // Asserted first so that the comparison of eight signature bytes stays inside the data.
        ASSERT_GT(bytes.size, 8u);
        EXPECT_EQ(std::memcmp(bytes.data, "\x89PNG\r\n\x1a\n", 8), 0);
        sf::Image picture;
        ASSERT_TRUE(picture.loadFromMemory(bytes.data, bytes.size));
        EXPECT_EQ(picture.getSize(), sf::Vector2u(c.width, c.height));
        // No frame of a strip is left empty.
        for (unsigned top = 0; top + c.frameHeight <= c.height; top += c.frameHeight)
        {
            // One pixel that is neither fully transparent nor opaque black is enough, and both
            // loops stop at it. Black pixels alone count as empty.
            bool drawn = false;
            for (unsigned y = top; y < top + c.frameHeight && !drawn; ++y)
                for (unsigned x = 0; x < c.width && !drawn; ++x)
                    drawn = picture.getPixel(x, y).a != 0 && picture.getPixel(x, y) != sf::Color::Black;
            EXPECT_TRUE(drawn) << "frame at " << top;
        }
    }
}

// Voxel01 is covered by the picture table above; these are the other fourteen, all of the same
// size.
TEST(Catalogue, VoxelModelsAreAllThere)
{
    for (int id : {Res::Voxel02, Res::Voxel03, Res::Voxel04, Res::Voxel05, Res::Voxel06, Res::Voxel07, Res::Voxel08,
                   Res::Voxel09, Res::Voxel10, Res::Voxel11, Res::Voxel12, Res::Voxel13, Res::Voxel14, Res::Voxel15})
    {
        const Platform::EmbeddedBytes bytes = loadResourceBytes(id);
        sf::Image picture;
        ASSERT_TRUE(picture.loadFromMemory(bytes.data, bytes.size)) << id;
        EXPECT_EQ(picture.getSize(), sf::Vector2u(32, 1024)) << id;
    }
}

// The header is read directly because sf::Image turns every picture into RGBA and would hide the
// stored format. Byte 24 follows 8 bytes of signature, 8 of chunk length and type, and 8 of width
// and height; colour type 0 is greyscale.
TEST(Catalogue, BarsPictureIsEightBitGrey)
{
    const Platform::EmbeddedBytes bytes = loadResourceBytes(Res::Bars);
    ASSERT_GT(bytes.size, 26u);
    // IHDR: bit depth at byte 24, colour type at byte 25.
    EXPECT_EQ(bytes.data[24], 8);
    EXPECT_EQ(bytes.data[25], 0);
}

TEST(Catalogue, MusicIsStereoOggAt44100)
{
    for (int id : {Res::TitleTheme, Res::AttemptTheme})
    {
        SCOPED_TRACE(id);
        const Platform::EmbeddedBytes bytes = loadResourceBytes(id);
        EXPECT_EQ(std::memcmp(bytes.data, "OggS", 4), 0);
        sf::InputSoundFile track;
        // SFML decodes from this memory while the track is in use, so the bytes must stay valid as
        // long as the track.
        ASSERT_TRUE(track.openFromMemory(bytes.data, bytes.size));
        EXPECT_EQ(track.getChannelCount(), 2u);
        EXPECT_EQ(track.getSampleRate(), 44100u);
        EXPECT_GE(track.getDuration().asSeconds(), 60.f);
    }
}

TEST(Catalogue, FontAndTexts)
{
    const Platform::EmbeddedBytes font = loadResourceBytes(Res::DialogueFont);
    // The length is given because the signature begins with a zero byte, where a string comparison
    // would stop.
    EXPECT_EQ(std::memcmp(font.data, "\x00\x01\x00\x00", 4), 0) << "a TrueType font";
    for (int id : {Res::VertexShader, Res::TerrainShader, Res::SkyShader})
    {
        const Platform::EmbeddedBytes text = loadResourceBytes(id);
        // Built from pointer and size, so the resource needs no terminating zero.
        const std::string source(reinterpret_cast<const char*>(text.data), text.size);
        EXPECT_NE(source.find("void main()"), std::string::npos) << id;
        EXPECT_EQ(source.find("#version"), std::string::npos) << id;
    }
    // An exact size, so a single character added or lost fails, as would converted line endings.
    EXPECT_EQ(loadResourceBytes(Res::LevelText).size, 196864u);
}

} // namespace
