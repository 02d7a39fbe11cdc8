/*
 * Checks the lookup of embedded bytes by id and the two caches that serve text and pictures from
 * it. Pictures are followed from decoding to texture by reading single pixels back, so a repeated
 * upload shows up as a changed colour. Failures are compared by their message text through
 * errorOf().
 */
#include "assets/ResourceBytes.h"
#include "assets/ResourceCache.h"
#include "assets/TextCache.h"

#include "ErrorOf.h"
#include "TestResources.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace
{

TEST(ResourceBytes, EveryCatalogueIdIsEmbeddedAndNothingElse)
{
    for (int id : Res::All)
    {
        SCOPED_TRACE(id);
        EXPECT_GT(loadResourceBytes(id).size, 0u);
    }
    // Walks the ids 100 to 169; those the list lacks must throw, so a resource embedded there
    // without being listed fails here.
    for (int id = 100; id < 170; ++id)
    {
        SCOPED_TRACE(id);
        if (!Res::listed(id))
        {
            EXPECT_EQ(errorOf([&] { loadResourceBytes(id); }), "Failed to find resource.");
        }
    }
}

TEST(ResourceBytes, IdIsTakenModulo65536)
{
    // Compares pointers, not contents: both ids must lead to the same embedded bytes.
    EXPECT_EQ(loadResourceBytes(Res::LevelText + 65536).data, loadResourceBytes(Res::LevelText).data);
}

TEST(TextCache, LevelTextIsExactlyItsBytes)
{
    TextCache texts;
    const std::string level = texts.getText(Res::LevelText);
    ASSERT_EQ(level.size(), 196864u);
    EXPECT_EQ(level.substr(level.size() - 2), "\r\n");
    EXPECT_EQ(texts.getText(Res::LevelText), level);
    EXPECT_EQ(texts.texts.size(), 1u);
}

TEST(ResourceCache, UndecodablePictureFailsEveryTime)
{
    ResourceCache cache;
    const int shader = Res::VertexShader; // a shader source, not a picture
    const std::function<void()> requests[] = {
        [&] { cache.getTexture(shader); },
        [&] { cache.getStripTexture(shader); },
        [&] { ResourceCache::decodePicture(shader); },
    };
    // The second pass checks that a failed decode left no entry behind for a later request to
    // find.
    for (int attempt = 0; attempt < 2; ++attempt)
        for (const auto& request : requests)
            EXPECT_EQ(errorOf(request), "Failed to load image from memory.");
}

/// The colour of texture `texture`'s top left pixel.
sf::Color topLeft(const sf::Texture& texture)
{
    return texture.copyToImage().getPixel(0, 0);
}

TEST(ResourceCache, EachPictureIsUploadedOnceUntilForgotten)
{
    ResourceCache cache;
    const sf::Image picture = ResourceCache::decodePicture(Res::ScreenFrame);
    ASSERT_EQ(picture.getSize(), sf::Vector2u(640, 400));
    const sf::Texture& first = cache.getTexture(Res::ScreenFrame);
    EXPECT_TRUE(first.isSmooth());
    EXPECT_EQ(topLeft(first), picture.getPixel(0, 0));

    // A pixel changed in the texture stays changed: a request uploads nothing again.
    const sf::Color marked(1, 2, 3, 4);
    // If the marker equalled the original colour, the check after the next request could not tell
    // a kept texture from a fresh upload.
    ASSERT_NE(picture.getPixel(0, 0), marked);
    const sf::Uint8 markedPixel[4] = {marked.r, marked.g, marked.b, marked.a};
    // The cache hands out a const reference, so the cast is what lets the test write into the
    // cached texture itself.
    const_cast<sf::Texture&>(first).update(markedPixel, 1, 1, 0, 0);
    cache.getTexture(Res::DialogBox);
    const sf::Texture& second = cache.getTexture(Res::ScreenFrame);
    EXPECT_EQ(&second, &first);
    EXPECT_EQ(topLeft(second), marked);

    // The strip texture of the picture is a sharp one of its own.
    const sf::Texture& strip = cache.getStripTexture(Res::ScreenFrame);
    EXPECT_NE(&strip, &first);
    EXPECT_FALSE(strip.isSmooth());
    EXPECT_EQ(topLeft(strip), picture.getPixel(0, 0));
    EXPECT_EQ(&cache.getStripTexture(Res::ScreenFrame), &strip);

    cache.forget(Res::ScreenFrame);
    // Asks the cache again instead of using `first`, which forget() may have left dangling; the
    // original colour shows a new upload.
    EXPECT_EQ(topLeft(cache.getTexture(Res::ScreenFrame)), picture.getPixel(0, 0));
}

TEST(ResourceCache, MissingIdFailsWithoutMessageBox)
{
    ResourceCache cache;
    testing::internal::CaptureStderr();
    EXPECT_THROW(cache.getTexture(UnlistedResource), std::runtime_error);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

} // namespace
