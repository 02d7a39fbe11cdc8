#include "assets/ResourceBytes.h"

#include <SFML/Audio/InputSoundFile.hpp>
#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <cstring>

namespace
{

struct PictureCase
{
    int id;
    unsigned width, height;
    unsigned frameHeight; ///< frames are stacked vertically
};

// Every picture of the game with its exact size and frame layout.
const PictureCase pictures[] = {
    {114, 640, 400, 400},  {117, 768, 768, 768},  {118, 32, 32, 32},    {119, 512, 256, 256},
    {121, 32, 1024, 1024}, {123, 32, 576, 64},    {124, 64, 256, 32},   {139, 32, 128, 64},
    {140, 320, 205, 205},  {141, 640, 400, 400},  {142, 32, 128, 32},   {143, 128, 512, 128},
    {144, 32, 128, 32},    {145, 32, 320, 64},    {146, 32, 128, 32},   {148, 64, 448, 64},
    {149, 32, 96, 32},     {150, 64, 128, 64},    {151, 32, 128, 64},   {152, 128, 512, 128},
    {153, 64, 256, 64},    {154, 256, 512, 128},  {155, 64, 128, 64},   {156, 500, 107, 107},
};

TEST(Catalogue, PicturesHaveTheirSizesAndEveryFrameIsDrawn)
{
    for (const PictureCase& c : pictures)
    {
        SCOPED_TRACE(c.id);
        const ResourceBytes bytes = loadResourceBytes(c.id);
        ASSERT_GT(bytes.size, 8u);
        EXPECT_EQ(std::memcmp(bytes.data, "\x89PNG\r\n\x1a\n", 8), 0);
        sf::Image picture;
        ASSERT_TRUE(picture.loadFromMemory(bytes.data, bytes.size));
        EXPECT_EQ(picture.getSize(), sf::Vector2u(c.width, c.height));
        // No frame of a strip is left empty.
        for (unsigned top = 0; top + c.frameHeight <= c.height; top += c.frameHeight)
        {
            bool drawn = false;
            for (unsigned y = top; y < top + c.frameHeight && !drawn; ++y)
                for (unsigned x = 0; x < c.width && !drawn; ++x)
                    drawn = picture.getPixel(x, y).a != 0 && picture.getPixel(x, y) != sf::Color::Black;
            EXPECT_TRUE(drawn) << "frame at " << top;
        }
    }
}

TEST(Catalogue, VoxelModelsAreAllThere)
{
    for (int id = 125; id <= 138; ++id)
    {
        const ResourceBytes bytes = loadResourceBytes(id);
        sf::Image picture;
        ASSERT_TRUE(picture.loadFromMemory(bytes.data, bytes.size)) << id;
        EXPECT_EQ(picture.getSize(), sf::Vector2u(32, 1024)) << id;
    }
}

TEST(Catalogue, BarsPictureIsEightBitGrey)
{
    const ResourceBytes bytes = loadResourceBytes(118);
    ASSERT_GT(bytes.size, 26u);
    // IHDR: bit depth at byte 24, colour type at byte 25.
    EXPECT_EQ(bytes.data[24], 8);
    EXPECT_EQ(bytes.data[25], 0);
}

TEST(Catalogue, MusicIsStereoOggAt44100)
{
    for (int id : {115, 147})
    {
        SCOPED_TRACE(id);
        const ResourceBytes bytes = loadResourceBytes(id);
        EXPECT_EQ(std::memcmp(bytes.data, "OggS", 4), 0);
        sf::InputSoundFile track;
        ASSERT_TRUE(track.openFromMemory(bytes.data, bytes.size));
        EXPECT_EQ(track.getChannelCount(), 2u);
        EXPECT_EQ(track.getSampleRate(), 44100u);
        EXPECT_GE(track.getDuration().asSeconds(), 60.f);
    }
}

TEST(Catalogue, FontAndTexts)
{
    const ResourceBytes font = loadResourceBytes(113);
    EXPECT_EQ(std::memcmp(font.data, "\x00\x01\x00\x00", 4), 0) << "a TrueType font";
    for (int id : {111, 112, 120})
    {
        const ResourceBytes text = loadResourceBytes(id);
        const std::string source(reinterpret_cast<const char*>(text.data), text.size);
        EXPECT_NE(source.find("void main()"), std::string::npos) << id;
        EXPECT_EQ(source.find("#version"), std::string::npos) << id;
    }
    EXPECT_EQ(loadResourceBytes(122).size, 196864u);
}

} // namespace
