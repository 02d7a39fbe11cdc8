/*
 * Checks the path from embedded bytes to cached text and textures, including its failures. The
 * byte loader is tested first, since the text and texture tests read catalogue ids through the
 * caches. Those tests then cover repeated requests, data that is no picture and an id that isn't
 * there.
 */
#include "assets/ResourceBytes.h"
#include "assets/ResourceCache.h"
#include "assets/TextCache.h"

#include "ErrorOf.h"
#include "TestResources.h"

#include <gtest/gtest.h>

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
    // Probes the gaps between listed ids too, so a resource embedded without a catalogue entry is
    // noticed.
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
    EXPECT_EQ(loadResourceBytes(Res::LevelText + 65536).data, loadResourceBytes(Res::LevelText).data);
}

TEST(TextCache, LevelTextIsExactlyItsBytes)
{
    TextCache texts;
    const std::string level = texts.getText(Res::LevelText);
    // Stops the test here on a wrong size, as the substr below would throw on a text shorter than
    // two bytes.
    ASSERT_EQ(level.size(), 196864u);
    EXPECT_EQ(level.substr(level.size() - 2), "\r\n");
    EXPECT_EQ(texts.getText(Res::LevelText), level);
    EXPECT_EQ(texts.texts.size(), 1u);
}

TEST(ResourceCache, UndecodablePictureFails)
{
    ResourceCache cache;
    try
    {
        cache.getTexture(Res::VertexShader); // a shader source, not a picture
        FAIL() << "expected a failure";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "Failed to load image from memory.");
    }
}

TEST(ResourceCache, RepeatedRequestReloadsTheSameSmoothTexture)
{
    ResourceCache cache;
    sf::Texture& first = cache.getTexture(Res::ScreenFrame);
    // Switched off by hand so that the check below can tell a reload, which smooths again, from a
    // plain lookup.
    first.setSmooth(false);
    sf::Texture& second = cache.getTexture(Res::ScreenFrame);
    EXPECT_EQ(&first, &second);
    EXPECT_TRUE(second.isSmooth());
    EXPECT_EQ(second.getSize(), sf::Vector2u(640, 400));
    // Adding another texture must not move the first: references handed out earlier stay valid.
    cache.getTexture(Res::DialogBox);
    EXPECT_EQ(&cache.getTexture(Res::ScreenFrame), &first);
    EXPECT_EQ(cache.images.at(Res::ScreenFrame).getSize(), sf::Vector2u(640, 400));
}

TEST(ResourceCache, MissingIdFailsWithoutMessageBox)
{
    ResourceCache cache;
    testing::internal::CaptureStderr();
    // EXPECT_THROW lets the test go on after a failure, so the capture begun above is still ended.
    EXPECT_THROW(cache.getTexture(UnlistedResource), std::runtime_error);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

} // namespace
