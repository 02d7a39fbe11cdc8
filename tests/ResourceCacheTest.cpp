#include "assets/ResourceBytes.h"
#include "assets/ResourceCache.h"
#include "assets/TextCache.h"

#include "ErrorOf.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace
{

TEST(ResourceBytes, EveryCatalogueIdIsEmbeddedAndNothingElse)
{
    for (int id = 100; id < 170; ++id)
    {
        const bool inCatalogue = id >= 111 && id <= 156 && id != 116;
        SCOPED_TRACE(id);
        if (inCatalogue)
            EXPECT_GT(loadResourceBytes(id).size, 0u);
        else
            EXPECT_EQ(errorOf([&] { loadResourceBytes(id); }), "Failed to find resource.");
    }
}

TEST(ResourceBytes, IdIsTakenModulo65536)
{
    EXPECT_EQ(loadResourceBytes(122 + 65536).data, loadResourceBytes(122).data);
}

TEST(TextCache, LevelTextIsExactlyItsBytes)
{
    TextCache texts;
    const std::string level = texts.getText(122);
    ASSERT_EQ(level.size(), 196864u);
    EXPECT_EQ(level.substr(level.size() - 2), "\r\n");
    EXPECT_EQ(texts.getText(122), level);
    EXPECT_EQ(texts.texts.size(), 1u);
}

TEST(ResourceCache, UndecodablePictureFails)
{
    ResourceCache cache;
    try
    {
        cache.getTexture(111); // a shader source, not a picture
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
    sf::Texture& first = cache.getTexture(141);
    first.setSmooth(false);
    sf::Texture& second = cache.getTexture(141);
    EXPECT_EQ(&first, &second);
    EXPECT_TRUE(second.isSmooth());
    EXPECT_EQ(second.getSize(), sf::Vector2u(640, 400));
    cache.getTexture(156);
    EXPECT_EQ(&cache.getTexture(141), &first);
    EXPECT_EQ(cache.images.at(141).getSize(), sf::Vector2u(640, 400));
}

TEST(ResourceCache, MissingIdFailsWithoutMessageBox)
{
    ResourceCache cache;
    testing::internal::CaptureStderr();
    EXPECT_THROW(cache.getTexture(116), std::runtime_error);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

} // namespace
